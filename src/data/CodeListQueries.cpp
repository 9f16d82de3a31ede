/*
 * Describes, for each of the three code-list records, the server method it calls, the parameters
 * it sends and how each answer set's columns fill the fields of the list items. Each description
 * is a function-local static, built on the first call of table() and shared by every later one.
 */
#include "data/CodeListQueries.h"

const RecordTable<CodeListsQuery> &CodeListsQuery::table() {
    using R = CodeListsQuery;
    // The member pointers to the private fields of GradeCode and LessonSlot are allowed because
    // those classes declare CodeListsQuery a friend; SchoolSubject and SchoolClass expose their
    // fields publicly.
    static const RecordTable<R> table{
        .method = QStringLiteral("CISELNIKY"),
        .answerSets = {{"PREDMETY",
                        &R::m_schoolSubjectList,
                        {{"PK_ZAZNAM", &SchoolSubject::m_subjectKey},
                         {"ZKRATKA", &SchoolSubject::m_abbrev},
                         {"NAZEV", &SchoolSubject::m_name}}},
                       {"TRIDY",
                        &R::m_classesList,
                        {{"PK_ZAZNAM", &SchoolClass::m_classKey},
                         {"ZKRATKA", &SchoolClass::m_abbrev}}},
                       {"PRUBEZNE_ZNAMKY",
                        &R::m_gradesList,
                        {{"PK_ZAZNAM", &GradeCode::m_gradeKey},
                         {"ZKRATKA", &GradeCode::m_abbrev},
                         {"HODNOTA", &GradeCode::m_value}}},
                       {"VYUCOVACI_HODINY",
                        &R::m_lessonSlotsList,
                        {{"PK_HODINA", &LessonSlot::m_lessonKey},
                         {"ZKRATKA", &LessonSlot::m_abbrev},
                         {"ZACATEK_HOD", &LessonSlot::m_startHour},
                         {"ZACATEK_MIN", &LessonSlot::m_startMin},
                         {"KONEC_HOD", &LessonSlot::m_endHour},
                         {"KONEC_MIN", &LessonSlot::m_endMin}}}},
    };
    return table;
}

const RecordTable<GradingCodeListsQuery> &GradingCodeListsQuery::table() {
    using R = GradingCodeListsQuery;
    // The two flags go out as the LOAD_KLAS_SKUPINY and LOAD_PRUB_ZNAMKY parameters. Here the
    // marks take their key from the PK_ZNAMKA column, while CISELNIKY fills the same field from
    // PK_ZAZNAM, so a column rename has to be made in the matching table.
    static const RecordTable<R> table{
        .method = QStringLiteral("CISELNIKY_PRUBEZNE"),
        .params = {{"LOAD_KLAS_SKUPINY", &R::m_loadGradingGroups},
                   {"LOAD_PRUB_ZNAMKY", &R::m_loadGrades}},
        .answerSets = {{"KLAS_SKUPINY",
                        &R::m_gradingGroupsList,
                        {{"PK_KLAS_SKUPINA", &GradingGroup::m_gradingGroupKey},
                         {"PK_SKUPINA", &GradingGroup::m_groupKey},
                         {"ZKRATKA", &GradingGroup::m_abbrev},
                         {"POPIS", &GradingGroup::m_description},
                         {"OZNACENI_TK", &GradingGroup::m_labelTK}}},
                       {"PRUBEZNE_ZNAMKY",
                        &R::m_gradesList,
                        {{"PK_ZNAMKA", &GradeCode::m_gradeKey},
                         {"ZKRATKA", &GradeCode::m_abbrev},
                         {"HODNOTA", &GradeCode::m_value}}}},
    };
    return table;
}

const RecordTable<TeachersQuery> &TeachersQuery::table() {
    using R = TeachersQuery;
    // UCITELE sends no parameters; its one answer set fills the Teacher items, whose fields are
    // public.
    static const RecordTable<R> table{
        .method = QStringLiteral("UCITELE"),
        .answerSets = {{"UCITELE",
                        &R::m_teachersList,
                        {{"PK_ZAZNAM", &Teacher::m_teacherKey},
                         {"ZKRATKA", &Teacher::m_abbrev},
                         {"CELE_JMENO", &Teacher::m_fullName}}}},
    };
    return table;
}
