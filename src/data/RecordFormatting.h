#pragma once

#include <QDate>
#include <QString>

// Display texts shared by the records and their items.

// The number in decimal; empty for 0.
QString NumberStr(int AValue);
// "first, second".
QString PairStr(const QString &AFirst, const QString &ASecond);
// The date in the user's short date format; empty for no date.
QString ShortDateStr(const QDate &ADate);
// The text of a kind of teaching (0 by the timetable, 1 substituted by a specialist,
// 2 supervised, 3 cancelled); empty for any other value.
QString VyukaStr(int AVyuka);
