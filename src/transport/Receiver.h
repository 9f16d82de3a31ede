#pragma once

#include "transport/MessageFraming.h"

class TSocketReader;

// Reads and checks one message: an answer (the client's case) or a request (a server's).
class TReceiver : public TBrindle {
public:
    explicit TReceiver(bool AIsRequest);

    // Reads one message and returns its body; the getters then give what the header held.
    QString Receive(TSocketReader *AReader);
    // The same, the body kept as it came, in UTF-8 (checked alike).
    QByteArray ReceiveUtf8(TSocketReader *AReader);

    int GetHealthCode() const { return FHealthCode; }
    const QString &GetMethod() const { return FMethod; }
    bool KeepAlive() const { return FKeepAlive; }
    int GetProtocolVersion() const { return FProtocolVersion; }

    // The largest body, in UTF-16 code units, that Receive reads; a header announcing more
    // fails with EMessageTooLarge before any of the body is read. 0 or less: no limit.
    void SetMaxBodySize(int ASize) { FMaxBodySize = ASize; }

    // The first line of an answer ("BRINDLE/1 100 OK_SUCCESS") or of a request
    // ("BRINDLE/1 HELLO"); each returns the protocol version recorded.
    int ParseAnswerLine(const QStringList &ALines);
    int ParseRequestLine(const QStringList &ALines);
    // The fields after the first line; returns the announced body size.
    int ParseHeaderFields(const QStringList &ALines);

private:
    int ParseProtocol(const QString &AWord);

    bool FIsRequest;
    bool FKeepAlive = false;
    int FProtocolVersion = 0;
    int FHealthCode = 0;
    QString FMethod;
    int FMaxBodySize = 0;
};
