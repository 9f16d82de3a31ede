#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QString>

#include <optional>

// A login: the user account, the staff member behind it and the ticket the client got.
struct Session {
    int user = 0;
    int ticket = 0;
    int staffMember = 0;
    QString userType;
    qint64 lastUse = 0;
};

// The live logins of all connections. A session ends when it has not been used for the
// idle time. Tickets are drawn at random from 1 to a ceiling the caller chooses, so that a
// client's arithmetic on them cannot overflow; a ticket is never given to two live sessions.
class SessionTable {
public:
    SessionTable(int idleSeconds, int ticketCeiling);

    // A new session for the user; returns its ticket.
    int open(int user, int staffMember, const QString &userType);
    // The live session with ticket when it belongs to user, its idle time starting anew;
    // nothing when there is none or it has expired.
    std::optional<Session> touch(int user, int ticket);

    int ticketCeiling() const { return m_ticketCeiling; }

private:
    void dropExpired(qint64 now);

    const qint64 m_idleMs;
    const int m_ticketCeiling;
    QMutex m_mutex;
    QElapsedTimer m_clock;
    QHash<int, Session> m_sessions;
};
