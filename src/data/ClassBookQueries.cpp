#include "data/ClassBookQueries.h"

#include "data/RecordHelpers.h"
#include "protocol/Request.h"
#include "protocol/Response.h"

namespace {

const QString RecordsName = QStringLiteral("ZAZNAMY");

// The columns that a day overview and a teacher's day share.
void readOverviewRow(DataRow &row, ClassBookEntry &item) {
    item.m_classBookKey = readInt(row, QStringLiteral("PK_ZAZNAM"));
    item.m_lessonKey = readInt(row, QStringLiteral("PK_HODINA"));
    item.m_subjectKey = readInt(row, QStringLiteral("PK_PREDMET"));
    item.m_teacherKey = readInt(row, QStringLiteral("PK_UCITEL"));
    item.m_order = readInt(row, QStringLiteral("PORADI"));
    item.m_topic = readString(row, QStringLiteral("TEMA"));
    item.m_teaching = readInt(row, QStringLiteral("VYUKA"));
    item.m_note = readString(row, QStringLiteral("POZNAMKA"));
    item.m_notebook = readText(row, QStringLiteral("ZAPISNIK"));
    item.m_gradingGroupKey = readInt(row, QStringLiteral("PK_KLAS_SKUPINA"));
    item.m_gradingGroupAbbrev = readString(row, QStringLiteral("KLAS_SKUPINA_ZKRATKA"));
    item.m_gradingGroupDescription = readString(row, QStringLiteral("KLAS_SKUPINA_POPIS"));
}

const auto OverviewKey = [](const ClassBookEntry &item) { return item.m_classBookKey; };

} // namespace

// --- DayOverviewQuery --------------------------------------------------------------

QString DayOverviewQuery::methodName() const {
    return QStringLiteral("TRIDNI_KNIHA_PREHLED_DEN");
}

bool DayOverviewQuery::initData() {
    m_overviewList.clear();
    return true;
}

bool DayOverviewQuery::dataToRequest(Request *request) {
    if (request == nullptr)
        return false;
    setOptionalKey(request->param(QStringLiteral("PK_SKUPINA")), m_groupKey);
    setOptionalDate(request->param(QStringLiteral("DATUM")), m_date);
    setOptionalKey(request->param(QStringLiteral("PK_TRIDA")), m_classKey);
    setOptionalKey(request->param(QStringLiteral("PK_KLAS_SKUPINA")), m_gradingGroupKey);
    setOptionalKey(request->param(QStringLiteral("PK_ZAZNAM")), m_classBookKey);
    return true;
}

bool DayOverviewQuery::responseToData(Response *response) {
    if (response == nullptr)
        return false;
    return readDataSet(*response, RecordsName, m_overviewList, readOverviewRow);
}

void DayOverviewQuery::clear() {
    m_groupKey = 0;
    m_date = QDate();
    m_classKey = 0;
    m_gradingGroupKey = 0;
    m_classBookKey = 0;
    m_overviewList.clear();
}

bool DayOverviewQuery::assign(const DayOverviewQuery *dayOverviewQuery) {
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

QString TodayLessonsQuery::methodName() const {
    return QStringLiteral("DNES_VYUCUJI");
}

bool TodayLessonsQuery::initData() {
    m_overviewList.clear();
    return true;
}

bool TodayLessonsQuery::dataToRequest(Request *request) {
    if (request == nullptr)
        return false;
    setOptionalKey(request->param(QStringLiteral("PK_UCITEL")), m_teacherKey);
    setOptionalDate(request->param(QStringLiteral("DATUM")), m_date);
    return true;
}

bool TodayLessonsQuery::responseToData(Response *response) {
    if (response == nullptr)
        return false;
    return readDataSet(*response, RecordsName, m_overviewList, [](DataRow &row, TodayLesson &item) {
        readOverviewRow(row, item);
        item.m_groupKey = readInt(row, QStringLiteral("PK_SKUPINA"));
        item.m_classKey = readInt(row, QStringLiteral("PK_TRIDA"));
        item.m_date = readDate(row, QStringLiteral("DATUM"));
    });
}

TodayLesson *TodayLessonsQuery::todayLesson(int classBookKey) const {
    return findByKey(m_overviewList, classBookKey, OverviewKey);
}

// --- LessonEntryLoad ----------------------------------------------------------------

QString LessonEntryLoad::methodName() const {
    return QStringLiteral("TK_ZAZNAM_UPRAVIT_LOAD");
}

bool LessonEntryLoad::initData() {
    m_order = 0;
    m_orderProposal = 0;
    m_topic.clear();
    m_note.clear();
    m_notebook.clear();
    m_taughtTopicsList.clear();
    m_syllabusTopicsList.clear();
    return true;
}

bool LessonEntryLoad::dataToRequest(Request *request) {
    if (request == nullptr)
        return false;
    setOptionalKey(request->param(QStringLiteral("PK_ZAZNAM")), m_classBookKey);
    return true;
}

bool LessonEntryLoad::responseToData(Response *response) {
    if (response == nullptr)
        return false;
    m_order = readInt(*response, QStringLiteral("PORADI"));
    m_orderProposal = readInt(*response, QStringLiteral("PORADI_NAVRH"));
    m_topic = readString(*response, QStringLiteral("TEMA"));
    m_note = readString(*response, QStringLiteral("POZNAMKA"));
    m_notebook = readText(*response, QStringLiteral("ZAPISNIK"));
    return readDataSet(*response, QStringLiteral("TEMATA_ODUCENA"), m_taughtTopicsList,
                       [](DataRow &row, Topic &item) {
                           item = Topic(readDate(row, QStringLiteral("DATUM")),
                                        readString(row, QStringLiteral("TEMA")));
                       }) &&
           readDataSet(*response, QStringLiteral("TEMATA_OSNOVA"), m_syllabusTopicsList,
                       [](DataRow &row, Topic &item) {
                           item = Topic(QDate(), readString(row, QStringLiteral("TEMA")));
                       });
}

// --- LessonEntrySave ----------------------------------------------------------------

QString LessonEntrySave::methodName() const {
    return QStringLiteral("TK_ZAZNAM_UPRAVIT_SAVE");
}

bool LessonEntrySave::initData() {
    m_changed = 0;
    return true;
}

bool LessonEntrySave::dataToRequest(Request *request) {
    if (request == nullptr)
        return false;
    setOptionalKey(request->param(QStringLiteral("PK_ZAZNAM")), m_classBookKey);
    setOptionalKey(request->param(QStringLiteral("PORADI")), m_order);
    setOptionalString(request->param(QStringLiteral("TEMA")), m_topic);
    setOptionalString(request->param(QStringLiteral("POZNAMKA")), m_note);
    setOptionalText(request->param(QStringLiteral("ZAPISNIK")), m_notebook);
    setOptionalKey(request->param(QStringLiteral("PK_UZIV_INET")), m_userInetKey);
    setOptionalKey(request->param(QStringLiteral("CLIENT")), m_client);
    return true;
}

bool LessonEntrySave::responseToData(Response *response) {
    if (response == nullptr)
        return false;
    m_changed = readInt(*response, QStringLiteral("ZMENENO"));
    return true;
}

// --- SubjectHistoryQuery ------------------------------------------------------

QString SubjectHistoryQuery::methodName() const {
    return QStringLiteral("TK_HISTORIE_PREDMET");
}

bool SubjectHistoryQuery::initData() {
    m_recordsList.clear();
    return true;
}

bool SubjectHistoryQuery::dataToRequest(Request *request) {
    if (request == nullptr)
        return false;
    setOptionalKey(request->param(QStringLiteral("PK_PREDMET")), m_subjectKey);
    setOptionalKey(request->param(QStringLiteral("PK_TRIDA")), m_classKey);
    setOptionalKey(request->param(QStringLiteral("PK_KLAS_SKUPINA")), m_gradingGroupKey);
    return true;
}

bool SubjectHistoryQuery::responseToData(Response *response) {
    if (response == nullptr)
        return false;
    return readDataSet(*response, RecordsName, m_recordsList,
                       [](DataRow &row, ClassBookLesson &item) {
                           // The history names its entry key column PK.
                           item.setClassBookKey(readInt(row, QStringLiteral("PK")));
                           item.setGroupKey(readInt(row, QStringLiteral("PK_SKUPINA")));
                           item.setDate(readDate(row, QStringLiteral("DATUM")));
                           item.setLessonKey(readInt(row, QStringLiteral("PK_HODINA")));
                           item.setClassKey(readInt(row, QStringLiteral("PK_TRIDA")));
                           item.setGradingGroupKey(readInt(row, QStringLiteral("PK_KLAS_SKUPINA")));
                           item.setSubjectKey(readInt(row, QStringLiteral("PK_PREDMET")));
                           item.setTeacherKey(readInt(row, QStringLiteral("PK_UCITEL")));
                           item.setOrder(readInt(row, QStringLiteral("PORADI")));
                           item.setTopic(readString(row, QStringLiteral("TEMA")));
                           item.setTeaching(readInt(row, QStringLiteral("VYUKA")));
                           item.setNote(readString(row, QStringLiteral("POZNAMKA")));
                           item.setNotebook(readText(row, QStringLiteral("ZAPISNIK")));
                           item.setAction(readInt(row, QStringLiteral("AKCE")));
                       });
}

void SubjectHistoryQuery::clear() {
    m_subjectKey = 0;
    m_classKey = 0;
    m_gradingGroupKey = 0;
    m_recordsList.clear();
}

bool SubjectHistoryQuery::assign(const SubjectHistoryQuery *subjectHistoryQuery) {
    if (subjectHistoryQuery == this)
        return true;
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
    return findByKey(m_recordsList, classBookKey,
                     [](const ClassBookLesson &item) { return item.classBookKey(); });
}
