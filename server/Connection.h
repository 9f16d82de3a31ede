#pragma once

#include <QString>

#include <memory>

class RequestDispatcher;
class RequestLog;
class TlsConnection;

// What every connection of the server shares.
struct ConnectionSettings {
    QString DatabasePath;
    const RequestDispatcher &Dispatcher;
    RequestLog &Log;
    int HandshakeTimeoutMs;
    // The longest wait for the next byte of a message, or for the next message.
    int ReadTimeoutMs;
    // The most a single message may take on the wire (header and body).
    qint64 MaxMessageBytes;
};

// Serves one client to the end of its conversation: the TLS handshake, then message after
// message (answering each, STOP ending it without an answer) until the client stops, asks
// to close, breaks the framing or falls silent. Never throws: whatever a client sends ends
// at most its own connection.
void ServeConnection(std::unique_ptr<TlsConnection> AConnection,
                     const ConnectionSettings &ASettings);
