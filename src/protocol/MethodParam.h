#pragma once

#include "core/Exceptions.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <memory>

// The protocol's parameter types, in the order the documents know them.
enum ParamType {
    mptNone,
    mptString,
    mptInt,
    mptFloat,
    mptBool,
    mptDate,
    mptTime,
    mptStamp,
    mptText,
    mptBlob,
};

// The name a document uses for type ("STRING", "INT", ...; empty for mptNone).
QString typeName(ParamType type);
// The type whose name equals name exactly (case matters); mptNone when none does.
ParamType typeFromName(const QString &name);

// How a CDATA section holding a value is closed. Requests go out in the form the school's
// server expects, with a double quote before "]]>" that its reader drops again; responses
// are standard XML, so a value is read back exactly as it was stored.
enum class SectionStyle {
    Quoted,
    Standard,
};

// A type mismatch or a native form that cannot be read as the parameter's type.
class MethodParamError : public Exception {
public:
    using Exception::Exception;
};

// A named, typed protocol value, kept as text in its native form.
class MethodParam {
public:
    MethodParam(const QString &name, ParamType type);
    MethodParam(const MethodParam &) = delete;
    MethodParam &operator=(const MethodParam &) = delete;

    const QString &name() const { return m_name; }
    ParamType type() const { return m_type; }

    // True while nothing (neither a value nor null) was ever set.
    bool isEmpty() const { return m_isEmpty; }
    bool isNull() const { return m_isNull; }
    void setNull();

    // Same name and type, no value: empty and not null.
    std::unique_ptr<MethodParam> duplicate() const;

    // The native form, stored and returned without any check.
    void setNative(const QString &value);
    const QString &asNative() const { return m_value; }

    // The declaration element (isValue false) or the value element.
    QString asXML(bool isValue, SectionStyle style = SectionStyle::Quoted) const;
    // The native form as a document carries it, in a CDATA section where needed.
    QString saveValue(SectionStyle style = SectionStyle::Quoted) const;

    void setString(const QString &value);
    QString asString() const;
    void setInt(int value);
    int asInt() const;
    void setFloat(double value);
    double asFloat() const;
    void setBool(bool value);
    bool asBool() const;
    // A date must be valid: a missing date is sent with setNull.
    void setDate(const QDate &date);
    QDate asDate() const;
    // Milliseconds are dropped; a null time is midnight.
    void setTime(const QTime &time);
    QTime asTime() const;
    // The date part must be valid; milliseconds are dropped. Read back as local time.
    void setStamp(const QDateTime &stamp);
    QDateTime asStamp() const;
    void setText(const QString &value);
    QString asText() const;
    void setBlob(const QByteArray &value);
    QByteArray asBlob() const;

private:
    void checkSet(ParamType type) const;
    void storeValue(const QString &value);

    QString m_name;
    ParamType m_type;
    QString m_value;
    bool m_isEmpty = true;
    bool m_isNull = false;
};
