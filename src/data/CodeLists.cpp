/*
 * Answers lookups in the code lists held by the three load records. The list accessors forward to
 * the record that owns each list. The item lookups pass that list, the key and a lambda that reads
 * the item's key to findByKey, and the text lookups hand the item found to textOf. The lists are
 * read in place, so a lookup reflects whatever the records last loaded.
 */
#include "data/CodeLists.h"

#include "data/RecordFormatting.h"
#include "data/RecordHelpers.h"

namespace {

// The text text(item) of the item found, else the empty text.
template <typename TItem, typename TText> QString textOf(const TItem *item, TText text) {
    // Testing for null here lets every text lookup give the empty text for an unknown key without
    // checking the pointer itself; the lambda runs only when an item was found.
    return item != nullptr ? text(*item) : QString();
}

} // namespace

const OwningList<SchoolSubject> &CodeLists::schoolSubjectList() const {
    return m_codeListsQuery.schoolSubjectList();
}

const OwningList<SchoolClass> &CodeLists::classesList() const {
    return m_codeListsQuery.classesList();
}

const OwningList<GradeCode> &CodeLists::gradesList() const {
    // Reads the marks of the CISELNIKY record, so gradeCode and gradeAbbrev never see the marks
    // that CISELNIKY_PRUBEZNE loads.
    return m_codeListsQuery.gradesList();
}

const OwningList<LessonSlot> &CodeLists::lessonSlotsList() const {
    return m_codeListsQuery.lessonSlotsList();
}

const OwningList<GradingGroup> &CodeLists::gradingGroupsList() const {
    return m_gradingCodeListsQuery.gradingGroupsList();
}

const OwningList<Teacher> &CodeLists::teachersList() const {
    return m_teachersQuery.teachersList();
}

SchoolSubject *CodeLists::schoolSubject(int subjectKey) const {
    return findByKey(schoolSubjectList(), subjectKey,
                     [](const SchoolSubject &item) { return item.m_subjectKey; });
}

QString CodeLists::schoolSubjectAbbrev(int subjectKey) const {
    return textOf(schoolSubject(subjectKey),
                  [](const SchoolSubject &item) { return item.m_abbrev.trimmed(); });
}

QString CodeLists::schoolSubjectName(int subjectKey) const {
    return textOf(schoolSubject(subjectKey),
                  [](const SchoolSubject &item) { return item.m_name.trimmed(); });
}

QString CodeLists::schoolSubjectDisplayText(int subjectKey) const {
    return textOf(schoolSubject(subjectKey), [](const SchoolSubject &item) {
        // Trims the joined text once rather than each part, so only blanks at the outer ends of
        // the result are removed; schoolSubjectAbbrev and schoolSubjectName instead trim their
        // single field.
        return pairStr(item.m_abbrev, item.m_name).trimmed();
    });
}

SchoolClass *CodeLists::schoolClass(int classKey) const {
    return findByKey(classesList(), classKey,
                     [](const SchoolClass &item) { return item.m_classKey; });
}

QString CodeLists::classAbbrev(int classKey) const {
    // Unlike the subject texts, the class abbreviation is returned untrimmed.
    return textOf(schoolClass(classKey), [](const SchoolClass &item) { return item.m_abbrev; });
}

GradeCode *CodeLists::gradeCode(int gradeKey) const {
    return findByKey(gradesList(), gradeKey, [](const GradeCode &item) { return item.gradeKey(); });
}

QString CodeLists::gradeAbbrev(int gradeKey) const {
    return textOf(gradeCode(gradeKey), [](const GradeCode &item) { return item.abbrev(); });
}

GradingGroup *CodeLists::gradingGroup(int gradingGroupKey) const {
    return findByKey(gradingGroupsList(), gradingGroupKey,
                     [](const GradingGroup &item) { return item.gradingGroupKey(); });
}

QString CodeLists::gradingGroupAbbrev(int gradingGroupKey) const {
    return textOf(gradingGroup(gradingGroupKey),
                  [](const GradingGroup &item) { return item.abbrev(); });
}

QString CodeLists::gradingGroupDescription(int gradingGroupKey) const {
    return textOf(gradingGroup(gradingGroupKey),
                  [](const GradingGroup &item) { return item.description(); });
}

QString CodeLists::gradingGroupLabelTK(int gradingGroupKey) const {
    return textOf(gradingGroup(gradingGroupKey),
                  [](const GradingGroup &item) { return item.labelTK(); });
}

QString CodeLists::gradingGroupDisplayText(int gradingGroupKey) const {
    // Uses GradingGroup::displayText, which does no trimming, unlike teacherDisplayText below.
    return textOf(gradingGroup(gradingGroupKey),
                  [](const GradingGroup &item) { return item.displayText(); });
}

Teacher *CodeLists::teacher(int teacherKey) const {
    return findByKey(teachersList(), teacherKey,
                     [](const Teacher &item) { return item.m_teacherKey; });
}

QString CodeLists::teacherAbbrev(int teacherKey) const {
    return textOf(teacher(teacherKey), [](const Teacher &item) { return item.m_abbrev; });
}

QString CodeLists::teacherFullName(int teacherKey) const {
    return textOf(teacher(teacherKey), [](const Teacher &item) { return item.m_fullName; });
}

QString CodeLists::teacherDisplayText(int teacherKey) const {
    return textOf(teacher(teacherKey), [](const Teacher &item) {
        // Builds the pair from the raw fields instead of calling Teacher::displayText, and trims
        // the joined result, which Teacher::displayText does not do.
        return pairStr(item.m_abbrev, item.m_fullName).trimmed();
    });
}
