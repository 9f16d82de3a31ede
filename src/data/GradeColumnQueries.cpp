/*
 * Declares, for four grading records, how each maps to a protocol method: the method name, the
 * parameters sent and the members they come from, the single-value answer fields, and the answer
 * sets, whose rows fill a list with elements of another type. Each table is a function-local
 * static, built on first use and returned by reference for every later call.
 */
#include "data/GradeColumnQueries.h"

// Column list of a group, class and subject; each SLOUPCE row becomes one GradeColumn.
const RecordTable<GradeColumnsQuery> &GradeColumnsQuery::table() {
    using R = GradeColumnsQuery;
    using C = GradeColumn;
    // Built once, on the first call; C++ makes that initialization run once even with several
    // threads.
    static const RecordTable<R> table{
        .method = QStringLiteral("SEZNAM_SLOUPCU"),
        .params = {{"PK_SKUPINA", &R::m_groupKey},
                   {"PK_TRIDA", &R::m_classKey},
                   {"PK_PREDMET", &R::m_subjectKey}},
        // The teacher text of each column stays empty.
        .answerSets = {{"SLOUPCE",
                        &R::m_columnsList,
                        {{"PK_ZAZNAM", &C::m_columnKey},
                         {"PORADI", &C::m_order},
                         {"ZNAMKA_ZMENA", &C::m_isGradeChange},
                         {"ZKOUSENI", &C::m_examination},
                         {"VAHA", &C::m_weight},
                         {"PK_UCITEL", &C::m_teacherKey},
                         {"POPIS", &C::m_description},
                         {"POZNAMKA", &C::m_note},
                         {"DATUM", &C::m_date}}}},
    };
    return table;
}

// Details of one column picked by its key; unlike the list rows, its answer also carries
// PK_ZKOUSENI.
const RecordTable<GradeColumnInfoQuery> &GradeColumnInfoQuery::table() {
    using R = GradeColumnInfoQuery;
    static const RecordTable<R> table{
        .method = QStringLiteral("INFORMACE_SLOUPEC"),
        .params = {{"PK_ZAZNAM", &R::m_columnKey}},
        .answer = {{"PORADI", &R::m_order},
                   {"ZNAMKA_ZMENA", &R::m_isGradeChange},
                   {"ZKOUSENI", &R::m_examination},
                   {"PK_ZKOUSENI", &R::m_examinationKey},
                   {"VAHA", &R::m_weight},
                   {"PK_UCITEL", &R::m_teacherKey},
                   {"POPIS", &R::m_description},
                   {"POZNAMKA", &R::m_note},
                   {"DATUM", &R::m_date}},
    };
    return table;
}

// Data for adding a column: the proposed PORADI and the examination types to choose from.
const RecordTable<AddColumnLoad> &AddColumnLoad::table() {
    using R = AddColumnLoad;
    using K = ExaminationKind;
    static const RecordTable<R> table{
        .method = QStringLiteral("KLAS_SLOUPEC_PRIDAT_LOAD"),
        // The class and the classification group travel as two keys here.
        .params = {{"PK_SKUPINA", &R::m_groupKey},
                   {"PK_TRIDA", &R::m_classKey},
                   {"PK_KLAS_SKUPINA", &R::m_gradingGroupKey},
                   {"PK_PREDMET", &R::m_subjectKey}},
        .answer = {{"PORADI", &R::m_order, Null::Never}},
        .answerSets = {{"TYPY_ZKOUSENI",
                        &R::m_examinationList,
                        {{"PK_ZKOUSENI", &K::m_examinationKey},
                         {"ZKRATKA", &K::m_abbrev},
                         {"VAHA", &K::m_weight},
                         {"POPIS", &K::m_description, Null::ForEmpty, mptText}}}},
    };
    return table;
}

// The save's parameters include PORADI and PK_ZKOUSENI, the fields the load answers with, and its
// only answer is ZMENENO.
const RecordTable<AddColumnSave> &AddColumnSave::table() {
    using R = AddColumnSave;
    static const RecordTable<R> table{
        .method = QStringLiteral("KLAS_SLOUPEC_PRIDAT_SAVE"),
        .params = {{"PK_SKUPINA", &R::m_groupKey},
                   {"PK_TRIDA", &R::m_classKey},
                   {"PK_KLAS_SKUPINA", &R::m_gradingGroupKey},
                   {"PK_PREDMET", &R::m_subjectKey},
                   {"PORADI", &R::m_order},
                   {"PK_ZKOUSENI", &R::m_examinationKey},
                   // A number here, though the answers carry this flag as BOOL.
                   {"ZNAMKA_ZMENA", &R::m_isGradeChange, Null::Never, mptInt},
                   {"DATUM", &R::m_date},
                   {"PK_UCITEL", &R::m_teacherKey},
                   {"POZNAMKA", &R::m_note, Null::Never, mptText},
                   {"PK_UZIV_INET", &R::m_userInetKey},
                   {"CLIENT", &R::m_client}},
        .answer = {{"ZMENENO", &R::m_changed}},
    };
    return table;
}
