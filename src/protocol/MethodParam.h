#pragma once

#include "core/Exceptions.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <memory>

// The protocol's parameter types, in the order the documents know them.
enum TMethodParamType {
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

// The name a document uses for AType ("STRING", "INT", ...; empty for mptNone).
QString TypeName(TMethodParamType AType);
// The type whose name equals AName exactly (case matters); mptNone when none does.
TMethodParamType TypeFromName(const QString &AName);

// How a CDATA section holding a value is closed. Requests go out in the form the school's
// server expects, with a double quote before "]]>" that its reader drops again; responses
// are standard XML, so a value is read back exactly as it was stored.
enum class TSectionStyle {
    Quoted,
    Standard,
};

// A type mismatch or a native form that cannot be read as the parameter's type.
class EMethodParamException : public Exception {
public:
    using Exception::Exception;
};

// A named, typed protocol value, kept as text in its native form.
class TMethodParam {
public:
    TMethodParam(const QString &AName, TMethodParamType AType);
    TMethodParam(const TMethodParam &) = delete;
    TMethodParam &operator=(const TMethodParam &) = delete;

    const QString &GetName() const { return FName; }
    TMethodParamType GetType() const { return FType; }

    // True while nothing (neither a value nor null) was ever set.
    bool IsEmpty() const { return FIsEmpty; }
    bool IsNull() const { return FIsNull; }
    void SetNull();

    // Same name and type, no value: empty and not null.
    std::unique_ptr<TMethodParam> Duplicate() const;

    // The native form, stored and returned without any check.
    void SetNative(const QString &AValue);
    const QString &AsNative() const { return FValue; }

    // The declaration element (AIsValue false) or the value element.
    QString AsXML(bool AIsValue, TSectionStyle AStyle = TSectionStyle::Quoted) const;
    // The native form as a document carries it, in a CDATA section where needed.
    QString GetSaveValue(TSectionStyle AStyle = TSectionStyle::Quoted) const;

    void SetString(const QString &AValue);
    QString AsString() const;
    void SetInt(int AValue);
    int AsInt() const;
    void SetFloat(double AValue);
    double AsFloat() const;
    void SetBool(bool AValue);
    bool AsBool() const;
    // A date must be valid: a missing date is sent with SetNull.
    void SetDate(const QDate &ADate);
    QDate AsDate() const;
    // Milliseconds are dropped; a null time is midnight.
    void SetTime(const QTime &ATime);
    QTime AsTime() const;
    // The date part must be valid; milliseconds are dropped. Read back as local time.
    void SetStamp(const QDateTime &AStamp);
    QDateTime AsStamp() const;
    void SetText(const QString &AValue);
    QString AsText() const;
    void SetBlob(const QByteArray &AValue);
    QByteArray AsBlob() const;

private:
    void CheckSet(TMethodParamType AType) const;
    void StoreValue(const QString &AValue);

    QString FName;
    TMethodParamType FType;
    QString FValue;
    bool FIsEmpty = true;
    bool FIsNull = false;
};
