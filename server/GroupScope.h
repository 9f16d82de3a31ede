#pragma once

#include <QString>
#include <QVariantList>

#include <optional>

class SchoolStore;

// The pupils a class book request is about, as two sub-selects with their values: the
// pupil groups whose lessons count, and the pupils.
struct PupilScope {
    QString groups;
    QVariantList groupValues;
    QString pupils;
    QVariantList pupilValues;
};

// The class book of a classification group (its own lessons only), of a class (the lessons
// of every group with a pupil of the class) or of a pupil group (a whole-class group counts
// as its class), whichever key comes first in that order. A negative class key stands for
// the classification group of that key. MethodError 403 for an unknown key or none.
PupilScope classBookScope(SchoolStore &store, std::optional<int> gradingGroupKey,
                          std::optional<int> classKey, std::optional<int> groupKey);

// The pupil group that grading is kept for: a classification group, else the class key (the
// class's whole-class group; a negative key is a classification group), else the pupil
// group itself. A pupil group given beside another key must be that group. MethodError 403
// for an unknown key, a disagreement or no key.
int gradingGroup(SchoolStore &store, std::optional<int> gradingGroupKey,
                 std::optional<int> classKey, std::optional<int> groupKey);

// MethodError 403 unless sql (a count query) finds a row for values; what names it.
void requireRow(SchoolStore &store, const QString &sql, const QVariantList &values,
                const QString &what);
// The same for a key of table (a table of the store).
void requireKey(SchoolStore &store, const char *table, int key, const QString &what);
