#pragma once

#include "core/OwningList.h"
#include "data/ClassBookItems.h"
#include "data/RecordTable.h"

#include <QDate>
#include <QString>

// The class book's method records. Inputs are sent as null when they are 0 (or no date, or
// empty); every answer is read null-guarded. initData empties the results and keeps the
// inputs.

// TRIDNI_KNIHA_PREHLED_DEN: the entries of one day of a class, a pupil group or a
// classification group, or the one entry classBookKey.
class DayOverviewQuery : public TableRecord<DayOverviewQuery> {
public:
    static const RecordTable<DayOverviewQuery> &table();

    // The five inputs 0 (no date) and the list emptied.
    void clear();
    // The inputs and copies of the other's entries, in order; false (nothing changed) for no
    // source.
    bool assign(const DayOverviewQuery *dayOverviewQuery);
    // The first entry with that key; nothing for key 0.
    ClassBookEntry *classBookEntry(int classBookKey) const;

    int groupKey() const { return m_groupKey; }
    void setGroupKey(int value) { m_groupKey = value; }
    const QDate &date() const { return m_date; }
    void setDate(const QDate &value) { m_date = value; }
    int classKey() const { return m_classKey; }
    void setClassKey(int value) { m_classKey = value; }
    int gradingGroupKey() const { return m_gradingGroupKey; }
    void setGradingGroupKey(int value) { m_gradingGroupKey = value; }
    int classBookKey() const { return m_classBookKey; }
    void setClassBookKey(int value) { m_classBookKey = value; }
    const OwningList<ClassBookEntry> &overviewList() const { return m_overviewList; }

private:
    int m_groupKey = 0;
    QDate m_date;
    int m_classKey = 0;
    int m_gradingGroupKey = 0;
    int m_classBookKey = 0;
    OwningList<ClassBookEntry> m_overviewList;
};

// DNES_VYUCUJI: the entries of a teacher's day.
class TodayLessonsQuery : public TableRecord<TodayLessonsQuery> {
public:
    static const RecordTable<TodayLessonsQuery> &table();

    // The first entry with that key; nothing for key 0.
    TodayLesson *todayLesson(int classBookKey) const;

    int teacherKey() const { return m_teacherKey; }
    void setTeacherKey(int value) { m_teacherKey = value; }
    const QDate &date() const { return m_date; }
    void setDate(const QDate &value) { m_date = value; }
    const OwningList<TodayLesson> &overviewList() const { return m_overviewList; }

private:
    int m_teacherKey = 0;
    QDate m_date;
    OwningList<TodayLesson> m_overviewList;
};

// TK_ZAZNAM_UPRAVIT_LOAD: one lesson entry for the editor, with the order number the server
// suggests, the topics already taught and the topics of the syllabus.
class LessonEntryLoad : public TableRecord<LessonEntryLoad> {
public:
    static const RecordTable<LessonEntryLoad> &table();

    int classBookKey() const { return m_classBookKey; }
    void setClassBookKey(int value) { m_classBookKey = value; }
    int order() const { return m_order; }
    int orderProposal() const { return m_orderProposal; }
    const QString &topic() const { return m_topic; }
    const QString &note() const { return m_note; }
    const QString &notebook() const { return m_notebook; }
    const OwningList<Topic> &taughtTopicsList() const { return m_taughtTopicsList; }
    // The syllabus topics (the name is spelled as the screens know it).
    const OwningList<Topic> &syllabusTopicsList() const { return m_syllabusTopicsList; }

private:
    int m_classBookKey = 0;
    int m_order = 0;
    int m_orderProposal = 0;
    QString m_topic;
    QString m_note;
    QString m_notebook;
    OwningList<Topic> m_taughtTopicsList;
    OwningList<Topic> m_syllabusTopicsList;
};

// TK_ZAZNAM_UPRAVIT_SAVE: writes order number, topic, note and additional information of one
// lesson entry. Zmeneno is 1 when the server changed the entry; initData only resets it.
class LessonEntrySave : public TableRecord<LessonEntrySave> {
public:
    static const RecordTable<LessonEntrySave> &table();

    int classBookKey() const { return m_classBookKey; }
    void setClassBookKey(int value) { m_classBookKey = value; }
    int order() const { return m_order; }
    void setOrder(int value) { m_order = value; }
    const QString &topic() const { return m_topic; }
    void setTopic(const QString &value) { m_topic = value; }
    const QString &note() const { return m_note; }
    void setNote(const QString &value) { m_note = value; }
    const QString &notebook() const { return m_notebook; }
    void setNotebook(const QString &value) { m_notebook = value; }
    int userInetKey() const { return m_userInetKey; }
    void setUserInetKey(int value) { m_userInetKey = value; }
    int client() const { return m_client; }
    void setClient(int value) { m_client = value; }
    int changed() const { return m_changed; }

private:
    int m_classBookKey = 0;
    int m_order = 0;
    QString m_topic;
    QString m_note;
    QString m_notebook;
    int m_userInetKey = 0;
    int m_client = 0;
    int m_changed = 0;
};

// TK_HISTORIE_PREDMET: the entries of a subject in a class or classification group.
class SubjectHistoryQuery : public TableRecord<SubjectHistoryQuery> {
public:
    static const RecordTable<SubjectHistoryQuery> &table();

    // The three inputs 0 and the list emptied.
    void clear();
    // Clears, then takes the inputs and copies of the other's entries, in order; false for
    // no source.
    bool assign(const SubjectHistoryQuery *subjectHistoryQuery);
    // The first entry with that key; nothing for key 0.
    ClassBookLesson *classBookLesson(int classBookKey) const;

    int subjectKey() const { return m_subjectKey; }
    void setSubjectKey(int value) { m_subjectKey = value; }
    int classKey() const { return m_classKey; }
    void setClassKey(int value) { m_classKey = value; }
    int gradingGroupKey() const { return m_gradingGroupKey; }
    void setGradingGroupKey(int value) { m_gradingGroupKey = value; }
    const OwningList<ClassBookLesson> &recordsList() const { return m_recordsList; }

private:
    int m_subjectKey = 0;
    int m_classKey = 0;
    int m_gradingGroupKey = 0;
    OwningList<ClassBookLesson> m_recordsList;
};
