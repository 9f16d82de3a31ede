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
    // oldest of them that has been at it for StaleAfterMs goes; a burst of young ones is let
    // in up to HardFactor times the limits (many teachers may share one address), beyond
    // that the oldest goes anyway.
    int MaxUnserved = 32;
    int MaxUnservedPerAddress = 16;
    int StaleAfterMs = 2500;
    int HardFactor = 8;
    // Connections being served at once: the teachers' slots.
    int MaxServed = 64;
    // How long a connection past its handshake waits for a slot before it is turned away.
    int QueueWaitMs = 5000;
    // A served connection that has waited this long for its next message may lose its slot
    // to a newcomer; a client in the middle of a run never waits that long.
    int EvictWaitingAfterMs = 3000;
};

// Keeps track of every live connection, so that neither connections that never finish
// their handshake nor connections that send nothing can lock teachers out: the oldest
// unserved connection is dropped when too many arrive, and a served connection that only
// waits gives its slot to a newcomer. Dropping a connection shuts its socket down; its own
// thread then sees the end of the connection and finishes. Thread-safe.
class ConnectionSlots {
public:
    explicit ConnectionSlots(const SlotLimits &ALimits);

    // Registers a connection that is about to do its handshake; returns its id. Makes room
    // by dropping the oldest unserved connection (of the same address first) when needed.
    quint64 Admit(TlsConnection &AConnection, const QString &AAddress);
    // Gives the connection, its handshake done, a slot, waiting for one up to the queue time;
    // false when none became free (the server is busy).
    bool Serve(quint64 AId);
    // A served connection waits for its next message (it may be dropped for a newcomer
    // after a while) or is working on one (it keeps its slot).
    void Waiting(quint64 AId);
    void Working(quint64 AId);
    // Forgets the connection; after this it is never shut down from here, so its owner may
    // close it. Calling it again does nothing.
    void Release(quint64 AId);

private:
    // Unserved: in the handshake; Queued: waiting for a slot; Waiting and Working: served.
    enum class Phase { Unserved, Queued, Waiting, Working };
    struct Entry {
        TlsConnection *Connection;
        QString Address;
        Phase Stage;
        qint64 Since;
    };

    static bool IsServed(Phase APhase);
    // The oldest unserved connection (of AAddress when given) that came no later than
    // ASince goes; false when there is none.
    bool DropOldestUnserved(const QString *AAddress, qint64 ASince);
    bool DropLongestWaiting(qint64 ANow);
    void Drop(std::map<quint64, Entry>::iterator AEntry);

    const SlotLimits FLimits;
    std::mutex FMutex;
    std::condition_variable FReleased;
    QElapsedTimer FClock;
    std::map<quint64, Entry> FEntries;
    quint64 FNextId = 1;
    int FServed = 0;
};
