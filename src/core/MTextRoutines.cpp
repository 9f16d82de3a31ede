/*
 * Small text helpers: picking one delimited field out of a text, and left-padding a text to a
 * fixed length.
 */
#include "core/MTextRoutines.h"

QString GetToken(const QString &AText, const QString &ADelimiter, int AIndex) {
    if (AText.isEmpty() || ADelimiter.isEmpty() || AIndex < 1)
        return QString();
    QString rest = AText;
    QString token;
    // Each pass takes the text up to the next delimiter. For GetToken("a;b;c", ";", 2) the second
    // pass yields "b".
    for (int i = 0; i < AIndex; ++i) {
        // Asking past the last field gives empty: with "a;b" and index 3, the third pass finds
        // rest empty.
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
    // A text that is too long keeps its first ALength characters; a length of zero or less yields
    // empty.
    if (AText.size() >= ALength)
        return ALength > 0 ? AText.left(ALength) : QString();
    if (AFill.isEmpty())
        return AText;
    QString result = AText;
    // Whole fill strings are prepended, so a longer fill can overshoot: fill "ab", text "x" and
    // length 4 give "ababx".
    while (result.size() < ALength)
        result.prepend(AFill);
    return result;
}

// Velmora runs on Linux only; the version table of the Windows build has no meaning here.
QString GetWindowsName() {
    return QString();
}
