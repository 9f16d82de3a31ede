/*
 * Copies the identity of a dashboard item into the context of the screen it opens, and describes
 * how the ROZCESTNIK and PRAVE_VYUCUJI records send their inputs and fill their lists. Each
 * assignToContext first rejects a null context, then calls one setter per field it carries and
 * returns true. Fields it does not carry are not touched. The two record tables are function-local
 * statics built on first use.
 */
#include "data/DashboardQueries.h"

#include "data/LessonRecordContext.h"
#include "data/NavigationContext.h"

// --- Items ----------------------------------------------------------------------------------

bool ClassBookTile::assignToContext(NavigationContext *navigationContext) const {
    // A null context changes nothing and reports false, so a caller can tell that the navigation
    // data was not set.
    if (navigationContext == nullptr)
        return false;
    navigationContext->setGroupKey(m_groupKey);
    navigationContext->setClassKey(m_classKey);
    // A class book carries no subject or classification group, so those setters are not called
    // here.
    navigationContext->setClassAbbrev(m_classAbbrev);
    return true;
}

bool ClassGradingTile::assignToContext(NavigationContext *navigationContext) const {
    if (navigationContext == nullptr)
        return false;
    navigationContext->setGroupKey(m_groupKey);
    navigationContext->setClassKey(m_classKey);
    navigationContext->setClassAbbrev(m_classAbbrev);
    navigationContext->setSubjectKey(m_subjectKey);
    navigationContext->setSubjectAbbrev(m_subjectAbbrev);
    navigationContext->setSubjectName(m_subjectName);
    return true;
}

bool GroupGradingTile::assignToContext(NavigationContext *navigationContext) const {
    if (navigationContext == nullptr)
        return false;
    // A group grading sets no class key, just as a class grading sets no classification group.
    navigationContext->setGroupKey(m_groupKey);
    navigationContext->setGradingGroupKey(m_gradingGroupKey);
    navigationContext->setGradingGroupAbbrev(m_gradingGroupAbbrev);
    navigationContext->setGradingGroupDescription(m_gradingGroupDescription);
    navigationContext->setSubjectKey(m_subjectKey);
    navigationContext->setSubjectAbbrev(m_subjectAbbrev);
    navigationContext->setSubjectName(m_subjectName);
    return true;
}

bool LessonNow::assignToContext(LessonRecordContext *lessonRecordContext) const {
    if (lessonRecordContext == nullptr)
        return false;
    // LessonNow feeds a LessonRecordContext rather than a NavigationContext. It is the only item
    // here that also hands on the lesson period, the class-book entry key, the date and the time.
    lessonRecordContext->setGroupKey(m_groupKey);
    lessonRecordContext->setClassKey(m_classKey);
    lessonRecordContext->setClassAbbrev(m_classAbbrev);
    lessonRecordContext->setGradingGroupKey(m_gradingGroupKey);
    lessonRecordContext->setGradingGroupAbbrev(m_gradingGroupAbbrev);
    lessonRecordContext->setGradingGroupDescription(m_gradingGroupDescription);
    lessonRecordContext->setSubjectKey(m_subjectKey);
    lessonRecordContext->setSubjectAbbrev(m_subjectAbbrev);
    lessonRecordContext->setSubjectName(m_subjectName);
    lessonRecordContext->setLessonKey(m_lessonKey);
    lessonRecordContext->setClassBookKey(m_classBookKey);
    lessonRecordContext->setDate(m_date);
    lessonRecordContext->setTime(m_time);
    return true;
}

QString LessonNow::abbrev() const {
    // A nonzero class key wins even when a classification group is also set: classKey 3 with
    // gradingGroupKey 7 gives the class abbreviation.
    if (m_classKey != 0)
        return m_classAbbrev;
    // With both keys 0 the result is the empty text, even if the abbreviation texts were filled.
    return m_gradingGroupKey != 0 ? m_gradingGroupAbbrev : QString();
}

// --- ROZCESTNIK -----------------------------------------------------------------------------

const RecordTable<DashboardQuery> &DashboardQuery::table() {
    using R = DashboardQuery;
    // Sends the single PK_UCITEL parameter. The PK_SKUPINA column of each answer set lands in the
    // matching tile's m_groupKey, and the three subject columns appear in both grading sets.
    static const RecordTable<R> table{
        .method = QStringLiteral("ROZCESTNIK"),
        .params = {{"PK_UCITEL", &R::m_teacherKey}},
        .answerSets = {{"TRIDNI_KNIHY",
                        &R::m_classBookList,
                        {{"PK_SKUPINA", &ClassBookTile::m_groupKey},
                         {"PK_TRIDA", &ClassBookTile::m_classKey},
                         {"TRIDA_ZKRATKA", &ClassBookTile::m_classAbbrev}}},
                       {"KLASIFIKACE",
                        &R::m_gradingClassesList,
                        {{"PK_SKUPINA", &ClassGradingTile::m_groupKey},
                         {"PK_TRIDA", &ClassGradingTile::m_classKey},
                         {"TRIDA_ZKRATKA", &ClassGradingTile::m_classAbbrev},
                         {"PK_PREDMET", &ClassGradingTile::m_subjectKey},
                         {"PREDMET_ZKRATKA", &ClassGradingTile::m_subjectAbbrev},
                         {"PREDMET_NAZEV", &ClassGradingTile::m_subjectName}}},
                       {"KLAS_SKUPINY",
                        &R::m_gradingGradingGroupsList,
                        {{"PK_SKUPINA", &GroupGradingTile::m_groupKey},
                         {"PK_KLAS_SKUPINA", &GroupGradingTile::m_gradingGroupKey},
                         {"KLAS_SKUPINA_ZKRATKA", &GroupGradingTile::m_gradingGroupAbbrev},
                         {"KLAS_SKUPINA_POPIS", &GroupGradingTile::m_gradingGroupDescription},
                         {"PK_PREDMET", &GroupGradingTile::m_subjectKey},
                         {"PREDMET_ZKRATKA", &GroupGradingTile::m_subjectAbbrev},
                         {"PREDMET_NAZEV", &GroupGradingTile::m_subjectName}}}},
    };
    return table;
}

int DashboardQuery::count() const {
    // Sums the three list sizes, so 2 class books, 3 class gradings and 1 group grading give 6.
    // The result is 0 when all three lists are empty.
    return m_classBookList.count() + m_gradingClassesList.count() +
           m_gradingGradingGroupsList.count();
}

// --- PRAVE_VYUCUJI --------------------------------------------------------------------------

const RecordTable<LessonsNowQuery> &LessonsNowQuery::table() {
    using R = LessonsNowQuery;
    // The answer set is named TRIDNI_KNIHY, like the first set of ROZCESTNIK, but it fills
    // LessonNow items. Its PK_ZAZNAM column becomes m_classBookKey, and its DATUM and CAS columns
    // carry each lesson's own date and time, apart from the inputs of the same names.
    static const RecordTable<R> table{
        .method = QStringLiteral("PRAVE_VYUCUJI"),
        .params = {{"PK_UCITEL", &R::m_teacherKey}, {"DATUM", &R::m_date}, {"CAS", &R::m_time}},
        .answerSets = {{"TRIDNI_KNIHY",
                        &R::m_teachList,
                        {{"DATUM", &LessonNow::m_date},
                         {"CAS", &LessonNow::m_time},
                         {"PK_HODINA", &LessonNow::m_lessonKey},
                         {"PK_ZAZNAM", &LessonNow::m_classBookKey},
                         {"PK_SKUPINA", &LessonNow::m_groupKey},
                         {"PK_PREDMET", &LessonNow::m_subjectKey},
                         {"PREDMET_ZKRATKA", &LessonNow::m_subjectAbbrev},
                         {"PREDMET_NAZEV", &LessonNow::m_subjectName},
                         {"PK_TRIDA", &LessonNow::m_classKey},
                         {"TRIDA_ZKRATKA", &LessonNow::m_classAbbrev},
                         {"PK_KLAS_SKUPINA", &LessonNow::m_gradingGroupKey},
                         {"KLAS_SKUPINA_ZKRATKA", &LessonNow::m_gradingGroupAbbrev},
                         {"KLAS_SKUPINA_POPIS", &LessonNow::m_gradingGroupDescription}}}},
    };
    return table;
}
