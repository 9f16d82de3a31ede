#pragma once

#include <QString>
#include <QVariantList>

#include <optional>

class SchoolStore;

// The pupils a class book request is about, as two sub-selects with their values: the
// pupil groups whose lessons count, and the pupils.
struct PupilScope {
    QString Groups;
    QVariantList GroupValues;
    QString Pupils;
    QVariantList PupilValues;
};

// The class book of a classification group (its own lessons only), of a class (the lessons
// of every group with a pupil of the class) or of a pupil group (a whole-class group counts
// as its class), whichever key comes first in that order. A negative class key stands for
// the classification group of that key. EMethodError 403 for an unknown key or none.
PupilScope ClassBookScope(SchoolStore &AStore, std::optional<int> APKKlasSkupina,
                          std::optional<int> APKTrida, std::optional<int> APKSkupina);

// The pupil group that grading is kept for: a classification group, else the class key (the
// class's whole-class group; a negative key is a classification group), else the pupil
// group itself. A pupil group given beside another key must be that group. EMethodError 403
// for an unknown key, a disagreement or no key.
int GradingGroup(SchoolStore &AStore, std::optional<int> APKKlasSkupina,
                 std::optional<int> APKTrida, std::optional<int> APKSkupina);

// EMethodError 403 unless ASql (a count query) finds a row for AValues; AWhat names it.
void RequireRow(SchoolStore &AStore, const QString &ASql, const QVariantList &AValues,
                const QString &AWhat);
// The same for a key of ATable (a table of the store).
void RequireKey(SchoolStore &AStore, const char *ATable, int AKey, const QString &AWhat);
