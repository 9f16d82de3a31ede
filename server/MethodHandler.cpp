#include "MethodHandler.h"

#include "SchoolStore.h"
#include "SessionTable.h"

#include <QSqlRecord>

const Session &RequireCaller(const CallContext &AContext) {
    if (!AContext.Caller)
        throw EMethodError(201, QStringLiteral("The method needs the caller's session"));
    return *AContext.Caller;
}

std::optional<int> OptionalInt(const TDataHolder &AHolder, const QString &AName) {
    const TMethodParam &param = AHolder.GetParam(AName);
    if (param.IsNull() || param.IsEmpty())
        return std::nullopt;
    return param.AsInt();
}

int RequiredInt(const TDataHolder &AHolder, const QString &AName) {
    const std::optional<int> value = OptionalInt(AHolder, AName);
    if (!value)
        throw EMethodError(403, QStringLiteral("Parameter '%1' is required").arg(AName));
    return *value;
}

QString TextValue(const TDataHolder &AHolder, const QString &AName) {
    const TMethodParam &param = AHolder.GetParam(AName);
    if (param.IsNull() || param.IsEmpty())
        return QString();
    return param.GetType() == mptText ? param.AsText() : param.AsString();
}

bool BoolValue(const TDataHolder &AHolder, const QString &AName, bool ADefault) {
    const TMethodParam &param = AHolder.GetParam(AName);
    if (param.IsNull() || param.IsEmpty())
        return ADefault;
    return param.AsBool();
}

std::optional<QDate> OptionalDate(const TDataHolder &AHolder, const QString &AName) {
    const TMethodParam &param = AHolder.GetParam(AName);
    if (param.IsNull() || param.IsEmpty())
        return std::nullopt;
    return param.AsDate();
}

std::optional<QTime> OptionalTime(const TDataHolder &AHolder, const QString &AName) {
    const TMethodParam &param = AHolder.GetParam(AName);
    if (param.IsNull() || param.IsEmpty())
        return std::nullopt;
    return param.AsTime();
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
        AParam.SetBool(AValue.toInt() != 0);
        break;
    case mptDate: {
        const QDate date =
            AValue.typeId() == QMetaType::QDate ? AValue.toDate() : DateFromStore(AValue);
        if (date.isValid())
            AParam.SetDate(date);
        else
            AParam.SetNull();
        break;
    }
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
        throw EMethodError(201, QStringLiteral("Parameter '%1' has no type").arg(AParam.GetName()));
    }
}

void FillFromRow(TDataHolder &AHolder, const QSqlQuery &AQuery) {
    const QSqlRecord record = AQuery.record();
    for (const auto &param : AHolder.GetParamList()) {
        const int column = record.indexOf(param->GetName());
        if (column < 0)
            throw EMethodError(201,
                               QStringLiteral("No value for parameter '%1'").arg(param->GetName()));
        SetValue(*param, AQuery.value(column));
    }
}

void FillDataSet(TDataSet &ADataSet, QSqlQuery &AQuery) {
    while (AQuery.next())
        FillFromRow(ADataSet.AddRow(), AQuery);
}
