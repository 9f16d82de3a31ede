#pragma once

#include <QByteArray>
#include <QDate>

class SchoolStore;

// The demo school: made from a seed (school, lesson periods, marks, kinds of absence and of
// examination, teachers with their user accounts, subjects with syllabus topics, classes
// with their lessons, classification groups, split lessons and pupil names) and dated
// around the day it is made, so that the demo always has a current history: a weekly
// timetable in which the demo teacher teaches on every day of the week, a classification
// group among them; the class book of the last six weeks (in the last two some lessons not
// written yet); today's lessons, none written yet, with a pupil of each class reported ill;
// absences; grade columns (ordinary and individually set) with grades. Pupils, timetable
// and history come from a fixed random sequence, so every demo school made on the same day
// is the same. Class book entries of the school year's other days are made when tarveld
// starts (ClassBookDays.h).
class DemoSchool {
public:
    DemoSchool() = delete;

    // Fills the empty tables of store from seed; to be run inside the transaction that
    // created the schema. StoreError 405 for a seed that lacks what a school needs.
    static void fill(SchoolStore &store, const QByteArray &seed, const QDate &today);
    // The seed built into tarveld.
    static QByteArray builtInSeed();
};
