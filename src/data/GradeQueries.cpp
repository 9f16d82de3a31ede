/*
 * Describes four grading requests as tables that map each parameter, answer field and data set
 * column to a member, and adds the steps GradesQuery does by hand. Each table is a function-local
 * static, built on the first call and shared by every record of its type. For GradesQuery the
 * pupils are placed with assignPupilsList: the ZACI set sent out is made from that list, and the
 * answer rows are merged back into the same items by pupil key.
 */
#include "data/GradeQueries.h"

#include "data/RecordHelpers.h"

const RecordTable<PupilsQuery> &PupilsQuery::table() {
    using R = PupilsQuery;
    // The pupil's key is read from PK_ZAZNAM here, while the grading requests send it as PK_ZAK.
    static const RecordTable<R> table{
        .method = QStringLiteral("SEZNAM_ZAKU"),
        .params = {{"PK_SKUPINA", &R::m_groupKey},
                   {"PK_TRIDA", &R::m_classKey},
                   {"PK_PREDMET", &R::m_subjectKey}},
        .answerSets = {{"ZACI",
                        &R::m_pupilsList,
                        {{"PK_ZAZNAM", &Pupil::m_pupilKey},
                         {"CELE_JMENO", &Pupil::m_fullName},
                         {"KATALOGOVE_CISLO", &Pupil::m_catalogueNumber}}}},
    };
    return table;
}

const RecordTable<GradesQuery> &GradesQuery::table() {
    using R = GradesQuery;
    // There is no answer set: the marks are merged by responseToData below into the items already
    // in m_gradingList, not added as new ones.
    static const RecordTable<R> table{
        .method = QStringLiteral("SEZNAM_ZNAMEK"),
        .params = {{"PK_SKUPINA", &R::m_groupKey},
                   {"PK_TRIDA", &R::m_classKey},
                   {"PK_PREDMET", &R::m_subjectKey},
                   {"PK_SLOUPEC", &R::m_columnKey}},
        .paramSets = {{"ZACI", &R::m_gradingList, {{"PK_ZAK", &PupilGrade::m_pupilKey}}}},
    };
    return table;
}

bool GradesQuery::initData() {
    m_gradingList.clear();
    return true;
}

bool GradesQuery::responseToData(Response *response) {
    if (response == nullptr)
        return false;
    DataRow row(response->dataSet(QStringLiteral("ZACI")));
    // Rows are matched to pupils by key, not by position, so the answer may list them in any order
    // or leave pupils out.
    while (row.next()) {
        // An absent row ends the merge with false; pupils updated by earlier rows keep their new
        // marks.
        if (row.isAbsent())
            return false;
        // Example: with pupils 11 and 12 held, a row with PK_ZAK 12 fills the second item, and a
        // row with PK_ZAK 13 finds nothing and is skipped.
        PupilGrade *pupil = findByKey(m_gradingList, readInt(row, QStringLiteral("PK_ZAK")),
                                      [](const PupilGrade &item) { return item.m_pupilKey; });
        if (pupil == nullptr)
            continue;
        // Only the mark fields are written; the pupil's key, name and register number stay as
        // assignPupilsList set them.
        pupil->m_gradeKey = readInt(row, QStringLiteral("PK_ZNAMKA"));
        pupil->m_gradingKey = readInt(row, QStringLiteral("PK_KLASIFIKACE"));
        pupil->m_note = readString(row, QStringLiteral("POZNAMKA"));
        pupil->m_date = readDate(row, QStringLiteral("DATUM"));
    }
    return true;
}

bool GradesQuery::assignPupilsList(const OwningList<Pupil> *pupilsList) {
    // Emptied before the null check, so a null list leaves no pupils and the answer false.
    m_gradingList.clear();
    if (pupilsList == nullptr)
        return false;
    for (const auto &pupil : *pupilsList) {
        // Null entries are dropped, so the list can end up shorter than the source.
        if (pupil == nullptr)
            continue;
        // Each copy is a new PupilGrade owned by m_gradingList, its mark fields at their defaults
        // (mark key 0).
        auto item = std::make_unique<PupilGrade>();
        // The pupil only: a mark of the source does not belong to this column.
        if (item->Pupil::assign(pupil.get()))
            m_gradingList.add(std::move(item));
    }
    return true;
}

const RecordTable<GradeQuery> &GradeQuery::table() {
    using R = GradeQuery;
    // The answer fields are single values, and none of the four keys is read back, so the inputs
    // stay as set.
    static const RecordTable<R> table{
        .method = QStringLiteral("KLASIFIKACE_ZAZNAM"),
        .params = {{"PK_ZAK", &R::m_pupilKey},
                   {"PK_PREDMET", &R::m_subjectKey},
                   {"PK_TRIDA", &R::m_classKey},
                   {"PK_SLOUPEC", &R::m_columnKey}},
        .answer = {{"PK_ZNAMKA", &R::m_gradeKey},
                   {"PREDMET_ZKRATKA", &R::m_subjectAbbrev},
                   {"PREDMET_NAZEV", &R::m_subjectName},
                   {"TRIDA_ZKRATKA", &R::m_classAbbrev},
                   {"POZNAMKA", &R::m_note},
                   {"DATUM", &R::m_date}},
    };
    return table;
}

const RecordTable<GradeSave> &GradeSave::table() {
    using R = GradeSave;
    // With m_gradeKey 0 the PK_ZNAMKA parameter goes out null, the case that cancels a mark;
    // PK_ZAK, by contrast, goes out as 0 rather than null.
    static const RecordTable<R> table{
        .method = QStringLiteral("KLASIFIKACE_UPRAVA"),
        .params = {{"PK_ZAK", &R::m_pupilKey, Null::Never},
                   {"PK_UCITEL", &R::m_teacherKey},
                   {"PK_PREDMET", &R::m_subjectKey},
                   {"PK_TRIDA", &R::m_classKey},
                   {"PK_SLOUPEC", &R::m_columnKey},
                   {"PK_ZNAMKA", &R::m_gradeKey},
                   {"PK_ZKOUSENI", &R::m_examinationKey},
                   {"DATUM", &R::m_date},
                   {"POZNAMKA", &R::m_note},
                   {"PK_UZIV_INET", &R::m_userInetKey},
                   {"CLIENT", &R::m_client, Null::Never}},
        .answer = {{"ZMENENO", &R::m_changed, Null::Never}},
    };
    return table;
}
