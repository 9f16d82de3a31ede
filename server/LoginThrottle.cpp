/*
 * Slows password guessing with one failure record per case-folded user name and one per address,
 * kept in a hash under a single mutex and timed by a monotonic clock started at construction. A
 * login calls wait first. wait sleeps outside the lock until the later of the two records' ready
 * times and marks both records as waiting, so a parallel try for either is refused at once. failed
 * then raises both counts, and succeeded drops both records.
 */
#include "LoginThrottle.h"

#include "RequestLog.h"

#include <QMutexLocker>
#include <QThread>

namespace {

// User names and addresses share the table; the prefixes keep them apart.
QString userKey(const QString &user) {
    // Case folding makes "Admin" and "admin" share one count.
    return QStringLiteral("user:") + user.toCaseFolded();
}

QString addressKey(const QString &address) {
    return QStringLiteral("address:") + address;
}

} // namespace

LoginThrottle::LoginThrottle(RequestLog &log, int baseDelayMs)
    : m_log(log), m_baseDelayMs(baseDelayMs) {
    m_clock.start();
}

// With base 1000 ms: four failures give 0, five give 1000, six 2000 and seven 4000. The loop stops
// doubling once the cap is reached, so large counts cannot overflow.
int LoginThrottle::delayMs(int failures, int baseDelayMs) {
    if (failures < FreeFailures)
        return 0;
    qint64 delay = baseDelayMs;
    for (int i = FreeFailures; i < failures && delay < MaxDelayMs; ++i)
        delay *= 2;
    return static_cast<int>(std::min<qint64>(delay, MaxDelayMs));
}

qint64 LoginThrottle::readyAt(const Record &record) const {
    const int delay = delayMs(record.failures, m_baseDelayMs);
    // The ready time is measured on m_clock, the same clock wait compares it against.
    return delay == 0 ? 0 : record.lastFailure + delay;
}

bool LoginThrottle::wait(const QString &user, const QString &address) {
    const QString keys[] = {userKey(user), addressKey(address)};
    qint64 earliest = 0;
    int failures = 0;
    {
        QMutexLocker lock(&m_mutex);
        for (const QString &key : keys) {
            const auto record = m_records.constFind(key);
            if (record == m_records.constEnd())
                continue;
            // One try already sleeping for this name or address refuses this one outright, so
            // parallel tries cannot stack up behind a single delay.
            if (record->waiting) {
                m_log.connection(address, QStringLiteral("login of '%1' refused unchecked: "
                                                         "another try is being delayed")
                                              .arg(user));
                return false;
            }
            earliest = std::max(earliest, readyAt(*record));
            failures = std::max(failures, record->failures);
        }
        // With no records, or no delay due, earliest stays 0 and the wait is negative, so the try
        // goes on at once.
        const qint64 wait = earliest - m_clock.elapsed();
        if (wait <= 0)
            return true;
        // operator[] creates a record for a key that had none, so both keys are marked and both
        // block a parallel try.
        for (const QString &key : keys)
            m_records[key].waiting = true;
        m_log.connection(address, QStringLiteral("login of '%1' delayed %2 ms after %3 failures")
                                      .arg(user)
                                      .arg(wait)
                                      .arg(failures));
    }
    // The remaining time is computed again because logging took time, and the sleep runs outside
    // the lock so other users' logins are not held up.
    QThread::msleep(static_cast<unsigned long>(std::max<qint64>(earliest - m_clock.elapsed(), 0)));
    QMutexLocker lock(&m_mutex);
    // Clears the flags set above whatever the login's outcome, since failed and succeeded leave
    // them alone.
    for (const QString &key : keys)
        m_records[key].waiting = false;
    return true;
}

void LoginThrottle::failed(const QString &user, const QString &address) {
    QMutexLocker lock(&m_mutex);
    const qint64 now = m_clock.elapsed();
    // Guesses at many user names must not grow the table without end; a count whose last
    // failure is long past is forgotten.
    if (m_records.size() > MaxRecords)
        m_records.removeIf([&](const auto &entry) {
            // Records another try is sleeping on are kept whatever their age, so its flag cannot
            // vanish under it.
            return !entry.value().waiting && now - entry.value().lastFailure > ForgetAfterMs;
        });
    for (const QString &key : {userKey(user), addressKey(address)}) {
        Record &record = m_records[key];
        ++record.failures;
        record.lastFailure = now;
    }
}

void LoginThrottle::succeeded(const QString &user, const QString &address) {
    QMutexLocker lock(&m_mutex);
    for (const QString &key : {userKey(user), addressKey(address)}) {
        const auto record = m_records.find(key);
        // A record another try is sleeping on stays, so that try's waiting flag is not lost.
        if (record != m_records.end() && !record->waiting)
            m_records.erase(record);
    }
}
