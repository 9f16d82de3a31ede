#pragma once

#include "Connection.h"
#include "ConnectionWorkers.h"

class TlsListener;

// Accepts clients and serves each on a thread of its own; the connection slots decide who
// keeps a place when too many come.
class Server {
public:
    Server(TlsListener &AListener, const ConnectionSettings &ASettings);

    // Serves until the process ends.
    [[noreturn]] void Run();

private:
    // Threads kept waiting for the next client, and for how long.
    static constexpr int IdleWorkers = 8;
    static constexpr int WorkerIdleMs = 60000;

    TlsListener &FListener;
    const ConnectionSettings &FSettings;
    ConnectionWorkers FWorkers;
};
