#pragma once

#include <QElapsedTimer>
#include <QString>

#include <condition_variable>
#include <map>
#include <mutex>

class TlsConnection;

// How many connections the server keeps, and for how long it lets them wait.
struct SlotLimits {
    // Connections in their TLS handshake, in all and from one address. Beyond these, the
    // oldest of them that has been at it for staleAfterMs goes; a burst of young ones is let
    // in up to hardFactor times the limits (many teachers may share one address), beyond
    // that the oldest goes anyway.
    int maxUnserved = 32;
    int maxUnservedPerAddress = 16;
    int staleAfterMs = 2500;
    int hardFactor = 8;
    // Connections being served at once: the teachers' slots.
    int maxServed = 64;
    // How long a connection past its handshake waits for a slot before it is turned away.
    int queueWaitMs = 5000;
    // A served connection that has waited this long for its next message may lose its slot
    // to a newcomer; a client in the middle of a run never waits that long.
    int evictWaitingAfterMs = 3000;
};

// Keeps track of every live connection, so that neither connections that never finish
// their handshake nor connections that send nothing can lock teachers out: the oldest
// unserved connection is dropped when too many arrive, and a served connection that only
// waits gives its slot to a newcomer. Dropping a connection shuts its socket down; its own
// thread then sees the end of the connection and finishes. Thread-safe.
class ConnectionSlots {
public:
    explicit ConnectionSlots(const SlotLimits &limits);

    // Registers a connection that is about to do its handshake; returns its id. Makes room
    // by dropping the oldest unserved connection (of the same address first) when needed.
    quint64 admit(TlsConnection &connection, const QString &address);
    // Gives the connection, its handshake done, a slot, waiting for one up to the queue time;
    // false when none became free (the server is busy).
    bool serve(quint64 id);
    // A served connection waits for its next message (it may be dropped for a newcomer
    // after a while) or is working on one (it keeps its slot).
    void waiting(quint64 id);
    void working(quint64 id);
    // Forgets the connection; after this it is never shut down from here, so its owner may
    // close it. Calling it again does nothing.
    void release(quint64 id);

private:
    // Unserved: in the handshake; Queued: waiting for a slot; Waiting and Working: served.
    enum class Phase { Unserved, Queued, Waiting, Working };
    struct Entry {
        TlsConnection *connection;
        QString address;
        Phase stage;
        qint64 since;
    };

    static bool isServed(Phase phase);
    // The oldest unserved connection (of address when given) that came no later than
    // since goes; false when there is none.
    bool dropOldestUnserved(const QString *address, qint64 since);
    bool dropLongestWaiting(qint64 now);
    void drop(std::map<quint64, Entry>::iterator entry);

    const SlotLimits m_limits;
    std::mutex m_mutex;
    std::condition_variable m_released;
    QElapsedTimer m_clock;
    std::map<quint64, Entry> m_entries;
    quint64 m_nextId = 1;
    int m_served = 0;
};
