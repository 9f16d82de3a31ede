/*
 * Keeps the live logins in a hash keyed by ticket, guarded by one mutex. Each call first drops the
 * sessions that have expired by the table's own monotonic clock, then opens or checks a session.
 */
#include "SessionTable.h"

#include <QMutexLocker>
#include <QRandomGenerator>

// Seconds are widened to qint64 before being multiplied by 1000, so large settings cannot overflow
// an int.
SessionTable::SessionTable(const SessionRules &rules, int ticketCeiling)
    : m_idleMs(qint64(rules.idleSeconds) * 1000),
      m_lifetimeMs(qint64(rules.lifetimeSeconds) * 1000), m_boundToAddress(rules.boundToAddress),
      m_ticketCeiling(ticketCeiling) {
    m_clock.start();
}

int SessionTable::open(int user, int staffMember, const QString &userType, const QString &address) {
    QMutexLocker lock(&m_mutex);
    const qint64 now = m_clock.elapsed();
    dropExpired(now);
    int ticket = 0;
    // Draws again until the ticket is not in use. This ends only while there are fewer live
    // sessions than the ticket ceiling.
    do
        ticket = QRandomGenerator::system()->bounded(1, m_ticketCeiling + 1);
    while (m_sessions.contains(ticket));
    m_sessions.insert(ticket, Session{user, ticket, staffMember, userType, address, now, now});
    return ticket;
}

std::optional<Session> SessionTable::touch(int user, int ticket, const QString &address) {
    QMutexLocker lock(&m_mutex);
    const qint64 now = m_clock.elapsed();
    dropExpired(now);
    auto it = m_sessions.find(ticket);
    if (it == m_sessions.end() || it->user != user || (m_boundToAddress && it->address != address))
        return std::nullopt;
    it->lastUse = now;
    return *it;
}

void SessionTable::dropExpired(qint64 now) {
    // Either limit ends a session: unused for the idle time, or older than the lifetime however
    // recently it was used.
    for (auto it = m_sessions.begin(); it != m_sessions.end();)
        it = now - it->lastUse >= m_idleMs || now - it->opened >= m_lifetimeMs
                 ? m_sessions.erase(it)
                 : std::next(it);
}
