/*
 * Describes the class book server calls as static field tables. Each table maps a method name to
 * the parameters sent, the single answer values and the named answer sets that fill item lists. A
 * day overview and a teacher's day share one column list; the teacher's day adds group, class and
 * date. The queries clear through their table's parameter reset, copy their parameters and then
 * their items, and look items up by class book key.
 */
#include "data/ClassBookQueries.h"

#include "data/RecordHelpers.h"
namespace {

// The answer set name shared by the day overview, the teacher's day and the subject history.
const char *const RecordsName = "ZAZNAMY";

// The columns that a day overview and a teacher's day share, then extra.
template <typename TItem>
std::vector<Field<TItem>> overviewColumns(std::initializer_list<Field<TItem>> extra = {}) {
    using E = ClassBookEntry;
    // Built per item type so the ClassBookEntry member pointers serve both ClassBookEntry and
    // TodayLesson lists. In every table of this file, only the notebook column carries
    // Null::ForEmpty and mptText.
    std::vector<Field<TItem>> columns{{"PK_ZAZNAM", &E::m_classBookKey},
                                      {"PK_HODINA", &E::m_lessonKey},
                                      {"PK_PREDMET", &E::m_subjectKey},
                                      {"PK_UCITEL", &E::m_teacherKey},
                                      {"PORADI", &E::m_order},
                                      {"TEMA", &E::m_topic},
                                      {"VYUKA", &E::m_teaching},
                                      {"POZNAMKA", &E::m_note},
                                      {"ZAPISNIK", &E::m_notebook, Null::ForEmpty, mptText},
                                      {"PK_KLAS_SKUPINA", &E::m_gradingGroupKey},
                                      {"KLAS_SKUPINA_ZKRATKA", &E::m_gradingGroupAbbrev},
                                      {"KLAS_SKUPINA_POPIS", &E::m_gradingGroupDescription}};
    // Extra columns go after the twelve shared ones. The default empty list leaves just the twelve
    // for the day overview.
    columns.insert(columns.end(), extra);
    return columns;
}

// One key reader serves both lists: a TodayLesson is a ClassBookEntry, so lookups by class book
// key share it.
const auto OverviewKey = [](const ClassBookEntry &item) { return item.m_classBookKey; };

} // namespace

// --- DayOverviewQuery --------------------------------------------------------------

const RecordTable<DayOverviewQuery> &DayOverviewQuery::table() {
    using R = DayOverviewQuery;
    // A function-local static, built on the first call and shared by every DayOverviewQuery; each
    // table below works the same way.
    static const RecordTable<R> table{
        .method = QStringLiteral("TRIDNI_KNIHA_PREHLED_DEN"),
        .params = {{"PK_SKUPINA", &R::m_groupKey},
                   {"DATUM", &R::m_date},
                   {"PK_TRIDA", &R::m_classKey},
                   {"PK_KLAS_SKUPINA", &R::m_gradingGroupKey},
                   {"PK_ZAZNAM", &R::m_classBookKey}},
        .answerSets = {{RecordsName, &R::m_overviewList, overviewColumns<ClassBookEntry>()}},
    };
    return table;
}

void DayOverviewQuery::clear() {
    // Parameters are reset through the table's own list, then the items are emptied separately.
    table().clearParams(*this);
    m_overviewList.clear();
}

bool DayOverviewQuery::assign(const DayOverviewQuery *dayOverviewQuery) {
    // Unlike the subject history, a null source returns false and leaves this query untouched
    // rather than cleared.
    if (dayOverviewQuery == nullptr)
        return false;
    if (dayOverviewQuery == this)
        return true;
    m_groupKey = dayOverviewQuery->m_groupKey;
    m_date = dayOverviewQuery->m_date;
    m_classKey = dayOverviewQuery->m_classKey;
    m_gradingGroupKey = dayOverviewQuery->m_gradingGroupKey;
    m_classBookKey = dayOverviewQuery->m_classBookKey;
    duplicateItems(m_overviewList, dayOverviewQuery->m_overviewList);
    return true;
}

ClassBookEntry *DayOverviewQuery::classBookEntry(int classBookKey) const {
    return findByKey(m_overviewList, classBookKey, OverviewKey);
}

// --- TodayLessonsQuery ----------------------------------------------------------

const RecordTable<TodayLessonsQuery> &TodayLessonsQuery::table() {
    using R = TodayLessonsQuery;
    // Only the teacher and date are sent; each returned row also fills the group, class and date
    // of its TodayLesson.
    static const RecordTable<R> table{
        .method = QStringLiteral("DNES_VYUCUJI"),
        .params = {{"PK_UCITEL", &R::m_teacherKey}, {"DATUM", &R::m_date}},
        .answerSets = {{RecordsName, &R::m_overviewList,
                        overviewColumns<TodayLesson>({{"PK_SKUPINA", &TodayLesson::m_groupKey},
                                                      {"PK_TRIDA", &TodayLesson::m_classKey},
                                                      {"DATUM", &TodayLesson::m_date}})}},
    };
    return table;
}

TodayLesson *TodayLessonsQuery::todayLesson(int classBookKey) const {
    return findByKey(m_overviewList, classBookKey, OverviewKey);
}

// --- LessonEntryLoad ----------------------------------------------------------------

const RecordTable<LessonEntryLoad> &LessonEntryLoad::table() {
    using R = LessonEntryLoad;
    // Topic names LessonEntryLoad a friend, so these member pointers can reach its private fields.
    // Taught topics fill both date and text; syllabus topics fill text only, so their date stays
    // null.
    static const RecordTable<R> table{
        .method = QStringLiteral("TK_ZAZNAM_UPRAVIT_LOAD"),
        .params = {{"PK_ZAZNAM", &R::m_classBookKey}},
        .answer = {{"PORADI", &R::m_order},
                   {"PORADI_NAVRH", &R::m_orderProposal},
                   {"TEMA", &R::m_topic},
                   {"POZNAMKA", &R::m_note},
                   {"ZAPISNIK", &R::m_notebook, Null::ForEmpty, mptText}},
        .answerSets = {{"TEMATA_ODUCENA",
                        &R::m_taughtTopicsList,
                        {{"DATUM", &Topic::m_date}, {"TEMA", &Topic::m_topic}}},
                       // The syllabus topics have no date.
                       {"TEMATA_OSNOVA", &R::m_syllabusTopicsList, {{"TEMA", &Topic::m_topic}}}},
    };
    return table;
}

// --- LessonEntrySave ----------------------------------------------------------------

const RecordTable<LessonEntrySave> &LessonEntrySave::table() {
    using R = LessonEntrySave;
    // The user and client are sent along with the edited entry, and the answer's ZMENENO value
    // lands in m_changed.
    static const RecordTable<R> table{
        .method = QStringLiteral("TK_ZAZNAM_UPRAVIT_SAVE"),
        .params = {{"PK_ZAZNAM", &R::m_classBookKey},
                   {"PORADI", &R::m_order},
                   {"TEMA", &R::m_topic},
                   {"POZNAMKA", &R::m_note},
                   {"ZAPISNIK", &R::m_notebook, Null::ForEmpty, mptText},
                   {"PK_UZIV_INET", &R::m_userInetKey},
                   {"CLIENT", &R::m_client}},
        .answer = {{"ZMENENO", &R::m_changed}},
    };
    return table;
}

// --- SubjectHistoryQuery ------------------------------------------------------

const RecordTable<SubjectHistoryQuery> &SubjectHistoryQuery::table() {
    using R = SubjectHistoryQuery;
    using L = ClassBookLesson;
    // The member pointers reach ClassBookLesson's private fields because it names
    // SubjectHistoryQuery a friend.
    static const RecordTable<R> table{
        .method = QStringLiteral("TK_HISTORIE_PREDMET"),
        .params = {{"PK_PREDMET", &R::m_subjectKey},
                   {"PK_TRIDA", &R::m_classKey},
                   {"PK_KLAS_SKUPINA", &R::m_gradingGroupKey}},
        .answerSets = {{RecordsName,
                        &R::m_recordsList,
                        // The history names its entry key column PK.
                        {{"PK", &L::m_classBookKey},
                         {"PK_SKUPINA", &L::m_groupKey},
                         {"DATUM", &L::m_date},
                         {"PK_HODINA", &L::m_lessonKey},
                         {"PK_TRIDA", &L::m_classKey},
                         {"PK_KLAS_SKUPINA", &L::m_gradingGroupKey},
                         {"PK_PREDMET", &L::m_subjectKey},
                         {"PK_UCITEL", &L::m_teacherKey},
                         {"PORADI", &L::m_order},
                         {"TEMA", &L::m_topic},
                         {"VYUKA", &L::m_teaching},
                         {"POZNAMKA", &L::m_note},
                         {"ZAPISNIK", &L::m_notebook, Null::ForEmpty, mptText},
                         {"AKCE", &L::m_action}}}},
    };
    return table;
}

void SubjectHistoryQuery::clear() {
    table().clearParams(*this);
    m_recordsList.clear();
}

bool SubjectHistoryQuery::assign(const SubjectHistoryQuery *subjectHistoryQuery) {
    // The self check comes first, because clear would otherwise empty the source before copying.
    if (subjectHistoryQuery == this)
        return true;
    // Cleared before the null check, so a null source leaves the query empty and returns false.
    clear();
    if (subjectHistoryQuery == nullptr)
        return false;
    m_subjectKey = subjectHistoryQuery->m_subjectKey;
    m_classKey = subjectHistoryQuery->m_classKey;
    m_gradingGroupKey = subjectHistoryQuery->m_gradingGroupKey;
    duplicateItems(m_recordsList, subjectHistoryQuery->m_recordsList);
    return true;
}

ClassBookLesson *SubjectHistoryQuery::classBookLesson(int classBookKey) const {
    // Reads the key through the accessor, since ClassBookLesson keeps its fields private.
    return findByKey(m_recordsList, classBookKey,
                     [](const ClassBookLesson &item) { return item.classBookKey(); });
}
