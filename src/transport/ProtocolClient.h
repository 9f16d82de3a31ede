#pragma once

#include "transport/SyncClient.h"

class MethodCatalogue;
class Request;
class Response;

// The protocol's commands on the connection: greeting, catalogue, method requests, stop.
class ProtocolClient : public SyncClient {
public:
    using SyncClient::SyncClient;

    QString className() const override { return QStringLiteral("TTarvelClient"); }

    // Sends HELLO with the greeting and returns the answer.
    std::unique_ptr<Answer> sendHello(bool keepAlive);
    // Sends INTERFACE with an empty body; the answer is read by receiveInterface.
    void requestInterface(bool keepAlive);
    // Reads the answer to INTERFACE; with health code 100 its body fills catalogue.
    std::unique_ptr<Answer> receiveInterface(MethodCatalogue &catalogue);
    // Sends the request document under the request's name.
    void sendRequest(const Request &request, bool keepAlive);
    // Reads the answer to a request; with health code 100 its body fills response.
    std::unique_ptr<Answer> receiveResponse(Response &response);
    // Sends STOP with "close"; no answer follows.
    void sendStop();

    // The greeting body: the client and the version of its greeting.
    static QString helloMessage();
};
