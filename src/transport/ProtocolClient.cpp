#include "transport/ProtocolClient.h"

#include "protocol/HealthCode.h"
#include "protocol/MethodCatalogue.h"
#include "protocol/ProtocolBuilder.h"
#include "protocol/ProtocolReader.h"
#include "protocol/Request.h"
#include "protocol/Response.h"

QString TTarvelClient::HelloMessage() {
    return QStringLiteral("Client: VM/Windows\nVersion: 3.0.0");
}

std::unique_ptr<TAnswer> TTarvelClient::SendHello(bool AKeepAlive) {
    Send(QStringLiteral("HELLO"), HelloMessage(), AKeepAlive);
    return Receive();
}

void TTarvelClient::RequestInterface(bool AKeepAlive) {
    Send(QStringLiteral("INTERFACE"), QString(), AKeepAlive);
}

std::unique_ptr<TAnswer> TTarvelClient::ReceiveInterface(TInterface &AInterface) {
    std::unique_ptr<TAnswer> answer = Receive();
    if (answer->GetHealthCode() == OK_SUCCESS) {
        TProtocolReader reader;
        reader.ReadEntity(AInterface, answer->GetMessageUtf8());
    }
    return answer;
}

void TTarvelClient::SendRequest(const TRequest &ARequest, bool AKeepAlive) {
    Send(ARequest.GetName(), TProtocolBuilder::BuildXML(ARequest), AKeepAlive);
}

std::unique_ptr<TAnswer> TTarvelClient::ReceiveResponse(TResponse &AResponse) {
    std::unique_ptr<TAnswer> answer = Receive();
    if (answer->GetHealthCode() == OK_SUCCESS) {
        TProtocolReader reader;
        reader.ReadEntity(AResponse, answer->GetMessageUtf8());
    }
    return answer;
}

void TTarvelClient::SendStop() {
    Send(QStringLiteral("STOP"), QString(), false);
}
