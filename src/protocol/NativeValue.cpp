#include "protocol/NativeValue.h"

#include "core/TextRoutines.h"
#include "protocol/Base64.h"

namespace {

// The first three fields of AText split at ADelimiter, each a decimal number; what follows
// a third delimiter is ignored. False when there are fewer fields or one is no number.
bool ParseFields(QStringView AText, QChar ADelimiter, int (&AFields)[3]) {
    QStringView rest = AText;
    for (int &field : AFields) {
        const qsizetype at = rest.indexOf(ADelimiter);
        if (!ParseDecimal(at < 0 ? rest : rest.left(at), field))
            return false;
        rest = at < 0 ? QStringView() : rest.mid(at + 1);
    }
    return true;
}

bool ParseDate(QStringView AText, QDate &ADate) {
    int f[3];
    if (!ParseFields(AText, QLatin1Char('-'), f) || !QDate::isValid(f[0], f[1], f[2]))
        return false;
    ADate = QDate(f[0], f[1], f[2]);
    return true;
}

bool ParseTime(QStringView AText, QTime &ATime) {
    int f[3];
    if (!ParseFields(AText, QLatin1Char(':'), f) || !QTime::isValid(f[0], f[1], f[2]))
        return false;
    ATime = QTime(f[0], f[1], f[2]);
    return true;
}

} // namespace

QString TNativeValue::AsString() const {
    CheckGet(mptString);
    return FNative.toString();
}

int TNativeValue::AsInt() const {
    CheckGet(mptInt);
    int value = 0;
    if (!ParseDecimal(FNative, value))
        InvalidValue();
    return value;
}

double TNativeValue::AsFloat() const {
    CheckGet(mptFloat);
    bool ok = false;
    // QString::toDouble always reads the C locale's form, whatever the user's locale.
    const double value = FNative.toDouble(&ok);
    if (!ok)
        InvalidValue();
    return value;
}

bool TNativeValue::AsBool() const {
    CheckGet(mptBool);
    if (FNative == QLatin1String("1"))
        return true;
    if (FNative == QLatin1String("0"))
        return false;
    InvalidValue();
}

QDate TNativeValue::AsDate() const {
    CheckGet(mptDate);
    QDate date;
    if (!ParseDate(FNative, date))
        InvalidValue();
    return date;
}

QTime TNativeValue::AsTime() const {
    CheckGet(mptTime);
    QTime time;
    if (!ParseTime(FNative, time))
        InvalidValue();
    return time;
}

QDateTime TNativeValue::AsStamp() const {
    CheckGet(mptStamp);
    const qsizetype blank = FNative.indexOf(QLatin1Char(' '));
    QDate date;
    QTime time;
    if (blank < 0 || !ParseDate(FNative.left(blank), date) ||
        !ParseTime(FNative.mid(blank + 1), time))
        InvalidValue();
    return QDateTime(date, time);
}

QString TNativeValue::AsText() const {
    CheckGet(mptText);
    return FNative.toString();
}

QByteArray TNativeValue::AsBlob() const {
    CheckGet(mptBlob);
    return DecodeBase64Lenient(FNative.toString());
}

void TNativeValue::CheckGet(TMethodParamType AType) const {
    if (AType != FType)
        throw EMethodParamException(
            QStringLiteral("Cannot get '%1' value from parameter '%2' of type '%3'")
                .arg(TypeName(AType), FName, TypeName(FType)));
}

void TNativeValue::InvalidValue() const {
    throw EMethodParamException(
        QStringLiteral("Invalid parameter value '%1' from parameter '%2' of type '%3'")
            .arg(FNative.toString(), FName, TypeName(FType)));
}
