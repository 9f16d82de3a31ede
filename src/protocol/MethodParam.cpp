#include "protocol/MethodParam.h"

#include "protocol/Base64.h"
#include "protocol/NativeValue.h"
#include "protocol/XmlText.h"

#include <cmath>

namespace {
const char *const TypeNames[] = {"",     "STRING", "INT",   "FLOAT", "BOOL",
                                 "DATE", "TIME",   "STAMP", "TEXT",  "BLOB"};

constexpr int SignificantDigits = 15;
// Fixed notation is used for decimal exponents in [MinFixedExponent, SignificantDigits).
constexpr int MinFixedExponent = -5;

bool ContainsMarkup(const QString &AValue) {
    return AValue.contains(QLatin1Char('<')) || AValue.contains(QLatin1Char('>')) ||
           AValue.contains(QLatin1Char('&'));
}

QString CDataSection(QString AValue, TSectionStyle AStyle) {
    // A value must never close its section early, so every "]]>" in it is broken up. In the
    // quoted form a value's own quote-and-"]]>" is first replaced as a whole, quote included,
    // which is the form the school's server has always received.
    if (AStyle == TSectionStyle::Quoted)
        AValue.replace(QStringLiteral("\"]]>"), QStringLiteral("]] >"), Qt::CaseInsensitive);
    AValue.replace(QStringLiteral("]]>"), QStringLiteral("]] >"));
    const QString close =
        AStyle == TSectionStyle::Quoted ? QStringLiteral("\"]]>") : QStringLiteral("]]>");
    return QStringLiteral("<![CDATA[") + AValue + close;
}

QString Pad2(int AValue) {
    return QStringLiteral("%1").arg(AValue, 2, 10, QLatin1Char('0'));
}

QString DateForm(const QDate &ADate) {
    return QStringLiteral("%1-%2-%3").arg(ADate.year()).arg(Pad2(ADate.month()), Pad2(ADate.day()));
}

QString TimeForm(const QTime &ATime) {
    if (!ATime.isValid())
        return QStringLiteral("00:00:00");
    return QStringLiteral("%1:%2:%3")
        .arg(Pad2(ATime.hour()), Pad2(ATime.minute()), Pad2(ATime.second()));
}

// The shortest general form with up to 15 significant digits, "." as decimal point and
// "E" before the exponent where fixed notation would need more digits or leading zeros.
QString FloatForm(double AValue) {
    if (std::isnan(AValue))
        return QStringLiteral("NAN");
    if (std::isinf(AValue))
        return AValue < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (AValue == 0)
        return QStringLiteral("0");
    // "-d.dddddddddddddde+XX": the rounded digits and the decimal exponent.
    const QString sci = QString::number(AValue, 'e', SignificantDigits - 1);
    const bool negative = sci.startsWith(QLatin1Char('-'));
    const qsizetype ePos = sci.indexOf(QLatin1Char('e'));
    QString digits = sci.mid(negative ? 1 : 0, ePos - (negative ? 1 : 0));
    digits.remove(QLatin1Char('.'));
    const int exponent = sci.mid(ePos + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);

    QString result;
    if (exponent >= MinFixedExponent && exponent < SignificantDigits) {
        if (exponent < 0) {
            result = QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
        } else if (digits.size() <= exponent + 1) {
            result = digits + QString(exponent + 1 - digits.size(), QLatin1Char('0'));
        } else {
            result = digits.left(exponent + 1) + QLatin1Char('.') + digits.mid(exponent + 1);
        }
    } else {
        result = digits.left(1);
        if (digits.size() > 1)
            result += QLatin1Char('.') + digits.mid(1);
        result += QLatin1Char('E') + QString::number(exponent);
    }
    return negative ? QLatin1Char('-') + result : result;
}
} // namespace

QString TypeName(TMethodParamType AType) {
    const int index = static_cast<int>(AType);
    if (index < 0 || index > static_cast<int>(mptBlob))
        return QString();
    return QString::fromLatin1(TypeNames[index]);
}

TMethodParamType TypeFromName(const QString &AName) {
    if (AName.isEmpty())
        return mptNone;
    for (int i = mptString; i <= mptBlob; ++i)
        if (AName == QLatin1String(TypeNames[i]))
            return static_cast<TMethodParamType>(i);
    return mptNone;
}

TMethodParam::TMethodParam(const QString &AName, TMethodParamType AType)
    : FName(AName), FType(AType) {}

void TMethodParam::SetNull() {
    FValue.clear();
    FIsNull = true;
    FIsEmpty = false;
}

std::unique_ptr<TMethodParam> TMethodParam::Duplicate() const {
    return std::make_unique<TMethodParam>(FName, FType);
}

void TMethodParam::SetNative(const QString &AValue) {
    StoreValue(AValue);
}

QString TMethodParam::AsXML(bool AIsValue, TSectionStyle AStyle) const {
    const QString name = XmlEscapedName(FName);
    if (!AIsValue)
        return QStringLiteral("<param name=\"%1\" type=\"%2\"/>").arg(name, TypeName(FType));
    if (FIsNull)
        return QStringLiteral("<param name=\"%1\" null=\"null\"/>").arg(name);
    return QStringLiteral("<param name=\"") + name + QStringLiteral("\">") + GetSaveValue(AStyle) +
           QStringLiteral("</param>");
}

QString TMethodParam::GetSaveValue(TSectionStyle AStyle) const {
    switch (FType) {
    case mptText:
    case mptBlob:
        return CDataSection(FValue, AStyle);
    default:
        // Only a string is expected to hold markup; a native form of another type that
        // does (never one a setter wrote) is protected the same way rather than breaking
        // the document.
        return ContainsMarkup(FValue) ? CDataSection(FValue, AStyle) : FValue;
    }
}

void TMethodParam::SetString(const QString &AValue) {
    CheckSet(mptString);
    StoreValue(AValue);
}

QString TMethodParam::AsString() const {
    return TNativeValue(FName, FType, FValue).AsString();
}

void TMethodParam::SetInt(int AValue) {
    CheckSet(mptInt);
    StoreValue(QString::number(AValue));
}

int TMethodParam::AsInt() const {
    return TNativeValue(FName, FType, FValue).AsInt();
}

void TMethodParam::SetFloat(double AValue) {
    CheckSet(mptFloat);
    StoreValue(FloatForm(AValue));
}

double TMethodParam::AsFloat() const {
    return TNativeValue(FName, FType, FValue).AsFloat();
}

void TMethodParam::SetBool(bool AValue) {
    CheckSet(mptBool);
    StoreValue(AValue ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TMethodParam::AsBool() const {
    return TNativeValue(FName, FType, FValue).AsBool();
}

void TMethodParam::SetDate(const QDate &ADate) {
    CheckSet(mptDate);
    Assert(ADate.isValid(), QStringLiteral("Invalid date for parameter '%1'").arg(FName));
    StoreValue(DateForm(ADate));
}

QDate TMethodParam::AsDate() const {
    return TNativeValue(FName, FType, FValue).AsDate();
}

void TMethodParam::SetTime(const QTime &ATime) {
    CheckSet(mptTime);
    StoreValue(TimeForm(ATime));
}

QTime TMethodParam::AsTime() const {
    return TNativeValue(FName, FType, FValue).AsTime();
}

void TMethodParam::SetStamp(const QDateTime &AStamp) {
    CheckSet(mptStamp);
    Assert(AStamp.date().isValid(), QStringLiteral("Invalid date for parameter '%1'").arg(FName));
    StoreValue(DateForm(AStamp.date()) + QLatin1Char(' ') + TimeForm(AStamp.time()));
}

QDateTime TMethodParam::AsStamp() const {
    return TNativeValue(FName, FType, FValue).AsStamp();
}

void TMethodParam::SetText(const QString &AValue) {
    CheckSet(mptText);
    StoreValue(AValue);
}

QString TMethodParam::AsText() const {
    return TNativeValue(FName, FType, FValue).AsText();
}

void TMethodParam::SetBlob(const QByteArray &AValue) {
    CheckSet(mptBlob);
    StoreValue(EncodeBase64Lines(AValue));
}

QByteArray TMethodParam::AsBlob() const {
    return TNativeValue(FName, FType, FValue).AsBlob();
}

void TMethodParam::CheckSet(TMethodParamType AType) const {
    if (AType != FType)
        throw EMethodParamException(
            QStringLiteral("Cannot set '%1' value to parameter '%2' of type '%3'")
                .arg(TypeName(AType), FName, TypeName(FType)));
}

void TMethodParam::StoreValue(const QString &AValue) {
    FValue = AValue;
    FIsNull = false;
    FIsEmpty = false;
}
