#include "core/TextRoutines.h"

#include <limits>

QString GetToken(const QString &AText, const QString &ADelimiter, int AIndex) {
    if (AText.isEmpty() || ADelimiter.isEmpty() || AIndex < 1)
        return QString();
    QString rest = AText;
    QString token;
    for (int i = 0; i < AIndex; ++i) {
        if (rest.isEmpty())
            return QString();
        const qsizetype pos = rest.indexOf(ADelimiter);
        if (pos < 0) {
            token = rest;
            rest.clear();
        } else {
            token = rest.left(pos);
            rest = rest.mid(pos + ADelimiter.size());
        }
    }
    return token;
}

QString PadToLength(const QString &AFill, const QString &AText, int ALength) {
    if (AText.size() >= ALength)
        return ALength > 0 ? AText.left(ALength) : QString();
    if (AFill.isEmpty())
        return AText;
    QString result = AText;
    while (result.size() < ALength)
        result.prepend(AFill);
    return result;
}

// Velmora runs on Linux only; the version table of the Windows build has no meaning here.
QString GetWindowsName() {
    return QString();
}

bool ParseDecimal(QStringView AText, int &AValue) {
    qsizetype pos = 0;
    while (pos < AText.size() && (AText[pos] == QLatin1Char(' ') || AText[pos] == '\t'))
        ++pos;
    bool negative = false;
    if (pos < AText.size() && (AText[pos] == QLatin1Char('-') || AText[pos] == '+')) {
        negative = AText[pos] == QLatin1Char('-');
        ++pos;
    }
    if (pos == AText.size())
        return false;
    long long value = 0;
    for (; pos < AText.size(); ++pos) {
        const QChar ch = AText[pos];
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
        value = value * 10 + (ch.unicode() - '0');
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return false;
    AValue = static_cast<int>(value);
    return true;
}
