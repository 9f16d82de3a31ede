#pragma once

#include <QDate>
#include <QString>

// Display texts shared by the records and their items.

// The number in decimal; empty for 0.
QString numberStr(int value);
// "first, second".
QString pairStr(const QString &first, const QString &second);
// The date in the user's short date format; empty for no date.
QString shortDateStr(const QDate &date);
// The text of a kind of teaching (0 by the timetable, 1 substituted by a specialist,
// 2 supervised, 3 cancelled); empty for any other value.
QString teachingStr(int teaching);
