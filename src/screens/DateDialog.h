#pragma once

#include <QDate>

class QWidget;

// Asks for a day in a calendar, starting at date; true with the chosen day in date, false
// when the teacher cancelled.
bool pickDate(QWidget *parent, QDate &date);
