#pragma once

#include "core/OwningList.h"
#include "data/RecordTable.h"

#include <QDate>
#include <QString>

#include <memory>

// The absences of the pupils of a lesson. Each absence keeps its value as loaded beside the
// value being edited; the pair decides whether it is to be added, changed or removed.

// A kind of absence of the school.
class AbsenceKind {
public:
    AbsenceKind() = default;

    // Copies all five fields; false for no source.
    bool assign(const AbsenceKind *absenceKind);
    std::unique_ptr<AbsenceKind> duplicate() const;

    // "abbreviation, name".
    QString displayText() const;
    // Excused, unexcused, not counted or cancel; empty for any other type.
    QString typeStr() const;
    // From lessons or from vocational training; empty for any other place.
    QString absenceOVStr() const;

    int m_absenceKindKey = 0;
    QString m_abbrev;
    QString m_name;
    int m_type = 0;
    int m_absenceOV = 0;
};

// One pupil in a lesson with the pupil's absence (kind 0: not absent).
class PupilAbsence {
public:
    PupilAbsence() = default;

    // Every field 0, empty or false.
    void clear();
    // Copies every field; false for no source.
    bool assign(const PupilAbsence *pupilAbsence);
    std::unique_ptr<PupilAbsence> duplicate() const;
    // The current reason and kind become the values as loaded.
    void assignOldData();

    // The pupil was not absent and now is.
    bool isInsertAbsence() const;
    // The pupil was and is absent, with another kind or another reason (case counts).
    bool isUpDateAbsence() const;
    // The pupil was absent and now is not.
    bool isDeleteAbsence() const;

    // The register number; empty for 0.
    QString catalogueNumberStr() const;
    // "number, full name" without blanks at either end.
    QString displayText() const;

    int m_absenceKey = 0;
    int m_pupilKey = 0;
    int m_catalogueNumber = 0;
    QString m_fullName;
    QString m_surname;
    QString m_firstName;
    QString m_reason;
    int m_kindKey = 0;
    QString m_abbrev;
    QString m_name;
    int m_type = 0;
    int m_absenceOV = 0;
    QString m_oldReason;
    int m_oldKindKey = 0;
    QString m_oldAbbrev;
    QString m_oldName;
    int m_oldType = 0;
    int m_oldAbsenceOV = 0;
    bool m_isPick = false;
};

// One row of an absence save: an addition (no absence key), a change or a removal (only the
// absence key).
class PupilAbsenceChange {
public:
    PupilAbsenceChange() = default;

    int m_absenceKey = 0;
    int m_groupKey = 0;
    QDate m_date;
    int m_lessonKey = 0;
    int m_pupilKey = 0;
    int m_kindKey = 0;
    QString m_reason;
};

// TK_ABSENCE_ZACI_LIST: the pupils of a lesson with their absence in it. After loading, every
// pupil's old values equal the current ones.
class LessonPupilsQuery : public TableRecord<LessonPupilsQuery> {
public:
    static const RecordTable<LessonPupilsQuery> &table();

    // The five inputs 0 (no date) and the list emptied.
    void clear();
    // The inputs and copies of the other's pupils, in order; false (nothing changed) for no
    // source.
    bool assign(const LessonPupilsQuery *lessonPupilsQuery);

    int groupKey() const { return m_groupKey; }
    void setGroupKey(int value) { m_groupKey = value; }
    int classKey() const { return m_classKey; }
    void setClassKey(int value) { m_classKey = value; }
    int gradingGroupKey() const { return m_gradingGroupKey; }
    void setGradingGroupKey(int value) { m_gradingGroupKey = value; }
    const QDate &date() const { return m_date; }
    void setDate(const QDate &value) { m_date = value; }
    int lessonKey() const { return m_lessonKey; }
    void setLessonKey(int value) { m_lessonKey = value; }
    // The sheet edits the pupils' absences in place.
    OwningList<PupilAbsence> &pupilsAbsenceList() { return m_pupilsAbsenceList; }
    const OwningList<PupilAbsence> &pupilsAbsenceList() const { return m_pupilsAbsenceList; }

private:
    int m_groupKey = 0;
    int m_classKey = 0;
    int m_gradingGroupKey = 0;
    QDate m_date;
    int m_lessonKey = 0;
    OwningList<PupilAbsence> m_pupilsAbsenceList;
};

// TK_ABSENCE_UPRAVIT_LOAD: one absence with the kinds of absence of the school. The kind
// "no absence" is put first, so that choosing it removes the absence.
class AbsenceLoad : public TableRecord<AbsenceLoad> {
public:
    static const RecordTable<AbsenceLoad> &table();

    // The values as loaded are reset too.
    bool initData() override;
    bool responseToData(Response *response) override;

    // The five values, then copies of the other's kinds; false for no source.
    bool assign(const AbsenceLoad *absenceLoad);

    // The rules of PupilAbsence on the kind and reason of this absence.
    bool isInsertAbsence() const;
    bool isUpDateAbsence() const;
    bool isDeleteAbsence() const;

    int absenceKey() const { return m_absenceKey; }
    void setAbsenceKey(int value) { m_absenceKey = value; }
    int absenceKindKey() const { return m_absenceKindKey; }
    void setAbsenceKindKey(int value) { m_absenceKindKey = value; }
    const QString &reason() const { return m_reason; }
    void setReason(const QString &value) { m_reason = value; }
    const OwningList<AbsenceKind> &absenceKindList() const { return m_absenceKindList; }

private:
    int m_absenceKey = 0;
    int m_absenceKindKey = 0;
    QString m_reason;
    int m_oldAbsenceKindKey = 0;
    QString m_oldReason;
    OwningList<AbsenceKind> m_absenceKindList;
};

// TK_ABSENCE_UPRAVIT_SAVE: any number of added, changed and removed absences in one request.
// initData resets only Zmeneno; the three lists stay. The request carries the two values,
// then the rows of additions, changes and removals; false at the first absent row.
class AbsenceSave : public TableRecord<AbsenceSave> {
public:
    static const RecordTable<AbsenceSave> &table();

    // Empties the three lists.
    bool clearAbsenceLists();
    // Append a row, which the list then owns; false for no row.
    bool addAbsenceAdd(std::unique_ptr<PupilAbsenceChange> pupilAbsenceChange);
    bool addAbsenceEdit(std::unique_ptr<PupilAbsenceChange> pupilAbsenceChange);
    bool addAbsenceDelete(std::unique_ptr<PupilAbsenceChange> pupilAbsenceChange);
    // True when at least one list holds a row.
    bool isSaveAbsence() const;

    // Turns one pupil of the absence sheet into a row: an addition or a change with the
    // lesson's group, date and period and the pupil's kind and reason, or a removal; nothing
    // when the absence is unchanged. False for no pupil.
    bool addPupilAbsence(const PupilAbsence *pupilAbsence, int groupKey, const QDate &date,
                         int lessonKey);
    // The same for the one absence of the pupil editor, for the pupil pupilKey.
    bool addRecordAbsence(const AbsenceLoad *absenceLoad, int pupilKey, int groupKey,
                          const QDate &date, int lessonKey);

    int userInetKey() const { return m_userInetKey; }
    void setUserInetKey(int value) { m_userInetKey = value; }
    int client() const { return m_client; }
    void setClient(int value) { m_client = value; }
    const OwningList<PupilAbsenceChange> &absenceAddList() const { return m_absenceAddList; }
    const OwningList<PupilAbsenceChange> &absenceEditList() const { return m_absenceEditList; }
    const OwningList<PupilAbsenceChange> &absenceDeleteList() const { return m_absenceDeleteList; }
    int changed() const { return m_changed; }

private:
    int m_userInetKey = 0;
    int m_client = 0;
    OwningList<PupilAbsenceChange> m_absenceAddList;
    OwningList<PupilAbsenceChange> m_absenceEditList;
    OwningList<PupilAbsenceChange> m_absenceDeleteList;
    int m_changed = 0;
};
