/*
 * Null-safe reads and writes of parameter values, shared by holders and dataset rows. The two
 * valued overloads turn either source into an optional NativeValue, so one template per result
 * type serves both; the public reads only choose a template and, for int, date and time, collapse
 * nothing into a default with value_or. The writes map "no value" (key 0, empty text, invalid
 * date, null QVariant) to setNull and otherwise call the setter that matches the parameter's type.
 */
#include "protocol/ParamValues.h"

#include "protocol/DataRow.h"
#include "protocol/NativeValue.h"

namespace {

// The value of the parameter name when it holds one; nothing when it is null or was never
// set.
std::optional<NativeValue> valued(const DataHolder &holder, const QString &name) {
    // holder.param fails for a name the holder does not have, as DataHolder does; a parameter that
    // is null or never set yields nothing, so asNative is reached only for a parameter that holds
    // a value.
    const MethodParam &param = holder.param(name);
    if (param.isNull() || param.isEmpty())
        return std::nullopt;
    return NativeValue(param.name(), param.type(), param.asNative());
}

// The row decides for its current row whether a column holds a value; this overload exists so that
// the templates below resolve valued by overload for either source.
std::optional<NativeValue> valued(DataRow &row, const QString &name) {
    return row.valued(name);
}

// Each template maps nothing to its type's empty value: an empty QString here, 0.0 for a float, an
// invalid QDateTime for a stamp.
template <typename TSource> QString stringOf(TSource &source, const QString &name) {
    const auto value = valued(source, name);
    return value ? value->asString() : QString();
}

template <typename TSource> QString textOf(TSource &source, const QString &name) {
    const auto value = valued(source, name);
    return value ? value->asText() : QString();
}

template <typename TSource> double floatOf(TSource &source, const QString &name) {
    const auto value = valued(source, name);
    return value ? value->asFloat() : 0.0;
}

// defaultValue is returned only for nothing; a parameter that holds false reads false even when
// defaultValue is true.
template <typename TSource> bool boolOf(TSource &source, const QString &name, bool defaultValue) {
    const auto value = valued(source, name);
    return value ? value->asBool() : defaultValue;
}

template <typename TSource> QDateTime stampOf(TSource &source, const QString &name) {
    const auto value = valued(source, name);
    return value ? value->asStamp() : QDateTime();
}

// The optional forms keep nothing apart from a stored value; readInt, readDate and readTime
// collapse it with value_or, so a null and a stored 0 both read as 0.
template <typename TSource> std::optional<int> optionalIntOf(TSource &source, const QString &name) {
    const auto value = valued(source, name);
    return value ? std::optional<int>(value->asInt()) : std::nullopt;
}

template <typename TSource>
std::optional<QDate> optionalDateOf(TSource &source, const QString &name) {
    const auto value = valued(source, name);
    return value ? std::optional<QDate>(value->asDate()) : std::nullopt;
}

template <typename TSource>
std::optional<QTime> optionalTimeOf(TSource &source, const QString &name) {
    const auto value = valued(source, name);
    return value ? std::optional<QTime>(value->asTime()) : std::nullopt;
}

} // namespace

QString readString(const DataHolder &holder, const QString &name) {
    return stringOf(holder, name);
}

QString readText(const DataHolder &holder, const QString &name) {
    return textOf(holder, name);
}

int readInt(const DataHolder &holder, const QString &name) {
    return optionalIntOf(holder, name).value_or(0);
}

double readFloat(const DataHolder &holder, const QString &name) {
    return floatOf(holder, name);
}

bool readBool(const DataHolder &holder, const QString &name, bool defaultValue) {
    return boolOf(holder, name, defaultValue);
}

QDate readDate(const DataHolder &holder, const QString &name) {
    return optionalDateOf(holder, name).value_or(QDate());
}

QTime readTime(const DataHolder &holder, const QString &name) {
    return optionalTimeOf(holder, name).value_or(QTime());
}

QDateTime readStamp(const DataHolder &holder, const QString &name) {
    return stampOf(holder, name);
}

std::optional<int> readOptionalInt(const DataHolder &holder, const QString &name) {
    return optionalIntOf(holder, name);
}

std::optional<QDate> readOptionalDate(const DataHolder &holder, const QString &name) {
    return optionalDateOf(holder, name);
}

std::optional<QTime> readOptionalTime(const DataHolder &holder, const QString &name) {
    return optionalTimeOf(holder, name);
}

QString readString(DataRow &row, const QString &name) {
    return stringOf(row, name);
}

QString readText(DataRow &row, const QString &name) {
    return textOf(row, name);
}

int readInt(DataRow &row, const QString &name) {
    return optionalIntOf(row, name).value_or(0);
}

double readFloat(DataRow &row, const QString &name) {
    return floatOf(row, name);
}

bool readBool(DataRow &row, const QString &name, bool defaultValue) {
    return boolOf(row, name, defaultValue);
}

QDate readDate(DataRow &row, const QString &name) {
    return optionalDateOf(row, name).value_or(QDate());
}

QTime readTime(DataRow &row, const QString &name) {
    return optionalTimeOf(row, name).value_or(QTime());
}

QDateTime readStamp(DataRow &row, const QString &name) {
    return stampOf(row, name);
}

std::optional<int> readOptionalInt(DataRow &row, const QString &name) {
    return optionalIntOf(row, name);
}

std::optional<QDate> readOptionalDate(DataRow &row, const QString &name) {
    return optionalDateOf(row, name);
}

std::optional<QTime> readOptionalTime(DataRow &row, const QString &name) {
    return optionalTimeOf(row, name);
}

// Only 0 goes out as null; any other key, a negative one included, is sent as an integer, so
// setOptionalKey(p, 7) sets 7 and setOptionalKey(p, 0) nulls p.
void setOptionalKey(MethodParam &param, int key) {
    if (key == 0)
        param.setNull();
    else
        param.setInt(key);
}

// Only an empty string goes out as null; a string of blanks is not empty and is sent.
void setOptionalString(MethodParam &param, const QString &value) {
    if (value.isEmpty())
        param.setNull();
    else
        param.setString(value);
}

void setOptionalText(MethodParam &param, const QString &value) {
    if (value.isEmpty())
        param.setNull();
    else
        param.setText(value);
}

// An invalid QDate, a default-constructed one included, goes out as null.
void setOptionalDate(MethodParam &param, const QDate &value) {
    if (value.isValid())
        param.setDate(value);
    else
        param.setNull();
}

// The conversion follows the parameter's declared type, not the QVariant's own type, so the text
// "12" sent to an int parameter becomes 12.
void setValue(MethodParam &param, const QVariant &value) {
    if (value.isNull()) {
        param.setNull();
        return;
    }
    switch (param.type()) {
    case mptString:
        param.setString(value.toString());
        break;
    case mptText:
        param.setText(value.toString());
        break;
    case mptInt:
        param.setInt(value.toInt());
        break;
    case mptFloat:
        param.setFloat(value.toDouble());
        break;
    case mptBool:
        param.setBool(value.toBool());
        break;
    case mptDate:
        // A QDate is used as it is; any other value is turned into text and parsed as an ISO date,
        // and text that does not parse gives an invalid date, which setOptionalDate sends as null.
        setOptionalDate(param, value.typeId() == QMetaType::QDate
                                   ? value.toDate()
                                   : QDate::fromString(value.toString(), Qt::ISODate));
        break;
    case mptTime:
        param.setTime(value.toTime());
        break;
    case mptStamp:
        param.setStamp(value.toDateTime());
        break;
    case mptBlob:
        param.setBlob(value.toByteArray());
        break;
    // A parameter without a type cannot take any value, so the write fails with MethodParamError
    // naming it.
    case mptNone:
        throw MethodParamError(QStringLiteral("Parameter '%1' has no type").arg(param.name()));
    }
}
