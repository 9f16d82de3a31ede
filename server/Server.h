#pragma once

#include "Connection.h"

#include <QAtomicInt>

class TlsListener;

// Accepts clients and serves each on a thread of its own, up to a limit of connections at
// once; a client beyond the limit is turned away at once.
class Server {
public:
    Server(TlsListener &AListener, const ConnectionSettings &ASettings, int AMaxConnections);

    // Serves until the process ends.
    [[noreturn]] void Run();

private:
    TlsListener &FListener;
    const ConnectionSettings &FSettings;
    const int FMaxConnections;
    QAtomicInt FActive;
};
