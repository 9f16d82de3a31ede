/*
 * Parses a parameter's native text back into a typed value. Each reader first calls checkGet, so
 * asking for a type other than the declared one throws, and then parses; text that does not fit
 * throws through invalidValue with the text, the name and the type. Dates and times are read as
 * three decimal fields split at '-' or ':', and a stamp as a date, a blank and a time.
 */
#include "protocol/NativeValue.h"

#include "core/TextRoutines.h"
#include "protocol/Base64.h"

namespace {

// The first three fields of text split at delimiter, each a decimal number; what follows
// a third delimiter is ignored. False when there are fewer fields or one is no number.
bool parseFields(QStringView text, QChar delimiter, int (&fields)[3]) {
    QStringView rest = text;
    // Each field ends at the next delimiter or at the end of the text: 1:2:3:4 gives 1, 2 and 3,
    // and the :4 is left over.
    for (int &field : fields) {
        const qsizetype at = rest.indexOf(delimiter);
        if (!parseDecimal(at < 0 ? rest : rest.left(at), field))
            return false;
        rest = at < 0 ? QStringView() : rest.mid(at + 1);
    }
    return true;
}

bool parseDate(QStringView text, QDate &date) {
    int f[3];
    // The fields are checked before a QDate is built, so values such as month 2, day 30 make the
    // parse fail instead of yielding an invalid date.
    if (!parseFields(text, QLatin1Char('-'), f) || !QDate::isValid(f[0], f[1], f[2]))
        return false;
    date = QDate(f[0], f[1], f[2]);
    return true;
}

bool parseTime(QStringView text, QTime &time) {
    int f[3];
    if (!parseFields(text, QLatin1Char(':'), f) || !QTime::isValid(f[0], f[1], f[2]))
        return false;
    time = QTime(f[0], f[1], f[2]);
    return true;
}

} // namespace

QString NativeValue::asString() const {
    checkGet(mptString);
    // String and text are returned as stored, with no parsing.
    return m_native.toString();
}

int NativeValue::asInt() const {
    checkGet(mptInt);
    int value = 0;
    if (!parseDecimal(m_native, value))
        invalidValue();
    return value;
}

double NativeValue::asFloat() const {
    checkGet(mptFloat);
    bool ok = false;
    // QString::toDouble always reads the C locale's form, whatever the user's locale.
    const double value = m_native.toDouble(&ok);
    if (!ok)
        invalidValue();
    return value;
}

bool NativeValue::asBool() const {
    checkGet(mptBool);
    // Only the exact texts 1 and 0 are read; true, yes or 01 are invalid.
    if (m_native == QLatin1String("1"))
        return true;
    if (m_native == QLatin1String("0"))
        return false;
    invalidValue();
}

QDate NativeValue::asDate() const {
    checkGet(mptDate);
    QDate date;
    if (!parseDate(m_native, date))
        invalidValue();
    return date;
}

QTime NativeValue::asTime() const {
    checkGet(mptTime);
    QTime time;
    if (!parseTime(m_native, time))
        invalidValue();
    return time;
}

QDateTime NativeValue::asStamp() const {
    checkGet(mptStamp);
    // Split at the first blank, the date before it and the time after it, as setStamp writes them.
    const qsizetype blank = m_native.indexOf(QLatin1Char(' '));
    QDate date;
    QTime time;
    if (blank < 0 || !parseDate(m_native.left(blank), date) ||
        !parseTime(m_native.mid(blank + 1), time))
        invalidValue();
    // Built without a time zone, so the stamp is read as local time.
    return QDateTime(date, time);
}

QString NativeValue::asText() const {
    checkGet(mptText);
    return m_native.toString();
}

QByteArray NativeValue::asBlob() const {
    checkGet(mptBlob);
    // The blob text goes to decodeBase64Lenient; unlike the other readers, this one never calls
    // invalidValue.
    return decodeBase64Lenient(m_native.toString());
}

void NativeValue::checkGet(ParamType type) const {
    if (type != m_type)
        throw MethodParamError(
            QStringLiteral("Cannot get '%1' value from parameter '%2' of type '%3'")
                .arg(typeName(type), m_name, typeName(m_type)));
}

void NativeValue::invalidValue() const {
    // Declared noreturn, so readers such as asBool need no return statement after calling it.
    throw MethodParamError(
        QStringLiteral("Invalid parameter value '%1' from parameter '%2' of type '%3'")
            .arg(m_native.toString(), m_name, typeName(m_type)));
}
