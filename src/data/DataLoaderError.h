#pragma once

#include "core/Exceptions.h"

#include <QString>

// A failed exchange of a data run: the health code of the server's answer (400 when no answer
// came) and the method during whose exchange it happened.
class EDataLoaderException : public Exception {
public:
    // Code 400, no method.
    explicit EDataLoaderException(const QString &AMsg);
    EDataLoaderException(int ACode, const QString &AMethodName, const QString &AMessage);

    int GetCode() const { return FCode; }
    const QString &GetMethodName() const { return FMethodName; }

private:
    int FCode;
    QString FMethodName;
};
