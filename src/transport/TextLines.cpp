/*
 * Turns a log's lines into one text and back: joining ends every line with CR LF, and splitting
 * breaks at CR, LF or CR LF, so splitTextLines(joinTextLines(x)) gives x again.
 */
#include "transport/TextLines.h"

QString joinTextLines(const QStringList &lines) {
    QString text;
    for (const QString &line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

QStringList splitTextLines(const QString &text) {
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            ++i;
            // A CR followed by LF is one break. "a\r\r\n" gives "a" and "", because the lone CR
            // ends "a" and the CR LF ends an empty line.
            if (c == QLatin1Char('\r') && i < text.size() && text.at(i) == QLatin1Char('\n'))
                ++i;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}
