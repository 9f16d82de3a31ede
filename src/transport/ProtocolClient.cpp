/*
 * Builds the protocol's commands on SyncClient's send and receive. Each command goes out under a
 * fixed word, or under the request's name, with its body. The receiving methods parse the answer's
 * UTF-8 body into the caller's object only when the health code is OK_SUCCESS.
 */
#include "transport/ProtocolClient.h"

#include "protocol/HealthCode.h"
#include "protocol/MethodCatalogue.h"
#include "protocol/ProtocolBuilder.h"
#include "protocol/ProtocolReader.h"
#include "protocol/Request.h"
#include "protocol/Response.h"

QString ProtocolClient::helloMessage() {
    return QStringLiteral("Client: VM/Windows\nVersion: 3.0.0");
}

std::unique_ptr<Answer> ProtocolClient::sendHello(bool keepAlive) {
    send(QStringLiteral("HELLO"), helloMessage(), keepAlive);
    return receive();
}

void ProtocolClient::requestInterface(bool keepAlive) {
    send(QStringLiteral("INTERFACE"), QString(), keepAlive);
}

std::unique_ptr<Answer> ProtocolClient::receiveInterface(MethodCatalogue &catalogue) {
    std::unique_ptr<Answer> answer = receive();
    // With any other health code the catalogue stays untouched; the caller must check healthCode()
    // on the returned answer.
    if (answer->healthCode() == OK_SUCCESS) {
        ProtocolReader reader;
        reader.readEntity(catalogue, answer->messageUtf8());
    }
    return answer;
}

void ProtocolClient::sendRequest(const Request &request, bool keepAlive) {
    // The body is the request serialized by ProtocolBuilder, and the request's name serves as the
    // command word.
    send(request.name(), ProtocolBuilder::buildXML(request), keepAlive);
}

std::unique_ptr<Answer> ProtocolClient::receiveResponse(Response &response) {
    std::unique_ptr<Answer> answer = receive();
    if (answer->healthCode() == OK_SUCCESS) {
        ProtocolReader reader;
        reader.readEntity(response, answer->messageUtf8());
    }
    return answer;
}

void ProtocolClient::sendStop() {
    // keepAlive is false because STOP ends the connection.
    send(QStringLiteral("STOP"), QString(), false);
}
