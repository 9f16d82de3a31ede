#pragma once

#include "Connection.h"

class TlsListener;

// Accepts clients and serves each on a thread of its own; the connection slots decide who
// keeps a place when too many come.
class Server {
public:
    Server(TlsListener &AListener, const ConnectionSettings &ASettings);

    // Serves until the process ends.
    [[noreturn]] void Run();

private:
    TlsListener &FListener;
    const ConnectionSettings &FSettings;
};
