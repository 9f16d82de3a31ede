#pragma once

#include "core/OwningList.h"
#include "data/RecordTable.h"

#include <QDate>
#include <QString>
#include <QTime>

class NavigationContext;
class LessonRecordContext;

// The dashboard's records: the lessons being taught right now (PRAVE_VYUCUJI) and the
// teacher's class books and grading assignments (ROZCESTNIK). Inputs are sent as null when
// they are 0 (no date, no time); every answer is read null-guarded. initData empties the
// lists and keeps the inputs. Each item hands its identity to the navigation context of the
// screen it opens (assignToContext: only the fields named there; false, nothing changed, for
// no context).

// A class book the teacher may write in.
class ClassBookTile {
public:
    // Copies groupKey, classKey and classAbbrev.
    bool assignToContext(NavigationContext *navigationContext) const;

    int m_groupKey = 0;
    int m_classKey = 0;
    QString m_classAbbrev;
};

// A subject the teacher grades in a class.
class ClassGradingTile {
public:
    // Copies the group, the class with its abbreviation and the subject with its texts.
    bool assignToContext(NavigationContext *navigationContext) const;

    int m_groupKey = 0;
    int m_classKey = 0;
    QString m_classAbbrev;
    int m_subjectKey = 0;
    QString m_subjectAbbrev;
    QString m_subjectName;
};

// A subject the teacher grades in a classification group.
class GroupGradingTile {
public:
    // Copies the group, the classification group with its texts and the subject with its
    // texts.
    bool assignToContext(NavigationContext *navigationContext) const;

    int m_groupKey = 0;
    int m_gradingGroupKey = 0;
    QString m_gradingGroupAbbrev;
    QString m_gradingGroupDescription;
    int m_subjectKey = 0;
    QString m_subjectAbbrev;
    QString m_subjectName;
};

// ROZCESTNIK: the teacher's class books, class gradings and group gradings.
class DashboardQuery : public TableRecord<DashboardQuery> {
public:
    static const RecordTable<DashboardQuery> &table();

    // The items of the three lists together.
    int count() const;

    int teacherKey() const { return m_teacherKey; }
    void setTeacherKey(int teacherKey) { m_teacherKey = teacherKey; }
    const OwningList<ClassBookTile> &classBookList() const { return m_classBookList; }
    const OwningList<ClassGradingTile> &classGradingList() const { return m_gradingClassesList; }
    const OwningList<GroupGradingTile> &groupGradingList() const {
        return m_gradingGradingGroupsList;
    }

private:
    int m_teacherKey = 0;
    OwningList<ClassBookTile> m_classBookList;
    OwningList<ClassGradingTile> m_gradingClassesList;
    OwningList<GroupGradingTile> m_gradingGradingGroupsList;
};

// One lesson being taught at the asked moment.
class LessonNow {
public:
    // Copies group, class, classification group, subject (keys and texts), lesson period,
    // class-book entry, date and time into the lesson context.
    bool assignToContext(LessonRecordContext *lessonRecordContext) const;
    // The class abbreviation for a class, else the classification group's, else empty.
    QString abbrev() const;

    QDate m_date;
    QTime m_time;
    int m_lessonKey = 0;
    int m_classBookKey = 0;
    int m_groupKey = 0;
    int m_subjectKey = 0;
    QString m_subjectAbbrev;
    QString m_subjectName;
    int m_classKey = 0;
    QString m_classAbbrev;
    int m_gradingGroupKey = 0;
    QString m_gradingGroupAbbrev;
    QString m_gradingGroupDescription;
};

// PRAVE_VYUCUJI: the lessons a teacher teaches on a day at a time of day.
class LessonsNowQuery : public TableRecord<LessonsNowQuery> {
public:
    static const RecordTable<LessonsNowQuery> &table();

    int teacherKey() const { return m_teacherKey; }
    void setTeacherKey(int value) { m_teacherKey = value; }
    const QDate &date() const { return m_date; }
    void setDate(const QDate &value) { m_date = value; }
    // A time of exactly midnight counts as no time.
    const QTime &time() const { return m_time; }
    void setTime(const QTime &value) { m_time = value; }
    const OwningList<LessonNow> &teachList() const { return m_teachList; }

private:
    int m_teacherKey = 0;
    QDate m_date;
    QTime m_time;
    OwningList<LessonNow> m_teachList;
};
