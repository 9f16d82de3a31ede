#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QString>

class RequestLog;

// Slows down guessing (passwords, session tickets) without letting it lock anyone out.
// Failures count per name and address together, and per address: after a few failures of a
// pair, or more of an address (which many teachers may share), a further try of that pair
// or from that address is checked only once a delay has passed since the last failure, the
// delay doubling with each failure up to a limit. Tries that wait at the same time are
// spaced by that delay, so that parallel connections gain nothing. A try of a name from an
// address that has not failed is checked at once, whatever happens to that name elsewhere.
// Thread-safe.
class GuessThrottle {
public:
    static constexpr int FreePairFailures = 5;
    static constexpr int FreeAddressFailures = 20;
    static constexpr int MaxDelayMs = 30000;

    // what names the tries in the log ("login", "token").
    GuessThrottle(RequestLog &log, const QString &what, int baseDelayMs);

    // Waits until a try of name from address may be checked. False when it would have to
    // wait longer than the longest delay behind the tries already waiting: it is to be
    // refused unchecked, as any failed try is.
    bool wait(const QString &name, const QString &address);
    void failed(const QString &name, const QString &address);
    // Clears the failures of the pair; those of the address stay, so that one good try
    // does not open the address to guessing at other names.
    void succeeded(const QString &name, const QString &address);

    // The delay after failures failures when freeFailures of them cost nothing.
    static int delayMs(int failures, int freeFailures, int baseDelayMs);

private:
    struct Record {
        int failures = 0;
        qint64 lastFailure = 0;
        // The earliest time the next try may be checked, a waiting try having taken its turn.
        qint64 nextTurn = 0;
    };
    static constexpr qsizetype MaxRecords = 4096;
    static constexpr qint64 ForgetAfterMs = 15 * 60 * 1000;

    int delayOf(const QString &key, const Record &record) const;
    // When a try under the record may be checked (0: at once).
    qint64 readyAt(const QString &key, const Record &record) const;

    RequestLog &m_log;
    const QString m_what;
    const int m_baseDelayMs;
    QMutex m_mutex;
    QElapsedTimer m_clock;
    QHash<QString, Record> m_records;
};
