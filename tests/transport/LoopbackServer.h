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
        : m_listener(config), m_session(std::move(session)) {
        m_listener.listen(QStringLiteral("127.0.0.1"), port);
        m_released = m_release.get_future().share();
        m_thread = std::thread([this, connections, handshake] {
            for (int i = 0; i < connections; ++i)
                serve(handshake);
        });
    }

    ~LoopbackServer() {
        release();
        wait();
    }

    quint16 port() const { return m_listener.port(); }

    // Lets a session that holds its connection open go on.
    void release() {
        if (!m_releasedOnce) {
            m_releasedOnce = true;
            m_release.set_value();
        }
    }
    // Blocks until the server thread is done; after it error() is safe to read.
    void wait() {
        if (m_thread.joinable())
            m_thread.join();
    }
    const QString &error() const { return m_error; }

    // For sessions: waits until the test calls release().
    void waitForRelease() const { m_released.wait(); }
    // For sessions: waits up to milliseconds for the test to call release(); true if it has.
    bool releasedWithin(int milliseconds) const {
        return m_released.wait_for(std::chrono::milliseconds(milliseconds)) ==
               std::future_status::ready;
    }

private:
    void serve(bool handshake) {
        try {
            std::unique_ptr<TlsConnection> connection = m_listener.accept(10000);
            if (!connection) {
                fail(QStringLiteral("No client came."));
                return;
            }
            if (handshake)
                connection->acceptHandshake(10000);
            m_session(*connection);
            connection->close();
        } catch (const Exception &e) {
            fail(e.message());
        }
    }
    void fail(const QString &message) {
        if (m_error.isEmpty())
            m_error = message;
    }

    TlsListener m_listener;
    Session m_session;
    std::promise<void> m_release;
    std::shared_future<void> m_released;
    bool m_releasedOnce = false;
    QString m_error;
    std::thread m_thread;
};
