#pragma once

#include <QString>

// Items of the code lists. Each starts with every number 0 and every text empty.

// A subject taught at the school.
class SchoolSubject {
public:
    int m_subjectKey = 0;
    QString m_abbrev;
    QString m_name;
};

// A class.
class SchoolClass {
public:
    int m_classKey = 0;
    QString m_abbrev;
};

// A mark of continuous grading: as written on the grade sheet, and its numeric value.
class GradeCode {
public:
    int gradeKey() const { return m_gradeKey; }
    void setGradeKey(int value) { m_gradeKey = value; }
    const QString &abbrev() const { return m_abbrev; }
    void setAbbrev(const QString &value) { m_abbrev = value; }
    double value() const { return m_value; }
    void setValue(double value) { m_value = value; }

private:
    // The code-list records read the fields through their tables.
    friend class CodeListsQuery;
    friend class GradingCodeListsQuery;

    int m_gradeKey = 0;
    QString m_abbrev;
    double m_value = 0.0;
};

// A lesson period of the timetable, with its start and end as display texts ("8:05").
class LessonSlot {
public:
    LessonSlot() = default;
    LessonSlot(int lessonKey, const QString &abbrev, int startHour, int startMin, int endHour,
               int endMin);

    int lessonKey() const { return m_lessonKey; }
    const QString &abbrev() const { return m_abbrev; }
    int startHour() const { return m_startHour; }
    int startMin() const { return m_startMin; }
    int endHour() const { return m_endHour; }
    int endMin() const { return m_endMin; }

    QString startHourStr() const;
    QString startMinStr() const;
    QString startStr() const;
    QString endHourStr() const;
    QString endMinStr() const;
    QString endStr() const;
    // "8:00 - 8:45".
    QString timeStr() const;

private:
    friend class CodeListsQuery;

    int m_lessonKey = 0;
    QString m_abbrev;
    int m_startHour = 0;
    int m_startMin = 0;
    int m_endHour = 0;
    int m_endMin = 0;
};

// A classification group: pupils graded together, over an underlying pupil group.
class GradingGroup {
public:
    GradingGroup() = default;
    GradingGroup(int gradingGroupKey, int groupKey, const QString &abbrev,
                 const QString &description, const QString &labelTK);

    int gradingGroupKey() const { return m_gradingGroupKey; }
    int groupKey() const { return m_groupKey; }
    const QString &abbrev() const { return m_abbrev; }
    const QString &description() const { return m_description; }
    // The group's designation in the class book.
    const QString &labelTK() const { return m_labelTK; }
    // "abbreviation, description".
    QString displayText() const;

private:
    friend class GradingCodeListsQuery;

    int m_gradingGroupKey = 0;
    int m_groupKey = 0;
    QString m_abbrev;
    QString m_description;
    QString m_labelTK;
};

// A teacher; the key is the staff key of the logged-in user's space.
class Teacher {
public:
    // "abbreviation, full name".
    QString displayText() const;

    int m_teacherKey = 0;
    QString m_abbrev;
    QString m_fullName;
};
