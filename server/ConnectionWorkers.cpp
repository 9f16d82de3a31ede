#include "ConnectionWorkers.h"

#include "Connection.h"
#include "KeptStore.h"

#include "transport/TlsConnection.h"

#include <chrono>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

ConnectionWorkers::ConnectionWorkers(const ConnectionSettings &settings, int maxIdle, int idleMs)
    : m_settings(settings), m_maxIdle(maxIdle), m_idleMs(idleMs) {}

ConnectionWorkers::~ConnectionWorkers() = default;

void ConnectionWorkers::serve(std::unique_ptr<TlsConnection> givenConnection) {
    {
        const std::lock_guard lock(m_mutex);
        // Every connection handed over has a waiting thread of its own.
        if (m_idle > static_cast<int>(m_handOver.size())) {
            m_handOver.push_back(std::move(givenConnection));
            m_handedOver.notify_one();
            return;
        }
    }
    std::thread([this, connection = std::move(givenConnection)]() mutable {
        work(std::move(connection));
    }).detach();
}

void ConnectionWorkers::work(std::unique_ptr<TlsConnection> first) {
    KeptStore store(m_settings.databasePath);
    for (std::unique_ptr<TlsConnection> connection = std::move(first); connection;
         connection = nextConnection())
        serveConnection(std::move(connection), m_settings, store);
}

std::unique_ptr<TlsConnection> ConnectionWorkers::nextConnection() {
    std::unique_lock lock(m_mutex);
    if (m_idle >= m_maxIdle)
        return nullptr;
    ++m_idle;
    const bool handedOver = m_handedOver.wait_for(lock, std::chrono::milliseconds(m_idleMs),
                                                  [this] { return !m_handOver.empty(); });
    --m_idle;
    if (!handedOver) {
        lock.unlock();
        // Nobody came for a while: what a burst of clients took from the heap, and freed,
        // goes back to the system instead of staying with the process.
#ifdef __GLIBC__
        ::malloc_trim(0);
#endif
        return nullptr;
    }
    std::unique_ptr<TlsConnection> connection = std::move(m_handOver.front());
    m_handOver.pop_front();
    return connection;
}
