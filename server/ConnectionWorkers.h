#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

struct ConnectionSettings;
class TlsConnection;

// Serves each connection on a thread of its own, as many at once as there are clients, but
// keeps a few threads that have finished, each with its connection to the store, waiting for
// the next client: neither a thread nor the store is opened anew for every connection.
class ConnectionWorkers {
public:
    // At most AMaxIdle threads wait for a client, each for up to AIdleMs.
    ConnectionWorkers(const ConnectionSettings &ASettings, int AMaxIdle, int AIdleMs);
    ~ConnectionWorkers();
    ConnectionWorkers(const ConnectionWorkers &) = delete;
    ConnectionWorkers &operator=(const ConnectionWorkers &) = delete;

    // Hands the connection to a waiting thread, or to a new one when none waits.
    void Serve(std::unique_ptr<TlsConnection> AConnection);

private:
    void Work(std::unique_ptr<TlsConnection> AFirst);
    // The next client of a thread that has finished one; null when the thread is to end.
    std::unique_ptr<TlsConnection> NextConnection();

    const ConnectionSettings &FSettings;
    const int FMaxIdle;
    const int FIdleMs;
    std::mutex FMutex;
    std::condition_variable FHandedOver;
    // Handed to the waiting threads, not yet taken by one.
    std::deque<std::unique_ptr<TlsConnection>> FHandOver;
    int FIdle = 0;
};
