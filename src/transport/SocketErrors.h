#pragma once

#include "core/Exceptions.h"

// Failures of the connection itself: resolving, connecting, reading and writing.
class ESocketError : public Exception {
public:
    using Exception::Exception;
};

// A connect, read or write that waited longer than its time-out.
class ESocketTimeout : public ESocketError {
public:
    using ESocketError::ESocketError;
};

// The peer ended the connection while more data was expected.
class ESocketClosed : public ESocketError {
public:
    using ESocketError::ESocketError;
};

// TLS set-up, handshake or certificate failures; the message names the reason.
class ETlsError : public ESocketError {
public:
    using ESocketError::ESocketError;
};

// The server answered that it is too busy to serve the client now.
class EServerBusy : public ESocketError {
public:
    using ESocketError::ESocketError;
};

// The communication was ended on purpose (the user cancelled it) while it was in progress.
class ECommunicationCancelled : public ESocketError {
public:
    using ESocketError::ESocketError;
};
