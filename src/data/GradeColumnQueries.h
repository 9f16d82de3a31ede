#pragma once

#include "core/OwningList.h"
#include "data/GradingItems.h"
#include "data/RecordTable.h"

#include <QDate>
#include <QString>

// The grade-column records. Inputs are sent as null when they are 0 (or no date, or empty)
// unless a record says otherwise; answers are read null-guarded unless a record says
// otherwise. initData empties the results and keeps the inputs. A class key may carry a
// classification group's key negated (see gradingClassKey).

// SEZNAM_SLOUPCU: the grade columns of a subject in a class or classification group.
class GradeColumnsQuery : public TableRecord<GradeColumnsQuery> {
public:
    static const RecordTable<GradeColumnsQuery> &table();

    int groupKey() const { return m_groupKey; }
    void setGroupKey(int value) { m_groupKey = value; }
    int classKey() const { return m_classKey; }
    void setClassKey(int value) { m_classKey = value; }
    int subjectKey() const { return m_subjectKey; }
    void setSubjectKey(int value) { m_subjectKey = value; }
    const OwningList<GradeColumn> &columnsList() const { return m_columnsList; }

private:
    int m_groupKey = 0;
    int m_classKey = 0;
    int m_subjectKey = 0;
    OwningList<GradeColumn> m_columnsList;
};

// INFORMACE_SLOUPEC: one grade column.
class GradeColumnInfoQuery : public TableRecord<GradeColumnInfoQuery> {
public:
    static const RecordTable<GradeColumnInfoQuery> &table();

    int columnKey() const { return m_columnKey; }
    void setColumnKey(int value) { m_columnKey = value; }
    int order() const { return m_order; }
    const QDate &date() const { return m_date; }
    bool isGradeChange() const { return m_isGradeChange; }
    const QString &examination() const { return m_examination; }
    int examinationKey() const { return m_examinationKey; }
    int weight() const { return m_weight; }
    int teacherKey() const { return m_teacherKey; }
    const QString &description() const { return m_description; }
    const QString &note() const { return m_note; }

private:
    int m_columnKey = 0;
    int m_order = 0;
    QDate m_date;
    bool m_isGradeChange = false;
    QString m_examination;
    int m_examinationKey = 0;
    int m_weight = 0;
    int m_teacherKey = 0;
    QString m_description;
    QString m_note;
};

// KLAS_SLOUPEC_PRIDAT_LOAD: the order number of a new column and the kinds of examination.
// The class and the classification group travel as two keys. PORADI is read unguarded: a
// null fails the run.
class AddColumnLoad : public TableRecord<AddColumnLoad> {
public:
    static const RecordTable<AddColumnLoad> &table();

    int groupKey() const { return m_groupKey; }
    void setGroupKey(int value) { m_groupKey = value; }
    int classKey() const { return m_classKey; }
    void setClassKey(int value) { m_classKey = value; }
    int gradingGroupKey() const { return m_gradingGroupKey; }
    void setGradingGroupKey(int value) { m_gradingGroupKey = value; }
    int subjectKey() const { return m_subjectKey; }
    void setSubjectKey(int value) { m_subjectKey = value; }
    int order() const { return m_order; }
    const OwningList<ExaminationKind> &examinationList() const { return m_examinationList; }

private:
    int m_groupKey = 0;
    int m_classKey = 0;
    int m_gradingGroupKey = 0;
    int m_subjectKey = 0;
    int m_order = 0;
    OwningList<ExaminationKind> m_examinationList;
};

// KLAS_SLOUPEC_PRIDAT_SAVE: creates a grade column. ZNAMKA_ZMENA always goes out as the
// number 1 or 0 and the note always as text (an empty note as empty text).
class AddColumnSave : public TableRecord<AddColumnSave> {
public:
    static const RecordTable<AddColumnSave> &table();

    int groupKey() const { return m_groupKey; }
    void setGroupKey(int value) { m_groupKey = value; }
    int classKey() const { return m_classKey; }
    void setClassKey(int value) { m_classKey = value; }
    int gradingGroupKey() const { return m_gradingGroupKey; }
    void setGradingGroupKey(int value) { m_gradingGroupKey = value; }
    int subjectKey() const { return m_subjectKey; }
    void setSubjectKey(int value) { m_subjectKey = value; }
    int order() const { return m_order; }
    void setOrder(int value) { m_order = value; }
    bool isGradeChange() const { return m_isGradeChange; }
    void setIsGradeChange(bool value) { m_isGradeChange = value; }
    int examinationKey() const { return m_examinationKey; }
    void setExaminationKey(int value) { m_examinationKey = value; }
    const QDate &date() const { return m_date; }
    void setDate(const QDate &value) { m_date = value; }
    int teacherKey() const { return m_teacherKey; }
    void setTeacherKey(int value) { m_teacherKey = value; }
    const QString &note() const { return m_note; }
    void setNote(const QString &value) { m_note = value; }
    int userInetKey() const { return m_userInetKey; }
    void setUserInetKey(int value) { m_userInetKey = value; }
    int client() const { return m_client; }
    void setClient(int value) { m_client = value; }
    int changed() const { return m_changed; }

private:
    int m_groupKey = 0;
    int m_classKey = 0;
    int m_gradingGroupKey = 0;
    int m_subjectKey = 0;
    int m_order = 0;
    bool m_isGradeChange = false;
    int m_examinationKey = 0;
    QDate m_date;
    int m_teacherKey = 0;
    QString m_note;
    int m_userInetKey = 0;
    int m_client = 0;
    int m_changed = 0;
};
