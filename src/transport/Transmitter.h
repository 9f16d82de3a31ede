#pragma once

#include "transport/MessageFraming.h"

class TSocketWriter;

// Builds and writes one message: a request (a method is set) or an answer (a health code).
class TTransmitter : public TBrindle {
public:
    TTransmitter(const QString &APeerType, const QString &APeerOS);

    void PerformRequest(const QString &AMessage, const QString &AMethod, bool AKeepAlive);
    void PerformResponse(const QString &AMessage, int AHealtCode);
    void Transmit(TSocketWriter *AWriter);

private:
    QString FMessage;
    QString FMethod;
    int FHealthCode = 0;
    bool FKeepAlive = false;
};
