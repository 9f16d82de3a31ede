#include "ConnectionWorkers.h"

#include "Connection.h"
#include "KeptStore.h"

#include "transport/TlsConnection.h"

#include <chrono>
#include <thread>

ConnectionWorkers::ConnectionWorkers(const ConnectionSettings &ASettings, int AMaxIdle, int AIdleMs)
    : FSettings(ASettings), FMaxIdle(AMaxIdle), FIdleMs(AIdleMs) {}

ConnectionWorkers::~ConnectionWorkers() = default;

void ConnectionWorkers::Serve(std::unique_ptr<TlsConnection> AConnection) {
    {
        const std::lock_guard lock(FMutex);
        // Every connection handed over has a waiting thread of its own.
        if (FIdle > static_cast<int>(FHandOver.size())) {
            FHandOver.push_back(std::move(AConnection));
            FHandedOver.notify_one();
            return;
        }
    }
    std::thread([this, connection = std::move(AConnection)]() mutable {
        Work(std::move(connection));
    }).detach();
}

void ConnectionWorkers::Work(std::unique_ptr<TlsConnection> AFirst) {
    KeptStore store(FSettings.DatabasePath);
    for (std::unique_ptr<TlsConnection> connection = std::move(AFirst); connection;
         connection = NextConnection())
        ServeConnection(std::move(connection), FSettings, store);
}

std::unique_ptr<TlsConnection> ConnectionWorkers::NextConnection() {
    std::unique_lock lock(FMutex);
    if (FIdle >= FMaxIdle)
        return nullptr;
    ++FIdle;
    const bool handedOver = FHandedOver.wait_for(lock, std::chrono::milliseconds(FIdleMs),
                                                 [this] { return !FHandOver.empty(); });
    --FIdle;
    if (!handedOver)
        return nullptr;
    std::unique_ptr<TlsConnection> connection = std::move(FHandOver.front());
    FHandOver.pop_front();
    return connection;
}
