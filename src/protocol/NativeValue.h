#pragma once

#include "protocol/MethodParam.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>

// A native form read as the value of a parameter: each reading checks that it suits the
// parameter's type and that the text can be read so, naming the parameter when it fails.
// Refers to the texts it is given and must not outlive them.
class TNativeValue {
public:
    TNativeValue(const QString &AName, TMethodParamType AType, QStringView ANative)
        : FName(AName), FType(AType), FNative(ANative) {}

    QString AsString() const;
    int AsInt() const;
    double AsFloat() const;
    bool AsBool() const;
    QDate AsDate() const;
    QTime AsTime() const;
    QDateTime AsStamp() const;
    QString AsText() const;
    QByteArray AsBlob() const;

private:
    void CheckGet(TMethodParamType AType) const;
    [[noreturn]] void InvalidValue() const;

    const QString &FName;
    TMethodParamType FType;
    QStringView FNative;
};
