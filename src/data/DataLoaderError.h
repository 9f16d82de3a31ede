#pragma once

#include "core/Exceptions.h"

#include <QString>

// A failed exchange of a data run: the health code of the server's answer (400 when no answer
// came) and the method during whose exchange it happened.
class DataLoaderError : public Exception {
public:
    // Code 400, no method.
    explicit DataLoaderError(const QString &msg);
    DataLoaderError(int code, const QString &methodName, const QString &message);

    int code() const { return m_code; }
    const QString &methodName() const { return m_methodName; }

private:
    int m_code;
    QString m_methodName;
};
