#pragma once

#include <QDate>

class SchoolStore;

// The class book holds an entry for every lesson held. The entries of a day are made from
// the weekly timetable the first time the day is asked for (in one transaction); entries
// that exist already stay as they are.
void EnsureClassBookDay(SchoolStore &AStore, const QDate &ADate);
