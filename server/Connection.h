#pragma once

#include <QString>

#include <memory>

class ConnectionSlots;
class KeptStore;
class RequestDispatcher;
class RequestLog;
class TlsConnection;

// What every connection of the server shares.
struct ConnectionSettings {
    QString DatabasePath;
    const RequestDispatcher &Dispatcher;
    RequestLog &Log;
    ConnectionSlots &Slots;
    int HandshakeTimeoutMs;
    // The longest wait for the first byte of the next message.
    int IdleTimeoutMs;
    // The longest a whole message (header and body) may take from its first byte.
    int MessageTimeoutMs;
    // The most a single message may take on the wire (header and body): before the client
    // has shown a valid token on the connection, and after.
    qint64 MaxUnauthorizedMessageBytes;
    qint64 MaxMessageBytes;
    // The first delay of an answer after too many refused tokens on one connection.
    int TokenDelayMs;
};

// Serves one client to the end of its conversation: the TLS handshake, a slot (or the
// answer "server busy" when none becomes free), then message after message (answering each,
// STOP ending it without an answer) until the client stops, asks to close, breaks the
// framing, falls silent or is dropped for a newcomer. AStore is the serving thread's
// connection to the store. Never throws: whatever a client sends ends at most its own
// connection.
void ServeConnection(std::unique_ptr<TlsConnection> AConnection,
                     const ConnectionSettings &ASettings, KeptStore &AStore);
