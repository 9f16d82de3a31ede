/*
 * Reads named values from a TDataHolder and writes values into a TMethodParam, mapping null and
 * never-set parameters to defaults on the way in and empty or zero values to null on the way out.
 * Every reader goes through Valued, so an absent value yields an empty string, 0, 0.0, the
 * caller's bool default, an invalid date, time or stamp, or an empty optional. SetValue picks the
 * setter from the parameter's declared type and converts the QVariant to it.
 */
#include "protocol/MParamValues.h"

namespace {

// The parameter AName when it holds a value; null when it is null or was never set.
const TMethodParam *Valued(const TDataHolder &AHolder, const QString &AName) {
    const TMethodParam &param = AHolder.GetParam(AName);
    return param.IsNull() || param.IsEmpty() ? nullptr : &param;
}

} // namespace

QString ReadString(const TDataHolder &AHolder, const QString &AName) {
    const TMethodParam *param = Valued(AHolder, AName);
    return param != nullptr ? param->AsString() : QString();
}

QString ReadText(const TDataHolder &AHolder, const QString &AName) {
    const TMethodParam *param = Valued(AHolder, AName);
    return param != nullptr ? param->AsText() : QString();
}

int ReadInt(const TDataHolder &AHolder, const QString &AName) {
    // Built on the optional reader, so an absent value and a stored 0 both give 0; callers that
    // must tell the two apart use ReadOptionalInt.
    return ReadOptionalInt(AHolder, AName).value_or(0);
}

double ReadFloat(const TDataHolder &AHolder, const QString &AName) {
    const TMethodParam *param = Valued(AHolder, AName);
    return param != nullptr ? param->AsFloat() : 0.0;
}

bool ReadBool(const TDataHolder &AHolder, const QString &AName, bool ADefault) {
    const TMethodParam *param = Valued(AHolder, AName);
    // ADefault applies only when the value is absent; a stored false comes back as false.
    return param != nullptr ? param->AsBool() : ADefault;
}

QDate ReadDate(const TDataHolder &AHolder, const QString &AName) {
    // An absent date gives a default QDate, which is invalid, so SetOptionalDate would write it
    // back as null.
    return ReadOptionalDate(AHolder, AName).value_or(QDate());
}

QTime ReadTime(const TDataHolder &AHolder, const QString &AName) {
    return ReadOptionalTime(AHolder, AName).value_or(QTime());
}

QDateTime ReadStamp(const TDataHolder &AHolder, const QString &AName) {
    const TMethodParam *param = Valued(AHolder, AName);
    return param != nullptr ? param->AsStamp() : QDateTime();
}

std::optional<int> ReadOptionalInt(const TDataHolder &AHolder, const QString &AName) {
    const TMethodParam *param = Valued(AHolder, AName);
    return param != nullptr ? std::optional<int>(param->AsInt()) : std::nullopt;
}

std::optional<QDate> ReadOptionalDate(const TDataHolder &AHolder, const QString &AName) {
    const TMethodParam *param = Valued(AHolder, AName);
    return param != nullptr ? std::optional<QDate>(param->AsDate()) : std::nullopt;
}

std::optional<QTime> ReadOptionalTime(const TDataHolder &AHolder, const QString &AName) {
    const TMethodParam *param = Valued(AHolder, AName);
    return param != nullptr ? std::optional<QTime>(param->AsTime()) : std::nullopt;
}

// 0 is written as null, the reverse of ReadInt, which reads a null back as 0, so a key survives a
// read followed by a write unchanged.
void SetOptionalKey(TMethodParam &AParam, int AKey) {
    if (AKey == 0)
        AParam.SetNull();
    else
        AParam.SetInt(AKey);
}

// An empty string is written as null, matching ReadString, which returns an empty string for null.
void SetOptionalString(TMethodParam &AParam, const QString &AValue) {
    if (AValue.isEmpty())
        AParam.SetNull();
    else
        AParam.SetString(AValue);
}

void SetOptionalText(TMethodParam &AParam, const QString &AValue) {
    if (AValue.isEmpty())
        AParam.SetNull();
    else
        AParam.SetText(AValue);
}

void SetOptionalDate(TMethodParam &AParam, const QDate &AValue) {
    if (AValue.isValid())
        AParam.SetDate(AValue);
    else
        AParam.SetNull();
}

void SetValue(TMethodParam &AParam, const QVariant &AValue) {
    // A null variant clears the parameter before the type is looked at, so even an untyped
    // parameter accepts null.
    if (AValue.isNull()) {
        AParam.SetNull();
        return;
    }
    switch (AParam.GetType()) {
    case mptString:
        AParam.SetString(AValue.toString());
        break;
    case mptText:
        AParam.SetText(AValue.toString());
        break;
    case mptInt:
        AParam.SetInt(AValue.toInt());
        break;
    case mptFloat:
        AParam.SetFloat(AValue.toDouble());
        break;
    case mptBool:
        AParam.SetBool(AValue.toBool());
        break;
    // A date may arrive as a QDate or as ISO year-month-day text; text that is no ISO date gives
    // an invalid QDate, which SetOptionalDate turns into null.
    case mptDate:
        SetOptionalDate(AParam, AValue.typeId() == QMetaType::QDate
                                    ? AValue.toDate()
                                    : QDate::fromString(AValue.toString(), Qt::ISODate));
        break;
    case mptTime:
        AParam.SetTime(AValue.toTime());
        break;
    case mptStamp:
        AParam.SetStamp(AValue.toDateTime());
        break;
    case mptBlob:
        AParam.SetBlob(AValue.toByteArray());
        break;
    // An untyped parameter can take only null, so any other value is refused with
    // EMethodParamException naming the parameter.
    case mptNone:
        throw EMethodParamException(
            QStringLiteral("Parameter '%1' has no type").arg(AParam.GetName()));
    }
}
