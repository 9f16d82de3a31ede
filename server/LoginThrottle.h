#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QString>

class RequestLog;

// Slows down password guessing: after FreeFailures failed logins for one user name or from
// one address, a further try is checked only once a delay has passed since the last failure,
// the delay doubling with each failure up to a limit. A good login clears the count of its
// user and address. Thread-safe.
class LoginThrottle {
public:
    static constexpr int FreeFailures = 5;
    static constexpr int MaxDelayMs = 30000;

    LoginThrottle(RequestLog &log, int baseDelayMs);

    // Waits until a try for user from address may be checked. False when another try for
    // the same user or address is already waiting: that try is refused without a check.
    bool wait(const QString &user, const QString &address);
    void failed(const QString &user, const QString &address);
    void succeeded(const QString &user, const QString &address);

    // The delay after failures failures in a row (0 while they are few).
    static int delayMs(int failures, int baseDelayMs);

private:
    struct Record {
        int failures = 0;
        qint64 lastFailure = 0;
        bool waiting = false;
    };
    static constexpr qsizetype MaxRecords = 4096;
    static constexpr qint64 ForgetAfterMs = 15 * 60 * 1000;

    // When a try for the record may be checked (0: at once).
    qint64 readyAt(const Record &record) const;

    RequestLog &m_log;
    const int m_baseDelayMs;
    QMutex m_mutex;
    QElapsedTimer m_clock;
    QHash<QString, Record> m_records;
};
