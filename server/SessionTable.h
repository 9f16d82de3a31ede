#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QString>

#include <optional>

// A login: the user account, the staff member behind it and the ticket the client got.
struct Session {
    int User = 0;
    int Ticket = 0;
    int Pracovnik = 0;
    QString TypUzivatele;
    qint64 LastUse = 0;
};

// The live logins of all connections. A session ends when it has not been used for the
// idle time. Tickets are drawn at random from 1 to a ceiling the caller chooses, so that a
// client's arithmetic on them cannot overflow; a ticket is never given to two live sessions.
class SessionTable {
public:
    SessionTable(int AIdleSeconds, int ATicketCeiling);

    // A new session for the user; returns its ticket.
    int Open(int AUser, int APracovnik, const QString &ATypUzivatele);
    // The live session with ATicket when it belongs to AUser, its idle time starting anew;
    // nothing when there is none or it has expired.
    std::optional<Session> Touch(int AUser, int ATicket);

    int TicketCeiling() const { return FTicketCeiling; }

private:
    void DropExpired(qint64 ANow);

    const qint64 FIdleMs;
    const int FTicketCeiling;
    QMutex FMutex;
    QElapsedTimer FClock;
    QHash<int, Session> FSessions;
};
