#pragma once

#include "core/OwningList.h"
#include "data/GradingItems.h"
#include "data/RecordTable.h"

#include <QDate>
#include <QString>

// The records of pupils and their marks. Inputs are sent as null when they are 0 (or no date,
// or empty) unless a record says otherwise; answers are read null-guarded unless a record says
// otherwise. initData empties the results and keeps the inputs. A class key may carry a
// classification group's key negated (see gradingClassKey).

// SEZNAM_ZAKU: the pupils of a class or classification group in a subject.
class PupilsQuery : public TableRecord<PupilsQuery> {
public:
    static const RecordTable<PupilsQuery> &table();

    int groupKey() const { return m_groupKey; }
    void setGroupKey(int value) { m_groupKey = value; }
    int classKey() const { return m_classKey; }
    void setClassKey(int value) { m_classKey = value; }
    int subjectKey() const { return m_subjectKey; }
    void setSubjectKey(int value) { m_subjectKey = value; }
    const OwningList<Pupil> &pupilsList() const { return m_pupilsList; }

private:
    int m_groupKey = 0;
    int m_classKey = 0;
    int m_subjectKey = 0;
    OwningList<Pupil> m_pupilsList;
};

// SEZNAM_ZNAMEK: the marks of the listed pupils in one column. The pupils go out in the
// request; the marks that come back are merged into them.
class GradesQuery : public TableRecord<GradesQuery> {
public:
    static const RecordTable<GradesQuery> &table();
    // Empties the pupil list (assignPupilsList puts the pupils back).
    bool initData() override;
    // Each row's mark goes to the first listed pupil with the row's pupil key; rows of other
    // pupils are skipped, and pupils without a row keep what they had.
    bool responseToData(Response *response) override;

    // The list becomes a copy of the given pupils, without marks; false for no list.
    bool assignPupilsList(const OwningList<Pupil> *pupilsList);

    int groupKey() const { return m_groupKey; }
    void setGroupKey(int value) { m_groupKey = value; }
    int classKey() const { return m_classKey; }
    void setClassKey(int value) { m_classKey = value; }
    int subjectKey() const { return m_subjectKey; }
    void setSubjectKey(int value) { m_subjectKey = value; }
    int columnKey() const { return m_columnKey; }
    void setColumnKey(int value) { m_columnKey = value; }
    // The sheet updates a pupil's mark in place after saving it.
    OwningList<PupilGrade> &gradingList() { return m_gradingList; }
    const OwningList<PupilGrade> &gradingList() const { return m_gradingList; }

private:
    int m_groupKey = 0;
    int m_classKey = 0;
    int m_subjectKey = 0;
    int m_columnKey = 0;
    OwningList<PupilGrade> m_gradingList;
};

// KLASIFIKACE_ZAZNAM: one pupil's mark in one column.
class GradeQuery : public TableRecord<GradeQuery> {
public:
    static const RecordTable<GradeQuery> &table();

    int pupilKey() const { return m_pupilKey; }
    void setPupilKey(int value) { m_pupilKey = value; }
    int subjectKey() const { return m_subjectKey; }
    void setSubjectKey(int value) { m_subjectKey = value; }
    int classKey() const { return m_classKey; }
    void setClassKey(int value) { m_classKey = value; }
    int columnKey() const { return m_columnKey; }
    void setColumnKey(int value) { m_columnKey = value; }
    int gradeKey() const { return m_gradeKey; }
    const QString &subjectAbbrev() const { return m_subjectAbbrev; }
    const QString &subjectName() const { return m_subjectName; }
    const QString &classAbbrev() const { return m_classAbbrev; }
    const QDate &date() const { return m_date; }
    const QString &note() const { return m_note; }

private:
    int m_pupilKey = 0;
    int m_subjectKey = 0;
    int m_classKey = 0;
    int m_columnKey = 0;
    int m_gradeKey = 0;
    QString m_subjectAbbrev;
    QString m_subjectName;
    QString m_classAbbrev;
    QDate m_date;
    QString m_note;
};

// KLASIFIKACE_UPRAVA: gives, changes or (with no mark) cancels one pupil's mark in a column.
// The pupil's key and the client kind are always sent, even when 0. The answer's ZMENENO is
// read unguarded: a null fails the run.
class GradeSave : public TableRecord<GradeSave> {
public:
    static const RecordTable<GradeSave> &table();

    int pupilKey() const { return m_pupilKey; }
    void setPupilKey(int value) { m_pupilKey = value; }
    int teacherKey() const { return m_teacherKey; }
    void setTeacherKey(int value) { m_teacherKey = value; }
    int subjectKey() const { return m_subjectKey; }
    void setSubjectKey(int value) { m_subjectKey = value; }
    int classKey() const { return m_classKey; }
    void setClassKey(int value) { m_classKey = value; }
    int columnKey() const { return m_columnKey; }
    void setColumnKey(int value) { m_columnKey = value; }
    int gradeKey() const { return m_gradeKey; }
    void setGradeKey(int value) { m_gradeKey = value; }
    int examinationKey() const { return m_examinationKey; }
    void setExaminationKey(int value) { m_examinationKey = value; }
    const QDate &date() const { return m_date; }
    void setDate(const QDate &value) { m_date = value; }
    const QString &note() const { return m_note; }
    void setNote(const QString &value) { m_note = value; }
    int userInetKey() const { return m_userInetKey; }
    void setUserInetKey(int value) { m_userInetKey = value; }
    int client() const { return m_client; }
    void setClient(int value) { m_client = value; }
    int changed() const { return m_changed; }
    void setChanged(int value) { m_changed = value; }

private:
    int m_pupilKey = 0;
    int m_teacherKey = 0;
    int m_subjectKey = 0;
    int m_classKey = 0;
    int m_columnKey = 0;
    int m_gradeKey = 0;
    int m_examinationKey = 0;
    QDate m_date;
    QString m_note;
    int m_userInetKey = 0;
    int m_client = 0;
    int m_changed = 0;
};
