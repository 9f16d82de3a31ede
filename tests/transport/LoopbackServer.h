#pragma once

#include "transport/SocketErrors.h"
#include "transport/TlsConnection.h"
#include "transport/TlsListener.h"

#include <chrono>
#include <functional>
#include <future>
#include <thread>

// A TLS server on a free loopback port, on its own thread, serving a given number of
// connections with one session routine. It records the first failure of its side, so
// that a test can check what the server saw once it has finished.
class LoopbackServer {
public:
    using Session = std::function<void(TlsConnection &)>;

    // With handshake false the session gets the connection before any TLS traffic. Port 0
    // takes a free port.
    LoopbackServer(const TlsServerConfig &config, Session session, int connections = 1,
                   bool handshake = true, quint16 port = 0)
        : FListener(config), FSession(std::move(session)) {
        FListener.listen(QStringLiteral("127.0.0.1"), port);
        FReleased = FRelease.get_future().share();
        FThread = std::thread([this, connections, handshake] {
            for (int i = 0; i < connections; ++i)
                Serve(handshake);
        });
    }

    ~LoopbackServer() {
        Release();
        Wait();
    }

    quint16 port() const { return FListener.port(); }

    // Lets a session that holds its connection open go on.
    void Release() {
        if (!FReleasedOnce) {
            FReleasedOnce = true;
            FRelease.set_value();
        }
    }
    // Blocks until the server thread is done; after it error() is safe to read.
    void Wait() {
        if (FThread.joinable())
            FThread.join();
    }
    const QString &error() const { return FError; }

    // For sessions: waits until the test calls Release().
    void WaitForRelease() const { FReleased.wait(); }
    // For sessions: waits up to AMilliseconds for the test to call Release(); true if it has.
    bool ReleasedWithin(int AMilliseconds) const {
        return FReleased.wait_for(std::chrono::milliseconds(AMilliseconds)) ==
               std::future_status::ready;
    }

private:
    void Serve(bool handshake) {
        try {
            std::unique_ptr<TlsConnection> connection = FListener.accept(10000);
            if (!connection) {
                Fail(QStringLiteral("No client came."));
                return;
            }
            if (handshake)
                connection->acceptHandshake(10000);
            FSession(*connection);
            connection->close();
        } catch (const Exception &e) {
            Fail(e.Message());
        }
    }
    void Fail(const QString &AMessage) {
        if (FError.isEmpty())
            FError = AMessage;
    }

    TlsListener FListener;
    Session FSession;
    std::promise<void> FRelease;
    std::shared_future<void> FReleased;
    bool FReleasedOnce = false;
    QString FError;
    std::thread FThread;
};
