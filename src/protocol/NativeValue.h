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
class NativeValue {
public:
    NativeValue(const QString &name, ParamType type, QStringView native)
        : m_name(name), m_type(type), m_native(native) {}

    QString asString() const;
    int asInt() const;
    double asFloat() const;
    bool asBool() const;
    QDate asDate() const;
    QTime asTime() const;
    QDateTime asStamp() const;
    QString asText() const;
    QByteArray asBlob() const;

private:
    void checkGet(ParamType type) const;
    [[noreturn]] void invalidValue() const;

    const QString &m_name;
    ParamType m_type;
    QStringView m_native;
};
