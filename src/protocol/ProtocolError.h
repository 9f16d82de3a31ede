#pragma once

#include "core/Exceptions.h"

// A protocol error with a health code; created with a message alone it carries 500.
class ProtocolError : public Exception {
public:
    explicit ProtocolError(const QString &message);
    ProtocolError(int code, const QString &message);

    static ProtocolError createHealthCode(int code, const QString &message) {
        return ProtocolError(code, message);
    }
    int healthCode() const { return m_code; }

private:
    int m_code;
};
