#pragma once

#include "core/Exceptions.h"

// A protocol error with a health code; created with a message alone it carries 500.
class EProtocolException : public Exception {
public:
    explicit EProtocolException(const QString &AMessage);
    EProtocolException(int ACode, const QString &AMessage);

    static EProtocolException CreateHealthCode(int ACode, const QString &AMessage) {
        return EProtocolException(ACode, AMessage);
    }
    int GetHealthCode() const { return FCode; }

private:
    int FCode;
};
