#include "protocol/ProtocolError.h"

#include "protocol/HealthCode.h"

EProtocolException::EProtocolException(const QString &AMessage)
    : Exception(AMessage), FCode(XML_ERROR) {}

EProtocolException::EProtocolException(int ACode, const QString &AMessage)
    : Exception(AMessage), FCode(ACode) {}
