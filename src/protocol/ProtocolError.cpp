/*
 * Protocol errors with a health code; a message alone gets XML_ERROR.
 */
#include "protocol/ProtocolError.h"

#include "protocol/HealthCode.h"

ProtocolError::ProtocolError(const QString &message) : Exception(message), m_code(XML_ERROR) {}

ProtocolError::ProtocolError(int code, const QString &message) : Exception(message), m_code(code) {}
