#include "data/DataModule.h"

#include "core/Exceptions.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "data/CallOutcome.h"
#include "data/DataLoader.h"
#include "data/DataLoaderError.h"
#include "data/DataTexts.h"
#include "data/LoginQueries.h"
#include "data/SchoolOptions.h"
#include "data/UserAccess.h"
#include "protocol/HealthCode.h"
#include "protocol/ProtocolAuthority.h"

#include <exception>

DataModule *g_dataModule = nullptr;

DataModule::DataModule() {
    ensure(g_dataModule == nullptr, QStringLiteral("Only one DataModule may exist."));
    dataModuleCreate();
    g_dataModule = this;
}

DataModule::~DataModule() {
    if (g_dataModule == this)
        g_dataModule = nullptr;
    dataModuleDestroy();
}

void DataModule::dataModuleCreate() {
    m_dataLoader = std::make_unique<DataLoader>();
    m_codeLists = std::make_unique<CodeListsQuery>();
    m_codeListsGrading = std::make_unique<GradingCodeListsQuery>();
    m_teachersQuery = std::make_unique<TeachersQuery>();
}

void DataModule::dataModuleDestroy() {
    m_teachersQuery.reset();
    m_codeListsGrading.reset();
    m_codeLists.reset();
    m_dataLoader.reset();
}

const OwningList<SchoolSubject> *DataModule::schoolSubjectList() const {
    return m_codeLists ? &m_codeLists->schoolSubjectList() : nullptr;
}

const OwningList<SchoolClass> *DataModule::classesList() const {
    return m_codeLists ? &m_codeLists->classesList() : nullptr;
}

const OwningList<GradeCode> *DataModule::gradesList() const {
    return m_codeLists ? &m_codeLists->gradesList() : nullptr;
}

const OwningList<LessonSlot> *DataModule::lessonSlotsList() const {
    return m_codeLists ? &m_codeLists->lessonSlotsList() : nullptr;
}

const OwningList<GradingGroup> *DataModule::gradingGroupsList() const {
    return m_codeListsGrading ? &m_codeListsGrading->gradingGroupsList() : nullptr;
}

const OwningList<Teacher> *DataModule::teachersList() const {
    return m_teachersQuery ? &m_teachersQuery->teachersList() : nullptr;
}

bool DataModule::startCommunication() {
    return canRun() && m_dataLoader->startCommunication();
}

bool DataModule::saveLogsToFile() {
    return m_dataLoader && m_dataLoader->saveLogsToFile();
}

bool DataModule::logIn(LoginCall *loginCall) {
    return runRecords({loginCall}, false);
}

bool DataModule::loadUserInfo(UserInfoQuery *userInfoQuery) {
    return runRecords({userInfoQuery}, false);
}

bool DataModule::loadOptions() {
    if (g_schoolOptions == nullptr)
        return false;
    // Loaded into fresh records: a failed reload keeps the school, year and term shown so far.
    auto school = std::make_unique<SchoolInfoQuery>();
    auto schoolYear = std::make_unique<SchoolYearQuery>();
    if (!runRecords({school.get(), schoolYear.get()}, true))
        return false;
    g_schoolOptions->setRecords(std::move(school), std::move(schoolYear));
    return true;
}

bool DataModule::loadCodeLists() {
    if (!m_codeLists || !m_codeListsGrading || !m_teachersQuery || !canRun())
        return false;
    m_codeLists->initData();
    m_codeListsGrading->initData();
    m_teachersQuery->initData();
    // The screens need the classification groups; all marks come from CISELNIKY.
    m_codeListsGrading->setLoadGradingGroups(true);
    m_codeListsGrading->setLoadGrades(false);
    return runRecords({m_codeLists.get(), m_codeListsGrading.get(), m_teachersQuery.get()}, false);
}

bool DataModule::canRun() const {
    return m_dataLoader && !m_dataLoader->isRunning();
}

bool DataModule::runRecords(const QList<MethodRecord *> &recs, bool initData) {
    if (!canRun() || recs.isEmpty() || recs.contains(nullptr))
        return false;
    if (initData)
        for (MethodRecord *rec : recs)
            rec->initData();
    m_dataLoader->clearDataList();
    for (MethodRecord *rec : recs)
        m_dataLoader->addRecord(rec);
    try {
        return m_dataLoader->loadData(buildAuthority());
    } catch (const Exception &e) {
        reportLoaderError(&e);
    } catch (const std::exception &e) {
        const Exception failure(QString::fromLocal8Bit(e.what()));
        reportLoaderError(&failure);
    }
    return false;
}

QString DataModule::buildAuthority() const {
    if (g_settings == nullptr || g_userAccess == nullptr)
        return QString();
    return ProtocolAuthority::encode(g_userAccess->userKey(), g_userAccess->ticket(),
                                     g_settings->activationKey());
}

void DataModule::reportLoaderError(const Exception *e) {
    if (e == nullptr)
        return;
    if (const auto *loaderError = dynamic_cast<const DataLoaderError *>(e)) {
        if (loaderError->code() == SRV_AUTHORIZATION_FAILED) {
            reportOutcome(CallOutcome::SessionGone);
            return;
        }
        showErrorResFmt(&textCommunicationErrorCode, {loaderError->code()});
    } else {
        showError(e->message());
    }
    reportOutcome(CallOutcome::Failed);
}

void DataModule::reportOutcome(CallOutcome outcome) {
    if (CallOutcomeListener *listener = installedCallOutcomeListener())
        listener->callFailed(outcome);
}

// --- Lookups --------------------------------------------------------------------------------

SchoolSubject *DataModule::schoolSubject(int subjectKey) const {
    return m_codeLists ? m_codeLists->schoolSubject(subjectKey) : nullptr;
}

QString DataModule::schoolSubjectAbbrev(int subjectKey) const {
    return m_codeLists ? m_codeLists->schoolSubjectAbbrev(subjectKey) : QString();
}

QString DataModule::schoolSubjectName(int subjectKey) const {
    return m_codeLists ? m_codeLists->schoolSubjectName(subjectKey) : QString();
}

QString DataModule::schoolSubjectDisplayText(int subjectKey) const {
    return m_codeLists ? m_codeLists->schoolSubjectDisplayText(subjectKey) : QString();
}

SchoolClass *DataModule::schoolClass(int classKey) const {
    return m_codeLists ? m_codeLists->schoolClass(classKey) : nullptr;
}

QString DataModule::classAbbrev(int classKey) const {
    return m_codeLists ? m_codeLists->classAbbrev(classKey) : QString();
}

GradeCode *DataModule::gradeCode(int gradeKey) const {
    return m_codeLists ? m_codeLists->gradeCode(gradeKey) : nullptr;
}

QString DataModule::gradeAbbrev(int gradeKey) const {
    return m_codeLists ? m_codeLists->gradeAbbrev(gradeKey) : QString();
}

GradingGroup *DataModule::gradingGroup(int gradingGroupKey) const {
    return m_codeListsGrading ? m_codeListsGrading->gradingGroup(gradingGroupKey) : nullptr;
}

QString DataModule::gradingGroupAbbrev(int gradingGroupKey) const {
    return m_codeListsGrading ? m_codeListsGrading->gradingGroupAbbrev(gradingGroupKey) : QString();
}

QString DataModule::gradingGroupDescription(int gradingGroupKey) const {
    return m_codeListsGrading ? m_codeListsGrading->gradingGroupDescription(gradingGroupKey)
                              : QString();
}

QString DataModule::gradingGroupLabelTK(int gradingGroupKey) const {
    return m_codeListsGrading ? m_codeListsGrading->gradingGroupLabelTK(gradingGroupKey)
                              : QString();
}

QString DataModule::gradingGroupDisplayText(int gradingGroupKey) const {
    return m_codeListsGrading ? m_codeListsGrading->gradingGroupDisplayText(gradingGroupKey)
                              : QString();
}

Teacher *DataModule::teacher(int teacherKey) const {
    return m_teachersQuery ? m_teachersQuery->teacher(teacherKey) : nullptr;
}

QString DataModule::teacherAbbrev(int teacherKey) const {
    return m_teachersQuery ? m_teachersQuery->teacherAbbrev(teacherKey) : QString();
}

QString DataModule::teacherFullName(int teacherKey) const {
    return m_teachersQuery ? m_teachersQuery->teacherFullName(teacherKey) : QString();
}

QString DataModule::teacherDisplayText(int teacherKey) const {
    return m_teachersQuery ? m_teachersQuery->teacherDisplayText(teacherKey) : QString();
}
