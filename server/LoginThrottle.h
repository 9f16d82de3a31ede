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

    LoginThrottle(RequestLog &ALog, int ABaseDelayMs);

    // Waits until a try for AUser from AAddress may be checked. False when another try for
    // the same user or address is already waiting: that try is refused without a check.
    bool Wait(const QString &AUser, const QString &AAddress);
    void Failed(const QString &AUser, const QString &AAddress);
    void Succeeded(const QString &AUser, const QString &AAddress);

    // The delay after AFailures failures in a row (0 while they are few).
    static int DelayMs(int AFailures, int ABaseDelayMs);

private:
    struct Record {
        int Failures = 0;
        qint64 LastFailure = 0;
        bool Waiting = false;
    };
    static constexpr qsizetype MaxRecords = 4096;
    static constexpr qint64 ForgetAfterMs = 15 * 60 * 1000;

    // When a try for the record may be checked (0: at once).
    qint64 ReadyAt(const Record &ARecord) const;

    RequestLog &FLog;
    const int FBaseDelayMs;
    QMutex FMutex;
    QElapsedTimer FClock;
    QHash<QString, Record> FRecords;
};
