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
    QString databasePath;
    const RequestDispatcher &dispatcher;
    RequestLog &log;
    ConnectionSlots &slotList;
    int handshakeTimeoutMs;
    // The longest wait for the first byte of the next message.
    int idleTimeoutMs;
    // The longest a whole message (header and body) may take from its first byte.
    int messageTimeoutMs;
    // The most a single message may take on the wire (header and body): before the client
    // has shown a valid token on the connection, and after.
    qint64 maxUnauthorizedMessageBytes;
    qint64 maxMessageBytes;
    // A method answered only slowMethodMs after it came (none when empty).
    QString slowMethod;
    int slowMethodMs;
};

// Serves one client to the end of its conversation: the TLS handshake, a slot (or the
// answer "server busy" when none becomes free), then message after message (answering each,
// STOP ending it without an answer) until the client stops, asks to close, breaks the
// framing, falls silent or is dropped for a newcomer. store is the serving thread's
// connection to the store. Never throws: whatever a client sends ends at most its own
// connection.
void serveConnection(std::unique_ptr<TlsConnection> connection, const ConnectionSettings &settings,
                     KeptStore &store);
