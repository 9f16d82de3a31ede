#pragma once

#include <QDate>
#include <QString>

#include <memory>

// Entries of the class book as the records read them. Dates are null when there is none.

// One entry of a day overview.
class ClassBookEntry {
public:
    ClassBookEntry() = default;
    virtual ~ClassBookEntry() = default;

    // Every number 0, every text empty (the fields of a subclass stay).
    void clear();
    // Copies the fields of this class from ARecP; false, and nothing copied, for no source.
    bool assign(const ClassBookEntry *classBookEntry);
    // A new entry with the fields of this class.
    std::unique_ptr<ClassBookEntry> duplicate() const;

    // "12." for order number 12; empty for 0.
    QString orderStr() const;
    // The text of the kind of teaching; empty for an unknown kind.
    QString teachingStr() const;

    int m_classBookKey = 0;
    int m_lessonKey = 0;
    int m_subjectKey = 0;
    int m_teacherKey = 0;
    int m_order = 0;
    QString m_topic;
    int m_teaching = 0;
    QString m_note;
    QString m_notebook;
    int m_gradingGroupKey = 0;
    QString m_gradingGroupAbbrev;
    QString m_gradingGroupDescription;

protected:
    ClassBookEntry(const ClassBookEntry &) = default;
    ClassBookEntry &operator=(const ClassBookEntry &) = default;
};

// An entry of the teacher's day: the entry with its pupil group, class and date.
class TodayLesson : public ClassBookEntry {
public:
    TodayLesson() = default;

    int m_groupKey = 0;
    int m_classKey = 0;
    QDate m_date;
};

// A topic: one already taught (with its date) or one of the syllabus (without).
class Topic {
public:
    Topic() = default;
    Topic(const QDate &date, const QString &topic);

    const QDate &date() const { return m_date; }
    const QString &topic() const { return m_topic; }
    // The date in the user's short date format; empty for a syllabus topic.
    QString dateStr() const;

private:
    friend class LessonEntryLoad;

    QDate m_date;
    QString m_topic;
};

// One entry of a subject's history.
class ClassBookLesson {
public:
    ClassBookLesson() = default;

    // Every number 0, every text empty, no date.
    void clear();
    // Clears, then copies every field of classBookLesson; false for no source (left cleared).
    bool assign(const ClassBookLesson *classBookLesson);
    std::unique_ptr<ClassBookLesson> duplicate() const;

    int classBookKey() const { return m_classBookKey; }
    void setClassBookKey(int value) { m_classBookKey = value; }
    int groupKey() const { return m_groupKey; }
    void setGroupKey(int value) { m_groupKey = value; }
    const QDate &date() const { return m_date; }
    void setDate(const QDate &value) { m_date = value; }
    int lessonKey() const { return m_lessonKey; }
    void setLessonKey(int value) { m_lessonKey = value; }
    int classKey() const { return m_classKey; }
    void setClassKey(int value) { m_classKey = value; }
    int gradingGroupKey() const { return m_gradingGroupKey; }
    void setGradingGroupKey(int value) { m_gradingGroupKey = value; }
    int subjectKey() const { return m_subjectKey; }
    void setSubjectKey(int value) { m_subjectKey = value; }
    int teacherKey() const { return m_teacherKey; }
    void setTeacherKey(int value) { m_teacherKey = value; }
    int order() const { return m_order; }
    void setOrder(int value) { m_order = value; }
    const QString &topic() const { return m_topic; }
    void setTopic(const QString &value) { m_topic = value; }
    int teaching() const { return m_teaching; }
    void setTeaching(int value) { m_teaching = value; }
    const QString &note() const { return m_note; }
    void setNote(const QString &value) { m_note = value; }
    const QString &notebook() const { return m_notebook; }
    void setNotebook(const QString &value) { m_notebook = value; }
    int action() const { return m_action; }
    void setAction(int value) { m_action = value; }

    // The date in the user's short date format; empty for no date.
    QString dateStr() const;
    // "12."; empty for 0.
    QString orderStr() const;
    QString teachingStr() const;
    // The action number; empty for 0.
    QString actionStr() const;

private:
    friend class SubjectHistoryQuery;

    int m_classBookKey = 0;
    int m_groupKey = 0;
    QDate m_date;
    int m_lessonKey = 0;
    int m_classKey = 0;
    int m_gradingGroupKey = 0;
    int m_subjectKey = 0;
    int m_teacherKey = 0;
    int m_order = 0;
    QString m_topic;
    int m_teaching = 0;
    QString m_note;
    QString m_notebook;
    int m_action = 0;
};
