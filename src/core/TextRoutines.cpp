/*
 * Helpers for plain text: splitting at a delimiter, padding or cutting to a length, and strict
 * decimal parsing into int; windowsName always answers empty here.
 */
#include "core/TextRoutines.h"

#include <limits>

QString token(const QString &text, const QString &delimiter, int index) {
    if (text.isEmpty() || delimiter.isEmpty() || index < 1)
        return QString();
    QString rest = text;
    QString token;
    // Each pass takes the next field and drops it with its delimiter from rest. For "a;b;" with
    // ";" and index 3, the passes give "a", then "b" with rest empty, and the third pass finds
    // rest empty and returns empty.
    for (int i = 0; i < index; ++i) {
        if (rest.isEmpty())
            return QString();
        const qsizetype pos = rest.indexOf(delimiter);
        if (pos < 0) {
            token = rest;
            rest.clear();
        } else {
            token = rest.left(pos);
            rest = rest.mid(pos + delimiter.size());
        }
    }
    return token;
}

QString padToLength(const QString &fill, const QString &text, int length) {
    if (text.size() >= length)
        return length > 0 ? text.left(length) : QString();
    if (fill.isEmpty())
        return text;
    QString result = text;
    // The whole fill is prepended each time, so a fill of several characters can overshoot: fill
    // "ab", text "x", length 4 gives "abx", then "ababx".
    while (result.size() < length)
        result.prepend(fill);
    return result;
}

// Velmora runs on Linux only; the version table of the Windows build has no meaning here.
QString windowsName() {
    return QString();
}

bool parseDecimal(QStringView text, int &givenValue) {
    qsizetype pos = 0;
    while (pos < text.size() && (text[pos] == QLatin1Char(' ') || text[pos] == '\t'))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == QLatin1Char('-') || text[pos] == '+')) {
        negative = text[pos] == QLatin1Char('-');
        ++pos;
    }
    if (pos == text.size())
        return false;
    long long value = 0;
    for (; pos < text.size(); ++pos) {
        const QChar ch = text[pos];
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
        value = value * 10 + (ch.unicode() - '0');
        // The bound is one past INT_MAX so that "-2147483648" can pass here and become INT_MIN
        // after negation. The same magnitude without a minus fails at the range check after the
        // loop.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return false;
    givenValue = static_cast<int>(value);
    return true;
}
