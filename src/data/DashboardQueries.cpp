#include "data/DashboardQueries.h"

#include "data/LessonRecordContext.h"
#include "data/NavigationContext.h"
#include "protocol/Request.h"
#include "protocol/Response.h"

namespace {

// No time, and a time of exactly midnight, go out as null.
void setOptionalTime(MethodParam &param, const QTime &value) {
    if (!value.isValid() || value == QTime(0, 0))
        param.setNull();
    else
        param.setTime(value);
}

} // namespace

// --- Items ----------------------------------------------------------------------------------

bool ClassBookTile::assignToContext(NavigationContext *navigationContext) const {
    if (navigationContext == nullptr)
        return false;
    navigationContext->setGroupKey(m_groupKey);
    navigationContext->setClassKey(m_classKey);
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
    if (m_classKey != 0)
        return m_classAbbrev;
    return m_gradingGroupKey != 0 ? m_gradingGroupAbbrev : QString();
}

// --- ROZCESTNIK -----------------------------------------------------------------------------

QString DashboardQuery::methodName() const {
    return QStringLiteral("ROZCESTNIK");
}

bool DashboardQuery::initData() {
    m_classBookList.clear();
    m_gradingClassesList.clear();
    m_gradingGradingGroupsList.clear();
    return true;
}

bool DashboardQuery::dataToRequest(Request *request) {
    if (request == nullptr)
        return false;
    setOptionalKey(request->param(QStringLiteral("PK_UCITEL")), m_teacherKey);
    return true;
}

bool DashboardQuery::responseToData(Response *response) {
    if (response == nullptr)
        return false;
    return readDataSet(*response, QStringLiteral("TRIDNI_KNIHY"), m_classBookList,
                       [](DataRow &row, ClassBookTile &item) {
                           item.m_groupKey = readInt(row, QStringLiteral("PK_SKUPINA"));
                           item.m_classKey = readInt(row, QStringLiteral("PK_TRIDA"));
                           item.m_classAbbrev = readString(row, QStringLiteral("TRIDA_ZKRATKA"));
                       }) &&
           readDataSet(*response, QStringLiteral("KLASIFIKACE"), m_gradingClassesList,
                       [](DataRow &row, ClassGradingTile &item) {
                           item.m_groupKey = readInt(row, QStringLiteral("PK_SKUPINA"));
                           item.m_classKey = readInt(row, QStringLiteral("PK_TRIDA"));
                           item.m_classAbbrev = readString(row, QStringLiteral("TRIDA_ZKRATKA"));
                           item.m_subjectKey = readInt(row, QStringLiteral("PK_PREDMET"));
                           item.m_subjectAbbrev =
                               readString(row, QStringLiteral("PREDMET_ZKRATKA"));
                           item.m_subjectName = readString(row, QStringLiteral("PREDMET_NAZEV"));
                       }) &&
           readDataSet(*response, QStringLiteral("KLAS_SKUPINY"), m_gradingGradingGroupsList,
                       [](DataRow &row, GroupGradingTile &item) {
                           item.m_groupKey = readInt(row, QStringLiteral("PK_SKUPINA"));
                           item.m_gradingGroupKey = readInt(row, QStringLiteral("PK_KLAS_SKUPINA"));
                           item.m_gradingGroupAbbrev =
                               readString(row, QStringLiteral("KLAS_SKUPINA_ZKRATKA"));
                           item.m_gradingGroupDescription =
                               readString(row, QStringLiteral("KLAS_SKUPINA_POPIS"));
                           item.m_subjectKey = readInt(row, QStringLiteral("PK_PREDMET"));
                           item.m_subjectAbbrev =
                               readString(row, QStringLiteral("PREDMET_ZKRATKA"));
                           item.m_subjectName = readString(row, QStringLiteral("PREDMET_NAZEV"));
                       });
}

int DashboardQuery::count() const {
    return m_classBookList.count() + m_gradingClassesList.count() +
           m_gradingGradingGroupsList.count();
}

// --- PRAVE_VYUCUJI --------------------------------------------------------------------------

QString LessonsNowQuery::methodName() const {
    return QStringLiteral("PRAVE_VYUCUJI");
}

bool LessonsNowQuery::initData() {
    m_teachList.clear();
    return true;
}

bool LessonsNowQuery::dataToRequest(Request *request) {
    if (request == nullptr)
        return false;
    setOptionalKey(request->param(QStringLiteral("PK_UCITEL")), m_teacherKey);
    setOptionalDate(request->param(QStringLiteral("DATUM")), m_date);
    setOptionalTime(request->param(QStringLiteral("CAS")), m_time);
    return true;
}

bool LessonsNowQuery::responseToData(Response *response) {
    if (response == nullptr)
        return false;
    return readDataSet(
        *response, QStringLiteral("TRIDNI_KNIHY"), m_teachList, [](DataRow &row, LessonNow &item) {
            item.m_date = readDate(row, QStringLiteral("DATUM"));
            item.m_time = readTime(row, QStringLiteral("CAS"));
            item.m_lessonKey = readInt(row, QStringLiteral("PK_HODINA"));
            item.m_classBookKey = readInt(row, QStringLiteral("PK_ZAZNAM"));
            item.m_groupKey = readInt(row, QStringLiteral("PK_SKUPINA"));
            item.m_subjectKey = readInt(row, QStringLiteral("PK_PREDMET"));
            item.m_subjectAbbrev = readString(row, QStringLiteral("PREDMET_ZKRATKA"));
            item.m_subjectName = readString(row, QStringLiteral("PREDMET_NAZEV"));
            item.m_classKey = readInt(row, QStringLiteral("PK_TRIDA"));
            item.m_classAbbrev = readString(row, QStringLiteral("TRIDA_ZKRATKA"));
            item.m_gradingGroupKey = readInt(row, QStringLiteral("PK_KLAS_SKUPINA"));
            item.m_gradingGroupAbbrev = readString(row, QStringLiteral("KLAS_SKUPINA_ZKRATKA"));
            item.m_gradingGroupDescription = readString(row, QStringLiteral("KLAS_SKUPINA_POPIS"));
        });
}
