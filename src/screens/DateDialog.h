#pragma once

#include <QDate>

class QWidget;

// Asks for a day in a calendar, starting at ADate; true with the chosen day in ADate, false
// when the teacher cancelled.
bool PickDatum(QWidget *AParent, QDate &ADate);
