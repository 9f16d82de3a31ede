#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QString>

#include <condition_variable>
#include <initializer_list>
#include <map>
#include <mutex>
#include <utility>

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
    // Connections being served at once: the teachers' slots, in all and from one address.
    int maxServed = 64;
    int maxServedPerAddress = 16;
    // How long a connection past its handshake waits for a slot before it is turned away, and
    // how many may wait at once (from any address: teachers behind one address wait their
    // turn here); further ones are turned away at once.
    int queueWaitMs = 5000;
    int maxQueued = 128;
    // Connections turned away that are still closing (they take what the client still sends
    // for a moment), in all and from one address; beyond these the oldest of them goes.
    int maxLeaving = 32;
    int maxLeavingPerAddress = 8;
    // A served connection that has waited this long for its next message may lose its slot
    // to a newcomer; a client in the middle of a run never waits that long.
    int evictWaitingAfterMs = 3000;
};

// Keeps track of every live connection, so that neither connections that never finish
// their handshake nor connections that send nothing can lock teachers out, and so that
// their number (and with it the threads and descriptors that serve them) stays bounded: the
// oldest unserved connection is dropped when too many arrive, one address gets no more than
// its share of the slots, and a served connection that only waits gives its slot to a
// newcomer. Dropping a connection shuts its socket down; its own thread then sees the end
// of the connection and finishes. Thread-safe.
class ConnectionSlots {
public:
    explicit ConnectionSlots(const SlotLimits &limits);

    // Registers a connection that is about to do its handshake; returns its id. Makes room
    // by dropping the oldest unserved connection (of the same address first) when needed.
    quint64 admit(TlsConnection &connection, const QString &address);
    // Gives the connection, its handshake done, a slot, waiting for one up to the queue time;
    // false when none became free or too many wait already (the server is busy).
    bool serve(quint64 id);
    // A served connection waits for its next message (it may be dropped for a newcomer
    // after a while) or is working on one (it keeps its slot).
    void waiting(quint64 id);
    void working(quint64 id);
    // A connection turned away is closing; it may be dropped when too many are.
    void leaving(quint64 id);
    // Forgets the connection; after this it is never shut down from here, so its owner may
    // close it. Calling it again does nothing.
    void release(quint64 id);

private:
    // Unserved: in the handshake; Queued: waiting for a slot; Waiting and Working: served;
    // Leaving: turned away and closing.
    enum class Phase { Unserved, Queued, Waiting, Working, Leaving };
    struct Entry {
        TlsConnection *connection;
        QString address;
        Phase stage;
        qint64 since;
    };

    static bool isServed(Phase phase);
    // Gives the entry a slot when one is free or can be freed; an address at its share makes
    // room among its own connections only.
    bool takeSlot(Entry &entry);
    // The oldest connection in phase (of address when given) that got there no later than
    // since goes; false when there is none.
    bool dropOldest(Phase phase, const QString *address, qint64 since);
    // The served connection (of address when given) that has waited longest for its next
    // message goes, when it has waited long enough; false when there is none.
    bool dropLongestWaiting(qint64 now, const QString *address);
    // Connections in one of phases, in all and from address.
    std::pair<int, int> count(std::initializer_list<Phase> phases, const QString &address) const;
    void drop(std::map<quint64, Entry>::iterator entry);
    // Removes the entry, keeping the count of served connections.
    void forget(std::map<quint64, Entry>::iterator entry);

    const SlotLimits m_limits;
    std::mutex m_mutex;
    std::condition_variable m_released;
    QElapsedTimer m_clock;
    std::map<quint64, Entry> m_entries;
    quint64 m_nextId = 1;
    // Served connections, in all and by address: checked by every connection waiting for a
    // slot whenever one is released.
    int m_served = 0;
    QHash<QString, int> m_servedFrom;
};
