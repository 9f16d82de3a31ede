/*
 * Keeps failure counts in one mutex-guarded hash, keyed both by name-and-address pair and by
 * address alone. wait reads both records to find when a try may be checked, books the next turn on
 * each record so that parallel tries are spaced out, and then sleeps outside the lock. failed adds
 * a failure to both counts, and succeeded removes the pair's record. Times are milliseconds on a
 * timer started at construction.
 */
#include "GuessThrottle.h"

#include "RequestLog.h"

#include <QMutexLocker>
#include <QThread>

namespace {

// Pairs and addresses share the table; the prefixes keep them apart.
const QString AddressPrefix = QStringLiteral("address:");

// The name is case-folded, so 'Novak' and 'NOVAK' from one address share a count; the address is
// used as given.
QString pairKey(const QString &name, const QString &address) {
    return QStringLiteral("pair:") + address + QLatin1Char(' ') + name.toCaseFolded();
}

QString addressKey(const QString &address) {
    return AddressPrefix + address;
}

} // namespace

GuessThrottle::GuessThrottle(RequestLog &log, const QString &what, int baseDelayMs)
    : m_log(log), m_what(what), m_baseDelayMs(baseDelayMs) {
    m_clock.start();
}

// Example with base 500 and 5 free failures: 4 failures give 0, 5 give 500, 7 give 2000. The loop
// stops once MaxDelayMs is reached, so the doubling cannot overflow.
int GuessThrottle::delayMs(int failures, int freeFailures, int baseDelayMs) {
    if (failures < freeFailures)
        return 0;
    qint64 delay = baseDelayMs;
    for (int i = freeFailures; i < failures && delay < MaxDelayMs; ++i)
        delay *= 2;
    return static_cast<int>(std::min<qint64>(delay, MaxDelayMs));
}

int GuessThrottle::delayOf(const QString &key, const Record &record) const {
    const int free = key.startsWith(AddressPrefix) ? FreeAddressFailures : FreePairFailures;
    return delayMs(record.failures, free, m_baseDelayMs);
}

qint64 GuessThrottle::readyAt(const QString &key, const Record &record) const {
    const int delay = delayOf(key, record);
    // Ready once the delay has passed since the last failure and also any turn booked by an
    // earlier waiting try has come.
    return delay == 0 ? 0 : std::max(record.lastFailure + delay, record.nextTurn);
}

bool GuessThrottle::wait(const QString &name, const QString &address) {
    const QString keys[] = {pairKey(name, address), addressKey(address)};
    qint64 wait = 0;
    {
        QMutexLocker lock(&m_mutex);
        const qint64 now = m_clock.elapsed();
        qint64 turn = 0;
        int failures = 0;
        for (const QString &key : keys) {
            const auto record = m_records.constFind(key);
            if (record == m_records.constEnd())
                continue;
            // The stricter of the pair record and the address record decides.
            turn = std::max(turn, readyAt(key, *record));
            failures = std::max(failures, record->failures);
        }
        // Neither record is past its free failures, so the try is checked at once and no turn is
        // booked.
        if (turn == 0)
            return true;
        wait = std::max<qint64>(turn - now, 0);
        // Refused when the booked turn lies more than MaxDelayMs ahead, that is, when too many
        // tries are already queued.
        if (wait > MaxDelayMs) {
            m_log.connection(address, QStringLiteral("%1 of '%2' refused unchecked: too many "
                                                     "tries waiting")
                                          .arg(m_what, name));
            return false;
        }
        // The next try of the pair or the address waits its delay after this one.
        for (const QString &key : keys) {
            const auto record = m_records.find(key);
            if (record == m_records.end())
                continue;
            // For example, after a 2000 ms delay, two tries arriving together get turns 2000 ms
            // apart.
            if (const int delay = delayOf(key, *record); delay > 0)
                record->nextTurn = now + wait + delay;
        }
        if (wait > 0)
            m_log.connection(address, QStringLiteral("%1 of '%2' delayed %3 ms after %4 failures")
                                          .arg(m_what, name)
                                          .arg(wait)
                                          .arg(failures));
    }
    // The sleep happens after the lock is released, so other tries can book their turns meanwhile.
    QThread::msleep(static_cast<unsigned long>(wait));
    return true;
}

void GuessThrottle::failed(const QString &name, const QString &address) {
    QMutexLocker lock(&m_mutex);
    const qint64 now = m_clock.elapsed();
    // Guesses at many names must not grow the table without end; a count whose last failure
    // and last turn are long past is forgotten.
    if (m_records.size() > MaxRecords)
        m_records.removeIf([&](const auto &entry) {
            // The table is pruned only when it exceeds MaxRecords, so a small table keeps old
            // records; the reset below handles their stale counts.
            return now - std::max(entry.value().lastFailure, entry.value().nextTurn) >
                   ForgetAfterMs;
        });
    // Each failure counts for both the pair and the address; operator[] creates a zeroed record on
    // the first failure.
    for (const QString &key : {pairKey(name, address), addressKey(address)}) {
        Record &record = m_records[key];
        // Failures long past no longer make the next ones dearer.
        if (now - record.lastFailure > ForgetAfterMs)
            record.failures = 0;
        ++record.failures;
        record.lastFailure = now;
    }
}

void GuessThrottle::succeeded(const QString &name, const QString &address) {
    QMutexLocker lock(&m_mutex);
    // Only the pair record is removed.
    m_records.remove(pairKey(name, address));
}
