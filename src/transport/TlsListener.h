#pragma once

#include "transport/TlsConfig.h"

#include <QString>

#include <memory>

class TlsConnection;
class TlsContext;

// The server side: listens on a TCP port and hands out TLS connections whose clients must
// present a certificate from the trusted CA. Accepting and the handshake are two steps, so
// that a server can do the handshake on a worker thread.
class TlsListener {
public:
    // Loads the server's certificate, key and the client CA; throws TlsError.
    explicit TlsListener(const TlsServerConfig &config);
    ~TlsListener();

    TlsListener(const TlsListener &) = delete;
    TlsListener &operator=(const TlsListener &) = delete;

    // Binds to address ("127.0.0.1", "::1", "0.0.0.0", ...; empty: every address) and port
    // (0: a free port, see port()); throws SocketError.
    void listen(const QString &address, quint16 port);
    quint16 port() const { return m_port; }
    bool isListening() const { return m_socket >= 0; }

    // Waits up to waitMs (0 or less: without limit) for a client. Null when none came; else
    // a connection on which TlsConnection::acceptHandshake() still has to run.
    std::unique_ptr<TlsConnection> accept(int waitMs);

    void close();

private:
    std::unique_ptr<TlsContext> m_context;
    int m_socket = -1;
    quint16 m_port = 0;
};
