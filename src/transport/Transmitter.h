#pragma once

#include "transport/MessageFraming.h"

class SocketWriter;

// Builds and writes one message: a request (a method is set) or an answer (a health code).
class Transmitter : public MessageFraming {
public:
    Transmitter(const QString &peerType, const QString &peerOS);

    void performRequest(const QString &message, const QString &method, bool keepAlive);
    void performResponse(const QString &message, int healtCode);
    void transmit(SocketWriter *writer);

private:
    QString m_message;
    QString m_method;
    int m_healthCode = 0;
    bool m_keepAlive = false;
};
