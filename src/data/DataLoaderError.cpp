#include "data/DataLoaderError.h"

#include "protocol/HealthCode.h"

EDataLoaderException::EDataLoaderException(const QString &AMsg)
    : Exception(AMsg), FCode(METHOD_ERROR) {}

EDataLoaderException::EDataLoaderException(int ACode, const QString &AMethodName,
                                           const QString &AMessage)
    : Exception(AMessage), FCode(ACode), FMethodName(AMethodName) {}
