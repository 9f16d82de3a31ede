/*
 * Builds loader errors; the message-only form has code METHOD_ERROR and an empty method name.
 */
#include "data/DataLoaderError.h"

#include "protocol/HealthCode.h"

DataLoaderError::DataLoaderError(const QString &msg) : Exception(msg), m_code(METHOD_ERROR) {}

DataLoaderError::DataLoaderError(int code, const QString &methodName, const QString &message)
    : Exception(message), m_code(code), m_methodName(methodName) {}
