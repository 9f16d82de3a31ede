#pragma once

#include "transport/MessageFraming.h"

class SocketReader;

// Reads and checks one message: an answer (the client's case) or a request (a server's).
class Receiver : public MessageFraming {
public:
    explicit Receiver(bool isRequest);

    // Reads one message and returns its body; the getters then give what the header held.
    QString receive(SocketReader *reader);
    // The same, the body kept as it came, in UTF-8 (checked alike).
    QByteArray receiveUtf8(SocketReader *reader);

    int healthCode() const { return m_healthCode; }
    const QString &method() const { return m_method; }
    bool keepAlive() const { return m_keepAlive; }
    int protocolVersion() const { return m_protocolVersion; }

    // The largest body, in UTF-16 code units, that Receive reads; a header announcing more
    // fails with MessageTooLarge before any of the body is read. 0 or less: no limit.
    void setMaxBodySize(int size) { m_maxBodySize = size; }

    // The first line of an answer ("BRINDLE/1 100 OK_SUCCESS") or of a request
    // ("BRINDLE/1 HELLO"); each returns the protocol version recorded.
    int parseAnswerLine(const QStringList &lines);
    int parseRequestLine(const QStringList &lines);
    // The fields after the first line; returns the announced body size.
    int parseHeaderFields(const QStringList &lines);

private:
    int parseProtocol(const QString &word);

    bool m_isRequest;
    bool m_keepAlive = false;
    int m_protocolVersion = 0;
    int m_healthCode = 0;
    QString m_method;
    int m_maxBodySize = 0;
};
