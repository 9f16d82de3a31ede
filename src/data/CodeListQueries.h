#pragma once

#include "core/OwningList.h"
#include "data/CodeListItems.h"
#include "data/MethodRecord.h"

// The code lists, loaded once after login and looked up by key. Every lookup gives nothing
// for key 0 and otherwise the first item of the list with that key; the text lookups give the
// empty text when there is no such item.

// CISELNIKY: subjects, classes, marks and lesson periods.
class CodeListsQuery : public MethodRecord {
public:
    CodeListsQuery();

    QString methodName() const override;
    bool initData() override;
    bool dataToRequest(Request *request) override;
    bool responseToData(Response *response) override;

    const OwningList<SchoolSubject> &schoolSubjectList() const { return m_schoolSubjectList; }
    const OwningList<SchoolClass> &classesList() const { return m_classesList; }
    const OwningList<GradeCode> &gradesList() const { return m_gradesList; }
    const OwningList<LessonSlot> &lessonSlotsList() const { return m_lessonSlotsList; }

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

private:
    OwningList<SchoolSubject> m_schoolSubjectList;
    OwningList<SchoolClass> m_classesList;
    OwningList<GradeCode> m_gradesList;
    OwningList<LessonSlot> m_lessonSlotsList;
};

// CISELNIKY_PRUBEZNE: classification groups and marks, each only when asked for.
class GradingCodeListsQuery : public MethodRecord {
public:
    GradingCodeListsQuery();

    QString methodName() const override;
    // Empties the lists; the two flags stay.
    bool initData() override;
    bool dataToRequest(Request *request) override;
    bool responseToData(Response *response) override;

    bool loadGradingGroups() const { return m_loadGradingGroups; }
    void setLoadGradingGroups(bool value) { m_loadGradingGroups = value; }
    bool loadGrades() const { return m_loadGrades; }
    void setLoadGrades(bool value) { m_loadGrades = value; }

    const OwningList<GradingGroup> &gradingGroupsList() const { return m_gradingGroupsList; }
    const OwningList<GradeCode> &gradesList() const { return m_gradesList; }

    GradingGroup *gradingGroup(int gradingGroupKey) const;
    // As stored.
    QString gradingGroupAbbrev(int gradingGroupKey) const;
    QString gradingGroupDescription(int gradingGroupKey) const;
    QString gradingGroupLabelTK(int gradingGroupKey) const;
    // The group's displayText, untrimmed.
    QString gradingGroupDisplayText(int gradingGroupKey) const;
    GradeCode *gradeCode(int gradeKey) const;
    QString gradeAbbrev(int gradeKey) const;
    // 0.0 when there is no such mark.
    double gradeValue(int gradeKey) const;

private:
    bool m_loadGradingGroups = false;
    bool m_loadGrades = false;
    OwningList<GradingGroup> m_gradingGroupsList;
    OwningList<GradeCode> m_gradesList;
};

// UCITELE: the school's teachers.
class TeachersQuery : public MethodRecord {
public:
    TeachersQuery();

    QString methodName() const override;
    bool initData() override;
    bool dataToRequest(Request *request) override;
    bool responseToData(Response *response) override;

    const OwningList<Teacher> &teachersList() const { return m_teachersList; }

    Teacher *teacher(int teacherKey) const;
    // As stored.
    QString teacherAbbrev(int teacherKey) const;
    QString teacherFullName(int teacherKey) const;
    // "abbreviation, full name" without blanks at either end.
    QString teacherDisplayText(int teacherKey) const;

private:
    OwningList<Teacher> m_teachersList;
};
