#include "MethodHandler.h"

#include "SchoolStore.h"
#include "SessionTable.h"

#include <QSqlRecord>

const Session &RequireCaller(const CallContext &AContext) {
    if (!AContext.Caller)
        throw EMethodError(201, QStringLiteral("The method needs the caller's session"));
    return *AContext.Caller;
}

int RequiredInt(const TDataHolder &AHolder, const QString &AName) {
    const std::optional<int> value = ReadOptionalInt(AHolder, AName);
    if (!value)
        throw EMethodError(403, QStringLiteral("Parameter '%1' is required").arg(AName));
    return *value;
}

QString TextValue(const TDataHolder &AHolder, const QString &AName) {
    return AHolder.GetParam(AName).GetType() == mptText ? ReadText(AHolder, AName)
                                                        : ReadString(AHolder, AName);
}

void FillFromRow(TDataHolder &AHolder, const StoreQuery &AQuery) {
    const QSqlRecord record = AQuery.record();
    for (const auto &param : AHolder.GetParamList()) {
        const int column = record.indexOf(param->GetName());
        if (column < 0)
            throw EMethodError(201,
                               QStringLiteral("No value for parameter '%1'").arg(param->GetName()));
        SetValue(*param, AQuery.value(column));
    }
}

void FillDataSet(TDataSet &ADataSet, StoreQuery &AQuery) {
    while (AQuery.next())
        FillFromRow(ADataSet.AddRow(), AQuery);
}
