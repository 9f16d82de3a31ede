/*
 * Formats numbers, pairs, dates and kinds of teaching as display texts, giving an empty string
 * where there is nothing to show.
 */
#include "data/RecordFormatting.h"

#include "core/Messages.h"
#include "data/RecordTexts.h"

#include <QLocale>

QString numberStr(int value) {
    // For example, a key of 0 shows as empty text, not "0".
    return value == 0 ? QString() : QString::number(value);
}

QString pairStr(const QString &first, const QString &second) {
    return first + QStringLiteral(", ") + second;
}

QString shortDateStr(const QDate &date) {
    if (!date.isValid())
        return QString();
    // QLocale::system follows the machine's settings, so the same date can read differently on
    // different machines.
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

QString teachingStr(int teaching) {
    // Values outside 0 to 3, such as -1 or 4, fall to the default and give empty text.
    switch (teaching) {
    case 0:
        return uiText(&textTeachingTimetable);
    case 1:
        return uiText(&textTeachingSubstituted);
    case 2:
        return uiText(&textTeachingSupervised);
    case 3:
        return uiText(&textTeachingCancelled);
    default:
        return QString();
    }
}
