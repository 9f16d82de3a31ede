#pragma once

#include "core/OwningList.h"
#include "data/CodeListItems.h"
#include "data/CodeListQueries.h"

#include <QString>

// The school's code lists, loaded once after login through the three records, and every
// lookup in them. A lookup gives nothing for key 0 and otherwise the first item of the list
// with that key; the text lookups give the empty text when there is no such item. Before the
// first load every list is empty.
class CodeLists {
public:
    // The records of one load, in the order they are run.
    CodeListsQuery &codeListsQuery() { return m_codeListsQuery; }
    GradingCodeListsQuery &gradingCodeListsQuery() { return m_gradingCodeListsQuery; }
    TeachersQuery &teachersQuery() { return m_teachersQuery; }

    const OwningList<SchoolSubject> &schoolSubjectList() const;
    const OwningList<SchoolClass> &classesList() const;
    // The marks of CISELNIKY (the classification groups come from CISELNIKY_PRUBEZNE).
    const OwningList<GradeCode> &gradesList() const;
    const OwningList<LessonSlot> &lessonSlotsList() const;
    const OwningList<GradingGroup> &gradingGroupsList() const;
    const OwningList<Teacher> &teachersList() const;

    SchoolSubject *schoolSubject(int subjectKey) const;
    // Abbreviation and name without blanks at either end.
    QString schoolSubjectAbbrev(int subjectKey) const;
    QString schoolSubjectName(int subjectKey) const;
    // "abbreviation, name" without blanks at either end.
    QString schoolSubjectDisplayText(int subjectKey) const;
    SchoolClass *schoolClass(int classKey) const;
    // As stored.
    QString classAbbrev(int classKey) const;
    GradeCode *gradeCode(int gradeKey) const;
    QString gradeAbbrev(int gradeKey) const;
    GradingGroup *gradingGroup(int gradingGroupKey) const;
    // As stored.
    QString gradingGroupAbbrev(int gradingGroupKey) const;
    QString gradingGroupDescription(int gradingGroupKey) const;
    QString gradingGroupLabelTK(int gradingGroupKey) const;
    // The group's displayText, untrimmed.
    QString gradingGroupDisplayText(int gradingGroupKey) const;
    Teacher *teacher(int teacherKey) const;
    // As stored.
    QString teacherAbbrev(int teacherKey) const;
    QString teacherFullName(int teacherKey) const;
    // "abbreviation, full name" without blanks at either end.
    QString teacherDisplayText(int teacherKey) const;

private:
    CodeListsQuery m_codeListsQuery;
    GradingCodeListsQuery m_gradingCodeListsQuery;
    TeachersQuery m_teachersQuery;
};
