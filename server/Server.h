#pragma once

#include "AcceptBackoff.h"
#include "Connection.h"
#include "ConnectionWorkers.h"

class TlsListener;

// Accepts clients and serves each on a thread of its own; the connection slots decide who
// keeps a place when too many come.
class Server {
public:
    Server(TlsListener &listener, const ConnectionSettings &settings);

    // Serves until the process ends.
    [[noreturn]] void run();

    // Threads kept waiting for the next client, and for how long.
    static constexpr int IdleWorkers = 8;
    static constexpr int WorkerIdleMs = 60000;

private:
    TlsListener &m_listener;
    ConnectionWorkers m_workers;
    AcceptBackoff m_acceptBackoff;
};
