#include "SessionTable.h"

#include <QMutexLocker>
#include <QRandomGenerator>

SessionTable::SessionTable(int AIdleSeconds, int ATicketCeiling)
    : FIdleMs(qint64(AIdleSeconds) * 1000), FTicketCeiling(ATicketCeiling) {
    FClock.start();
}

int SessionTable::Open(int AUser, int APracovnik, const QString &ATypUzivatele) {
    QMutexLocker lock(&FMutex);
    const qint64 now = FClock.elapsed();
    DropExpired(now);
    int ticket = 0;
    do
        ticket = QRandomGenerator::system()->bounded(1, FTicketCeiling + 1);
    while (FSessions.contains(ticket));
    FSessions.insert(ticket, Session{AUser, ticket, APracovnik, ATypUzivatele, now});
    return ticket;
}

std::optional<Session> SessionTable::Touch(int AUser, int ATicket) {
    QMutexLocker lock(&FMutex);
    const qint64 now = FClock.elapsed();
    DropExpired(now);
    auto it = FSessions.find(ATicket);
    if (it == FSessions.end() || it->User != AUser)
        return std::nullopt;
    it->LastUse = now;
    return *it;
}

void SessionTable::DropExpired(qint64 ANow) {
    for (auto it = FSessions.begin(); it != FSessions.end();)
        it = ANow - it->LastUse >= FIdleMs ? FSessions.erase(it) : std::next(it);
}
