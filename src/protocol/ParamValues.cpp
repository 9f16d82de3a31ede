#include "protocol/ParamValues.h"

#include "protocol/DataRow.h"
#include "protocol/NativeValue.h"

namespace {

// The value of the parameter AName when it holds one; nothing when it is null or was never
// set.
std::optional<TNativeValue> Valued(const TDataHolder &AHolder, const QString &AName) {
    const TMethodParam &param = AHolder.GetParam(AName);
    if (param.IsNull() || param.IsEmpty())
        return std::nullopt;
    return TNativeValue(param.GetName(), param.GetType(), param.AsNative());
}

std::optional<TNativeValue> Valued(TDataRow &ARow, const QString &AName) {
    return ARow.Valued(AName);
}

template <typename TSource> QString StringOf(TSource &ASource, const QString &AName) {
    const auto value = Valued(ASource, AName);
    return value ? value->AsString() : QString();
}

template <typename TSource> QString TextOf(TSource &ASource, const QString &AName) {
    const auto value = Valued(ASource, AName);
    return value ? value->AsText() : QString();
}

template <typename TSource> double FloatOf(TSource &ASource, const QString &AName) {
    const auto value = Valued(ASource, AName);
    return value ? value->AsFloat() : 0.0;
}

template <typename TSource> bool BoolOf(TSource &ASource, const QString &AName, bool ADefault) {
    const auto value = Valued(ASource, AName);
    return value ? value->AsBool() : ADefault;
}

template <typename TSource> QDateTime StampOf(TSource &ASource, const QString &AName) {
    const auto value = Valued(ASource, AName);
    return value ? value->AsStamp() : QDateTime();
}

template <typename TSource>
std::optional<int> OptionalIntOf(TSource &ASource, const QString &AName) {
    const auto value = Valued(ASource, AName);
    return value ? std::optional<int>(value->AsInt()) : std::nullopt;
}

template <typename TSource>
std::optional<QDate> OptionalDateOf(TSource &ASource, const QString &AName) {
    const auto value = Valued(ASource, AName);
    return value ? std::optional<QDate>(value->AsDate()) : std::nullopt;
}

template <typename TSource>
std::optional<QTime> OptionalTimeOf(TSource &ASource, const QString &AName) {
    const auto value = Valued(ASource, AName);
    return value ? std::optional<QTime>(value->AsTime()) : std::nullopt;
}

} // namespace

QString ReadString(const TDataHolder &AHolder, const QString &AName) {
    return StringOf(AHolder, AName);
}

QString ReadText(const TDataHolder &AHolder, const QString &AName) {
    return TextOf(AHolder, AName);
}

int ReadInt(const TDataHolder &AHolder, const QString &AName) {
    return OptionalIntOf(AHolder, AName).value_or(0);
}

double ReadFloat(const TDataHolder &AHolder, const QString &AName) {
    return FloatOf(AHolder, AName);
}

bool ReadBool(const TDataHolder &AHolder, const QString &AName, bool ADefault) {
    return BoolOf(AHolder, AName, ADefault);
}

QDate ReadDate(const TDataHolder &AHolder, const QString &AName) {
    return OptionalDateOf(AHolder, AName).value_or(QDate());
}

QTime ReadTime(const TDataHolder &AHolder, const QString &AName) {
    return OptionalTimeOf(AHolder, AName).value_or(QTime());
}

QDateTime ReadStamp(const TDataHolder &AHolder, const QString &AName) {
    return StampOf(AHolder, AName);
}

std::optional<int> ReadOptionalInt(const TDataHolder &AHolder, const QString &AName) {
    return OptionalIntOf(AHolder, AName);
}

std::optional<QDate> ReadOptionalDate(const TDataHolder &AHolder, const QString &AName) {
    return OptionalDateOf(AHolder, AName);
}

std::optional<QTime> ReadOptionalTime(const TDataHolder &AHolder, const QString &AName) {
    return OptionalTimeOf(AHolder, AName);
}

QString ReadString(TDataRow &ARow, const QString &AName) {
    return StringOf(ARow, AName);
}

QString ReadText(TDataRow &ARow, const QString &AName) {
    return TextOf(ARow, AName);
}

int ReadInt(TDataRow &ARow, const QString &AName) {
    return OptionalIntOf(ARow, AName).value_or(0);
}

double ReadFloat(TDataRow &ARow, const QString &AName) {
    return FloatOf(ARow, AName);
}

bool ReadBool(TDataRow &ARow, const QString &AName, bool ADefault) {
    return BoolOf(ARow, AName, ADefault);
}

QDate ReadDate(TDataRow &ARow, const QString &AName) {
    return OptionalDateOf(ARow, AName).value_or(QDate());
}

QTime ReadTime(TDataRow &ARow, const QString &AName) {
    return OptionalTimeOf(ARow, AName).value_or(QTime());
}

QDateTime ReadStamp(TDataRow &ARow, const QString &AName) {
    return StampOf(ARow, AName);
}

std::optional<int> ReadOptionalInt(TDataRow &ARow, const QString &AName) {
    return OptionalIntOf(ARow, AName);
}

std::optional<QDate> ReadOptionalDate(TDataRow &ARow, const QString &AName) {
    return OptionalDateOf(ARow, AName);
}

std::optional<QTime> ReadOptionalTime(TDataRow &ARow, const QString &AName) {
    return OptionalTimeOf(ARow, AName);
}

void SetOptionalKey(TMethodParam &AParam, int AKey) {
    if (AKey == 0)
        AParam.SetNull();
    else
        AParam.SetInt(AKey);
}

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
    case mptNone:
        throw EMethodParamException(
            QStringLiteral("Parameter '%1' has no type").arg(AParam.GetName()));
    }
}
