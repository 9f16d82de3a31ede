#pragma once

#include <QDate>
#include <QString>

#include <memory>

// Items of continuous grading: grade columns, pupils with their mark in a column, and kinds
// of examination. Dates are null when there is none.

// The class key of a grading request: the class key when grading a class, the negated key of
// the classification group when grading a group (a context names one of the two). The grading
// methods have no classification group key of their own.
int gradingClassKey(int classKey, int gradingGroupKey);

// One grade column.
class GradeColumn {
public:
    GradeColumn() = default;

    // Every number 0, every text empty, no date, not individually set.
    void clear();
    // Copies every field; false for no source.
    bool assign(const GradeColumn *gradeColumn);
    std::unique_ptr<GradeColumn> duplicate() const;

    // The order number; empty for 0.
    QString orderStr() const;
    // The date in the user's short date format; empty for no date.
    QString dateStr() const;
    // The weight; empty for 0.
    QString weightStr() const;
    // "examination(weight) description", for example "P(2) Test".
    QString displayText() const;
    // "Individuální nastavení známek" for a column of individually set marks, otherwise
    // "date, teacher".
    QString info1Str() const;
    // The note without blanks at either end.
    QString info2Str() const;

    int m_columnKey = 0;
    int m_order = 0;
    QDate m_date;
    bool m_isGradeChange = false;
    QString m_examination;
    int m_weight = 0;
    int m_teacherKey = 0;
    QString m_teacherStr;
    QString m_description;
    QString m_note;
};

// One pupil.
class Pupil {
public:
    Pupil() = default;
    virtual ~Pupil() = default;

    // The pupil's key, name and register number 0 or empty.
    virtual void clear();
    // Copies the pupil's key, name and register number; false for no source.
    virtual bool assign(const Pupil *pupil);
    // "number, full name".
    virtual QString displayText() const;

    std::unique_ptr<Pupil> duplicate() const;
    // The register number; empty for 0.
    QString catalogueNumberStr() const;

    int m_pupilKey = 0;
    QString m_fullName;
    int m_catalogueNumber = 0;

protected:
    Pupil(const Pupil &) = default;
    Pupil &operator=(const Pupil &) = default;
};

// A pupil with the pupil's mark in one column (mark key 0: no mark).
class PupilGrade : public Pupil {
public:
    PupilGrade() = default;

    // Empties the mark only; the pupil stays.
    void clear() override;
    // The pupil; the mark too when ARecSZ is a pupil with a mark itself.
    bool assign(const Pupil *pupil) override;

    std::unique_ptr<PupilGrade> duplicate() const;
    // The date of the mark in the user's short date format; empty for no date.
    QString dateStr() const;

    int m_gradeKey = 0;
    int m_gradingKey = 0;
    QDate m_date;
    QString m_note;
};

// A kind of examination with its weight.
class ExaminationKind {
public:
    ExaminationKind() = default;

    // The weight; empty for 0.
    QString weightStr() const;
    // "abbreviation, weight, description".
    QString displayText() const;

    int m_examinationKey = 0;
    QString m_abbrev;
    int m_weight = 0;
    QString m_description;
};
