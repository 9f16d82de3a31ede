/*
 * Stores each parameter value as text in the protocol's native form and renders it into documents.
 * Typed setters check the declared type, then convert to the native form (decimal integers,
 * FloatForm floats, "1" or "0" for booleans, padded dates and times, Base64 lines for blobs), and
 * storeValue clears the null and empty flags. Typed getters read back through a NativeValue over
 * the stored text, which checks the type and parses. asXML and saveValue write declarations, null
 * markers or values, wrapping text that could break the markup in a CDATA section.
 */
#include "protocol/MethodParam.h"

#include "protocol/Base64.h"
#include "protocol/NativeValue.h"
#include "protocol/XmlText.h"

#include <cmath>

namespace {
// Indexed by ParamType, so the order must match the enum; index 0 is the empty name of mptNone.
const char *const TypeNames[] = {"",     "STRING", "INT",   "FLOAT", "BOOL",
                                 "DATE", "TIME",   "STAMP", "TEXT",  "BLOB"};

constexpr int SignificantDigits = 15;
// Fixed notation is used for decimal exponents in [MinFixedExponent, SignificantDigits).
constexpr int MinFixedExponent = -5;

bool containsMarkup(const QString &value) {
    return value.contains(QLatin1Char('<')) || value.contains(QLatin1Char('>')) ||
           value.contains(QLatin1Char('&'));
}

QString cDataSection(QString value, SectionStyle style) {
    // A value must never close its section early, so every "]]>" in it is broken up. In the
    // quoted form a value's own quote-and-"]]>" is first replaced as a whole, quote included,
    // which is the form the school's server has always received.
    if (style == SectionStyle::Quoted)
        value.replace(QStringLiteral("\"]]>"), QStringLiteral("]] >"), Qt::CaseInsensitive);
    // Example: the quoted style first turns a"]]>b into a]] >b; any bare ]]> left is then split
    // the same way, so the only ]]> in the result is the closing one.
    value.replace(QStringLiteral("]]>"), QStringLiteral("]] >"));
    const QString close =
        style == SectionStyle::Quoted ? QStringLiteral("\"]]>") : QStringLiteral("]]>");
    return QStringLiteral("<![CDATA[") + value + close;
}

QString pad2(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The year is not padded while month and day get two digits: year 5, month 1, day 2 gives 5-01-02.
QString DateForm(const QDate &date) {
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(pad2(date.month()), pad2(date.day()));
}

QString TimeForm(const QTime &time) {
    // An invalid time, including the null QTime, is written as midnight; milliseconds are never
    // written.
    if (!time.isValid())
        return QStringLiteral("00:00:00");
    return QStringLiteral("%1:%2:%3")
        .arg(pad2(time.hour()), pad2(time.minute()), pad2(time.second()));
}

// The shortest general form with up to 15 significant digits, "." as decimal point and
// "E" before the exponent where fixed notation would need more digits or leading zeros.
QString FloatForm(double value) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0");
    // "-d.dddddddddddddde+XX": the rounded digits and the decimal exponent.
    const QString sci = QString::number(value, 'e', SignificantDigits - 1);
    const bool negative = sci.startsWith(QLatin1Char('-'));
    const qsizetype ePos = sci.indexOf(QLatin1Char('e'));
    // The digits between the sign and the 'e', without the point: for -2.5, sci is
    // -2.50000000000000e+00, giving 250000000000000 and exponent 0.
    QString digits = sci.mid(negative ? 1 : 0, ePos - (negative ? 1 : 0));
    digits.remove(QLatin1Char('.'));
    const int exponent = sci.mid(ePos + 1).toInt();
    // Trailing zeros are dropped while at least one digit remains: 250000000000000 becomes 25.
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);

    QString result;
    // Fixed notation: 0.00012 has digits 12 and exponent -4, giving 0. then three zeros then 12;
    // 100 has digits 1 and exponent 2, padded to 100; 1234.5 has digits 12345 and exponent 3,
    // split into 1234.5.
    if (exponent >= MinFixedExponent && exponent < SignificantDigits) {
        if (exponent < 0) {
            result = QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
        } else if (digits.size() <= exponent + 1) {
            result = digits + QString(exponent + 1 - digits.size(), QLatin1Char('0'));
        } else {
            result = digits.left(exponent + 1) + QLatin1Char('.') + digits.mid(exponent + 1);
        }
    } else {
        // Otherwise one digit before the point and the exponent after E: 1e20 gives 1E20 and
        // 1.5e-7 gives 1.5E-7.
        result = digits.left(1);
        if (digits.size() > 1)
            result += QLatin1Char('.') + digits.mid(1);
        result += QLatin1Char('E') + QString::number(exponent);
    }
    // The sign is added back last, so -2.5 gives -2.5.
    return negative ? QLatin1Char('-') + result : result;
}
} // namespace

QString typeName(ParamType type) {
    const int index = static_cast<int>(type);
    // A value outside the enum's range gives an empty name instead of reading past the table.
    if (index < 0 || index > static_cast<int>(mptBlob))
        return QString();
    return QString::fromLatin1(TypeNames[index]);
}

ParamType typeFromName(const QString &name) {
    if (name.isEmpty())
        return mptNone;
    // The loop starts at mptString, so the empty entry of mptNone is never matched; an unknown or
    // lower-case name gives mptNone.
    for (int i = mptString; i <= mptBlob; ++i)
        if (name == QLatin1String(TypeNames[i]))
            return static_cast<ParamType>(i);
    return mptNone;
}

MethodParam::MethodParam(const QString &name, ParamType type) : m_name(name), m_type(type) {}

void MethodParam::setNull() {
    // Setting null also ends the never-set state, so a null parameter is no longer empty.
    m_value.clear();
    m_isNull = true;
    m_isEmpty = false;
}

std::unique_ptr<MethodParam> MethodParam::duplicate() const {
    // Only name and type are copied; the new parameter starts empty and not null.
    return std::make_unique<MethodParam>(m_name, m_type);
}

void MethodParam::setNative(const QString &value) {
    // No type check and no conversion: the text is stored as given, and the getters decide later
    // whether it parses.
    storeValue(value);
}

QString MethodParam::asXML(bool isValue, SectionStyle style) const {
    // Three forms: a declaration carrying the type's name, a null marker with no content, or the
    // value element whose content saveValue builds.
    const QString name = xmlEscapedName(m_name);
    if (!isValue)
        return QStringLiteral("<param name=\"%1\" type=\"%2\"/>").arg(name, typeName(m_type));
    if (m_isNull)
        return QStringLiteral("<param name=\"%1\" null=\"null\"/>").arg(name);
    return QStringLiteral("<param name=\"") + name + QStringLiteral("\">") + saveValue(style) +
           QStringLiteral("</param>");
}

QString MethodParam::saveValue(SectionStyle style) const {
    switch (m_type) {
    case mptText:
    case mptBlob:
        // Text and blob values always go in a CDATA section, whether or not they hold markup.
        return cDataSection(m_value, style);
    default:
        // Only a string is expected to hold markup; a native form of another type that
        // does (never one a setter wrote) is protected the same way rather than breaking
        // the document.
        return containsMarkup(m_value) ? cDataSection(m_value, style) : m_value;
    }
}

void MethodParam::setString(const QString &value) {
    // checkSet throws before storeValue runs, so a set of the wrong type leaves the previous value
    // and flags unchanged; every setter follows this order.
    checkSet(mptString);
    storeValue(value);
}

QString MethodParam::asString() const {
    return NativeValue(m_name, m_type, m_value).asString();
}

void MethodParam::setInt(int value) {
    checkSet(mptInt);
    storeValue(QString::number(value));
}

int MethodParam::asInt() const {
    return NativeValue(m_name, m_type, m_value).asInt();
}

void MethodParam::setFloat(double value) {
    checkSet(mptFloat);
    // Stored as FloatForm text: 1234.5 as 1234.5, 1e20 as 1E20, NaN and the infinities as NAN, INF
    // and -INF.
    storeValue(FloatForm(value));
}

double MethodParam::asFloat() const {
    return NativeValue(m_name, m_type, m_value).asFloat();
}

void MethodParam::setBool(bool value) {
    checkSet(mptBool);
    storeValue(value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool MethodParam::asBool() const {
    return NativeValue(m_name, m_type, m_value).asBool();
}

void MethodParam::setDate(const QDate &date) {
    checkSet(mptDate);
    // An invalid date is checked with ensure before anything is stored; a missing date is sent
    // with setNull instead.
    ensure(date.isValid(), QStringLiteral("Invalid date for parameter '%1'").arg(m_name));
    storeValue(DateForm(date));
}

QDate MethodParam::asDate() const {
    return NativeValue(m_name, m_type, m_value).asDate();
}

void MethodParam::setTime(const QTime &time) {
    checkSet(mptTime);
    storeValue(TimeForm(time));
}

QTime MethodParam::asTime() const {
    return NativeValue(m_name, m_type, m_value).asTime();
}

void MethodParam::setStamp(const QDateTime &stamp) {
    checkSet(mptStamp);
    ensure(stamp.date().isValid(), QStringLiteral("Invalid date for parameter '%1'").arg(m_name));
    // Date and time are joined by a single blank, the separator NativeValue::asStamp splits at; an
    // invalid time part is written as 00:00:00.
    storeValue(DateForm(stamp.date()) + QLatin1Char(' ') + TimeForm(stamp.time()));
}

QDateTime MethodParam::asStamp() const {
    return NativeValue(m_name, m_type, m_value).asStamp();
}

void MethodParam::setText(const QString &value) {
    checkSet(mptText);
    storeValue(value);
}

QString MethodParam::asText() const {
    return NativeValue(m_name, m_type, m_value).asText();
}

void MethodParam::setBlob(const QByteArray &value) {
    checkSet(mptBlob);
    // The encodeBase64Lines text is what saveValue later wraps in a CDATA section.
    storeValue(encodeBase64Lines(value));
}

QByteArray MethodParam::asBlob() const {
    return NativeValue(m_name, m_type, m_value).asBlob();
}

void MethodParam::checkSet(ParamType type) const {
    // The error names the requested type, the parameter and its declared type.
    if (type != m_type)
        throw MethodParamError(
            QStringLiteral("Cannot set '%1' value to parameter '%2' of type '%3'")
                .arg(typeName(type), m_name, typeName(m_type)));
}

void MethodParam::storeValue(const QString &value) {
    // Every successful set clears both flags, leaving the parameter neither null nor empty.
    m_value = value;
    m_isNull = false;
    m_isEmpty = false;
}
