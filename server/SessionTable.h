#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QString>

#include <optional>

// A login: the user account, the staff member behind it, the ticket the client got and the
// address it logged in from.
struct Session {
    int user = 0;
    int ticket = 0;
    int staffMember = 0;
    QString userType;
    QString address;
    qint64 opened = 0;
    qint64 lastUse = 0;
};

// How long a session lives, and where it may be used.
struct SessionRules {
    // A session ends when it has not been used for idleSeconds, and lifetimeSeconds after
    // its login however much it is used.
    int idleSeconds = 1200;
    int lifetimeSeconds = 12 * 3600;
    // Only calls from the address that logged in may use the session.
    bool boundToAddress = false;
};

// The live logins of all connections. Tickets are drawn at random from 1 to a ceiling the
// caller chooses, so that a client's arithmetic on them cannot overflow; a ticket is never
// given to two live sessions.
class SessionTable {
public:
    SessionTable(const SessionRules &rules, int ticketCeiling);

    // A new session for the user, logged in from address; returns its ticket.
    int open(int user, int staffMember, const QString &userType, const QString &address);
    // The live session with ticket when it belongs to user (and, when sessions are bound to
    // their address, was opened from address), its idle time starting anew; nothing when
    // there is none or it has expired.
    std::optional<Session> touch(int user, int ticket, const QString &address);

    int ticketCeiling() const { return m_ticketCeiling; }

private:
    void dropExpired(qint64 now);

    const qint64 m_idleMs;
    const qint64 m_lifetimeMs;
    const bool m_boundToAddress;
    const int m_ticketCeiling;
    QMutex m_mutex;
    QElapsedTimer m_clock;
    QHash<int, Session> m_sessions;
};
