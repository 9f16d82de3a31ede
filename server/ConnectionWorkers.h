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
    // At most maxIdle threads wait for a client, each for up to idleMs.
    ConnectionWorkers(const ConnectionSettings &settings, int maxIdle, int idleMs);
    ~ConnectionWorkers();
    ConnectionWorkers(const ConnectionWorkers &) = delete;
    ConnectionWorkers &operator=(const ConnectionWorkers &) = delete;

    // Hands the connection to a waiting thread, or to a new one when none waits.
    void serve(std::unique_ptr<TlsConnection> connection);

private:
    void work(std::unique_ptr<TlsConnection> first);
    // The next client of a thread that has finished one; null when the thread is to end.
    std::unique_ptr<TlsConnection> nextConnection();

    const ConnectionSettings &m_settings;
    const int m_maxIdle;
    const int m_idleMs;
    std::mutex m_mutex;
    std::condition_variable m_handedOver;
    // Handed to the waiting threads, not yet taken by one.
    std::deque<std::unique_ptr<TlsConnection>> m_handOver;
    int m_idle = 0;
};
