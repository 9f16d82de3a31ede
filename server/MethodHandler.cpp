/*
 * Helpers shared by method handlers: the caller check, required and text reads, and copying store
 * rows into response parameters by matching each parameter's name to a result column.
 */
#include "MethodHandler.h"

#include "SchoolStore.h"
#include "SessionTable.h"

#include <QSqlRecord>

const Session &requireCaller(const CallContext &context) {
    if (!context.caller)
        throw MethodError(201, QStringLiteral("The method needs the caller's session"));
    return *context.caller;
}

int requiredInt(const DataHolder &holder, const QString &name) {
    const std::optional<int> value = readOptionalInt(holder, name);
    if (!value)
        throw MethodError(403, QStringLiteral("Parameter '%1' is required").arg(name));
    return *value;
}

QString textValue(const DataHolder &holder, const QString &name) {
    // Parameters of type mptText are read with readText; every other type is read with readString.
    return holder.param(name).type() == mptText ? readText(holder, name) : readString(holder, name);
}

void fillFromRow(DataHolder &holder, const StoreQuery &query) {
    const QSqlRecord record = query.record();
    for (const auto &param : holder.paramList()) {
        // Columns are found by name, so queries alias them to the parameter names (AS NAZEV). A
        // parameter with no column fails the call with 201.
        const int column = record.indexOf(param->name());
        if (column < 0)
            throw MethodError(201,
                              QStringLiteral("No value for parameter '%1'").arg(param->name()));
        setValue(*param, query.value(column));
    }
}

void fillDataSet(DataSet &dataSet, StoreQuery &query) {
    while (query.next())
        fillFromRow(dataSet.addRow(), query);
}
