#pragma once

#include "core/OwningList.h"
#include "data/CodeListItems.h"
#include "data/RecordTable.h"

// The records that load the code lists; CodeLists owns them and looks items up.

// CISELNIKY: subjects, classes, marks and lesson periods.
class CodeListsQuery : public TableRecord<CodeListsQuery> {
public:
    static const RecordTable<CodeListsQuery> &table();

    const OwningList<SchoolSubject> &schoolSubjectList() const { return m_schoolSubjectList; }
    const OwningList<SchoolClass> &classesList() const { return m_classesList; }
    const OwningList<GradeCode> &gradesList() const { return m_gradesList; }
    const OwningList<LessonSlot> &lessonSlotsList() const { return m_lessonSlotsList; }

private:
    OwningList<SchoolSubject> m_schoolSubjectList;
    OwningList<SchoolClass> m_classesList;
    OwningList<GradeCode> m_gradesList;
    OwningList<LessonSlot> m_lessonSlotsList;
};

// CISELNIKY_PRUBEZNE: classification groups and marks, each only when asked for. initData
// empties the lists; the two flags stay.
class GradingCodeListsQuery : public TableRecord<GradingCodeListsQuery> {
public:
    static const RecordTable<GradingCodeListsQuery> &table();

    bool loadGradingGroups() const { return m_loadGradingGroups; }
    void setLoadGradingGroups(bool value) { m_loadGradingGroups = value; }
    bool loadGrades() const { return m_loadGrades; }
    void setLoadGrades(bool value) { m_loadGrades = value; }

    const OwningList<GradingGroup> &gradingGroupsList() const { return m_gradingGroupsList; }
    const OwningList<GradeCode> &gradesList() const { return m_gradesList; }

private:
    bool m_loadGradingGroups = false;
    bool m_loadGrades = false;
    OwningList<GradingGroup> m_gradingGroupsList;
    OwningList<GradeCode> m_gradesList;
};

// UCITELE: the school's teachers.
class TeachersQuery : public TableRecord<TeachersQuery> {
public:
    static const RecordTable<TeachersQuery> &table();

    const OwningList<Teacher> &teachersList() const { return m_teachersList; }

private:
    OwningList<Teacher> m_teachersList;
};
