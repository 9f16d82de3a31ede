#include "SessionTable.h"

#include <QMutexLocker>
#include <QRandomGenerator>

SessionTable::SessionTable(int idleSeconds, int ticketCeiling)
    : m_idleMs(qint64(idleSeconds) * 1000), m_ticketCeiling(ticketCeiling) {
    m_clock.start();
}

int SessionTable::open(int user, int staffMember, const QString &userType) {
    QMutexLocker lock(&m_mutex);
    const qint64 now = m_clock.elapsed();
    dropExpired(now);
    int ticket = 0;
    do
        ticket = QRandomGenerator::system()->bounded(1, m_ticketCeiling + 1);
    while (m_sessions.contains(ticket));
    m_sessions.insert(ticket, Session{user, ticket, staffMember, userType, now});
    return ticket;
}

std::optional<Session> SessionTable::touch(int user, int ticket) {
    QMutexLocker lock(&m_mutex);
    const qint64 now = m_clock.elapsed();
    dropExpired(now);
    auto it = m_sessions.find(ticket);
    if (it == m_sessions.end() || it->user != user)
        return std::nullopt;
    it->lastUse = now;
    return *it;
}

void SessionTable::dropExpired(qint64 now) {
    for (auto it = m_sessions.begin(); it != m_sessions.end();)
        it = now - it->lastUse >= m_idleMs ? m_sessions.erase(it) : std::next(it);
}
