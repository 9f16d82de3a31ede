#pragma once

#include "transport/SyncClient.h"

class TInterface;
class TRequest;
class TResponse;

// The protocol's commands on the connection: greeting, catalogue, method requests, stop.
class TTarvelClient : public TSyncClient {
public:
    using TSyncClient::TSyncClient;

    QString ClassName() const override { return QStringLiteral("TTarvelClient"); }

    // Sends HELLO with the greeting and returns the answer.
    std::unique_ptr<TAnswer> SendHello(bool AKeepAlive);
    // Sends INTERFACE with an empty body; the answer is read by ReceiveInterface.
    void RequestInterface(bool AKeepAlive);
    // Reads the answer to INTERFACE; with health code 100 its body fills AInterface.
    std::unique_ptr<TAnswer> ReceiveInterface(TInterface &AInterface);
    // Sends the request document under the request's name.
    void SendRequest(const TRequest &ARequest, bool AKeepAlive);
    // Reads the answer to a request; with health code 100 its body fills AResponse.
    std::unique_ptr<TAnswer> ReceiveResponse(TResponse &AResponse);
    // Sends STOP with "close"; no answer follows.
    void SendStop();

    // The greeting body: the client and the version of its greeting.
    static QString HelloMessage();
};
