#pragma once

#include "core/Exceptions.h"

// Failures of the connection itself: resolving, connecting, reading and writing.
class SocketError : public Exception {
public:
    using Exception::Exception;
};

// A connect, read or write that waited longer than its time-out.
class SocketTimeout : public SocketError {
public:
    using SocketError::SocketError;
};

// The peer ended the connection while more data was expected.
class SocketClosed : public SocketError {
public:
    using SocketError::SocketError;
};

// TLS set-up, handshake or certificate failures; the message names the reason.
class TlsError : public SocketError {
public:
    using SocketError::SocketError;
};

// The server answered that it is too busy to serve the client now.
class ServerBusy : public SocketError {
public:
    using SocketError::SocketError;
};

// The communication was ended on purpose (the user cancelled it) while it was in progress.
class CommunicationCancelled : public SocketError {
public:
    using SocketError::SocketError;
};
