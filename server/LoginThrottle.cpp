#include "LoginThrottle.h"

#include "RequestLog.h"

#include <QMutexLocker>
#include <QThread>

namespace {

// User names and addresses share the table; the prefixes keep them apart.
QString UserKey(const QString &AUser) {
    return QStringLiteral("user:") + AUser.toCaseFolded();
}

QString AddressKey(const QString &AAddress) {
    return QStringLiteral("address:") + AAddress;
}

} // namespace

LoginThrottle::LoginThrottle(RequestLog &ALog, int ABaseDelayMs)
    : FLog(ALog), FBaseDelayMs(ABaseDelayMs) {
    FClock.start();
}

int LoginThrottle::DelayMs(int AFailures, int ABaseDelayMs) {
    if (AFailures < FreeFailures)
        return 0;
    qint64 delay = ABaseDelayMs;
    for (int i = FreeFailures; i < AFailures && delay < MaxDelayMs; ++i)
        delay *= 2;
    return static_cast<int>(std::min<qint64>(delay, MaxDelayMs));
}

qint64 LoginThrottle::ReadyAt(const Record &ARecord) const {
    const int delay = DelayMs(ARecord.Failures, FBaseDelayMs);
    return delay == 0 ? 0 : ARecord.LastFailure + delay;
}

bool LoginThrottle::Wait(const QString &AUser, const QString &AAddress) {
    const QString keys[] = {UserKey(AUser), AddressKey(AAddress)};
    qint64 readyAt = 0;
    int failures = 0;
    {
        QMutexLocker lock(&FMutex);
        for (const QString &key : keys) {
            const auto record = FRecords.constFind(key);
            if (record == FRecords.constEnd())
                continue;
            if (record->Waiting) {
                FLog.Connection(AAddress, QStringLiteral("login of '%1' refused unchecked: "
                                                         "another try is being delayed")
                                              .arg(AUser));
                return false;
            }
            readyAt = std::max(readyAt, ReadyAt(*record));
            failures = std::max(failures, record->Failures);
        }
        const qint64 wait = readyAt - FClock.elapsed();
        if (wait <= 0)
            return true;
        for (const QString &key : keys)
            FRecords[key].Waiting = true;
        FLog.Connection(AAddress, QStringLiteral("login of '%1' delayed %2 ms after %3 failures")
                                      .arg(AUser)
                                      .arg(wait)
                                      .arg(failures));
    }
    QThread::msleep(static_cast<unsigned long>(std::max<qint64>(readyAt - FClock.elapsed(), 0)));
    QMutexLocker lock(&FMutex);
    for (const QString &key : keys)
        FRecords[key].Waiting = false;
    return true;
}

void LoginThrottle::Failed(const QString &AUser, const QString &AAddress) {
    QMutexLocker lock(&FMutex);
    const qint64 now = FClock.elapsed();
    // Guesses at many user names must not grow the table without end; a count whose last
    // failure is long past is forgotten.
    if (FRecords.size() > MaxRecords)
        FRecords.removeIf([&](const auto &AEntry) {
            return !AEntry.value().Waiting && now - AEntry.value().LastFailure > ForgetAfterMs;
        });
    for (const QString &key : {UserKey(AUser), AddressKey(AAddress)}) {
        Record &record = FRecords[key];
        ++record.Failures;
        record.LastFailure = now;
    }
}

void LoginThrottle::Succeeded(const QString &AUser, const QString &AAddress) {
    QMutexLocker lock(&FMutex);
    for (const QString &key : {UserKey(AUser), AddressKey(AAddress)}) {
        const auto record = FRecords.find(key);
        if (record != FRecords.end() && !record->Waiting)
            FRecords.erase(record);
    }
}
