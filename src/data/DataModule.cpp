/*
 * Runs the screens' method records through the one DataLoader and turns every outcome into a plain
 * true or false. runRecords is the common path: it refuses while a run is in progress or for a
 * null record, resets the records when asked, hands them to the loader's list and calls loadData
 * with a freshly built authority token. Exceptions of the run are caught there and, when reporting
 * is on, passed to reportLoaderError, which shows a message and tells the installed listener.
 * Operations needing several runs chain them, feeding the results of one into the next.
 */
#include "data/DataModule.h"

#include "core/Exceptions.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "data/AbsenceQueries.h"
#include "data/CallOutcome.h"
#include "data/DataLoader.h"
#include "data/DataLoaderError.h"
#include "data/DataTexts.h"
#include "data/GradeColumnQueries.h"
#include "data/GradeQueries.h"
#include "data/LoginQueries.h"
#include "data/SchoolOptions.h"
#include "data/UnwrittenLessons.h"
#include "data/UserAccess.h"
#include "protocol/HealthCode.h"
#include "protocol/MethodParam.h"
#include "protocol/ProtocolAuthority.h"
#include "protocol/ProtocolError.h"
#include "transport/MessageFraming.h"

#include <algorithm>
#include <exception>

DataModule *g_dataModule = nullptr;

DataModule::DataModule() {
    // Refused while another instance is registered; the check comes before the loader and code
    // lists are built.
    ensure(g_dataModule == nullptr, QStringLiteral("Only one DataModule may exist."));
    dataModuleCreate();
    // Registered only after both members exist.
    g_dataModule = this;
}

DataModule::~DataModule() {
    // Cleared only when it still names this object.
    if (g_dataModule == this)
        g_dataModule = nullptr;
    dataModuleDestroy();
}

void DataModule::dataModuleCreate() {
    m_dataLoader = std::make_unique<DataLoader>();
    m_codeLists = std::make_unique<CodeLists>();
}

void DataModule::dataModuleDestroy() {
    m_codeLists.reset();
    m_dataLoader.reset();
}

bool DataModule::startCommunication() {
    // canRun refuses while a data run is in progress; the loader's own check also refuses while it
    // is running.
    return canRun() && m_dataLoader->startCommunication();
}

bool DataModule::saveLogsToFile() {
    return m_dataLoader && m_dataLoader->saveLogsToFile();
}

bool DataModule::loadOptions() {
    if (g_schoolOptions == nullptr)
        return false;
    // Loaded into fresh records: a failed reload keeps the school, year and term shown so far.
    auto school = std::make_unique<SchoolInfoQuery>();
    auto schoolYear = std::make_unique<SchoolYearQuery>();
    // Both records are reset and sent on one connection; on failure the unique pointers free them
    // and the options keep their old records.
    if (!run({school.get(), schoolYear.get()}))
        return false;
    // Ownership of both records passes to the school options only after a successful run.
    g_schoolOptions->setRecords(std::move(school), std::move(schoolYear));
    return true;
}

bool DataModule::loadCodeLists() {
    if (!m_codeLists)
        return false;
    // Set before the run; run's Reset keeps inputs, so these flags survive initData.
    GradingCodeListsQuery &grading = m_codeLists->gradingCodeListsQuery();
    // The screens need the classification groups; all marks come from CISELNIKY.
    grading.setLoadGradingGroups(true);
    grading.setLoadGrades(false);
    // Three records on one connection in this order, each reset first; the first that fails stops
    // the rest.
    return run({&m_codeLists->codeListsQuery(), &grading, &m_codeLists->teachersQuery()});
}

bool DataModule::saveAbsence(AbsenceSave *absenceSave) {
    // Nothing changed: there is nothing to send, and nothing to fail.
    if (absenceSave != nullptr && !absenceSave->isSaveAbsence() && canRun()) {
        // Even when skipped, the record is reset as a run would reset it; during a run canRun is
        // false, so the call falls to run and gives false.
        absenceSave->initData();
        return true;
    }
    // A null record also ends here, where runRecords rejects it.
    return run({absenceSave});
}

bool DataModule::loadGradingLists(GradeColumnInfoQuery *gradeColumnInfoQuery,
                                  PupilsQuery *pupilsQuery, GradesQuery *gradesQuery) {
    if (gradeColumnInfoQuery == nullptr || pupilsQuery == nullptr || gradesQuery == nullptr ||
        !canRun())
        return false;
    // Reset once here because the second run uses AsFilled; the first run resets column and pupils
    // itself.
    gradesQuery->initData();
    if (!run({gradeColumnInfoQuery, pupilsQuery}))
        return false;
    // The marks are asked for the pupils just loaded; initData again would drop them.
    if (!gradesQuery->assignPupilsList(&pupilsQuery->pupilsList()))
        return false;
    return run({gradesQuery}, RecordState::AsFilled);
}

bool DataModule::loadUnwrittenLessons(UnwrittenLessons *unwrittenLessons, bool report) {
    if (unwrittenLessons == nullptr)
        return false;
    const std::vector<MethodRecord *> queries = unwrittenLessons->queries();
    // A window of weekend days only: nothing to ask, nothing unwritten.
    if (!queries.empty() && !runRecords(queries, RecordState::Reset, report))
        return false;
    // Reached after a successful run or with nothing to ask; a failure returns earlier, so the
    // lessons stay empty.
    unwrittenLessons->collect(*m_codeLists);
    return true;
}

bool DataModule::canRun() const {
    return m_dataLoader && !m_dataLoader->isRunning();
}

bool DataModule::run(std::initializer_list<MethodRecord *> records, RecordState state) {
    return runRecords(std::vector<MethodRecord *>(records), state, true);
}

bool DataModule::runRecords(const std::vector<MethodRecord *> &records, RecordState state,
                            bool report) {
    // One null anywhere rejects the whole run before any record is reset or listed; an empty list
    // gives false as well.
    if (!canRun() || records.empty() ||
        std::find(records.begin(), records.end(), nullptr) != records.end())
        return false;
    if (state == RecordState::Reset)
        for (MethodRecord *record : records)
            record->initData();
    // The list holds only pointers; clearing drops the previous run's records without freeing
    // them.
    m_dataLoader->clearDataList();
    for (MethodRecord *record : records)
        m_dataLoader->addRecord(record);
    try {
        // False without an exception means a record could not read its answer, or no connection
        // check has created the client yet; neither is reported.
        return m_dataLoader->loadData(buildAuthority());
    } catch (const Exception &e) {
        if (report)
            reportLoaderError(&e);
    } catch (const std::exception &e) {
        // Wrapped in an Exception so reportLoaderError handles one type; what() is read as local
        // 8-bit text.
        const Exception failure(QString::fromLocal8Bit(e.what()));
        if (report)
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

namespace {

// Errors of the framing, the protocol's XML and its values: the server's answer is not one the
// program can read. An answer too large is told in its own words.
bool isAnswerNotUnderstood(const Exception &e) {
    // Tested before the three classes below, so a too-large answer gives false whatever it derives
    // from.
    if (dynamic_cast<const MessageTooLarge *>(&e) != nullptr)
        return false;
    return dynamic_cast<const FramingError *>(&e) != nullptr ||
           dynamic_cast<const ProtocolError *>(&e) != nullptr ||
           dynamic_cast<const MethodParamError *>(&e) != nullptr;
}

} // namespace

void DataModule::reportLoaderError(const Exception *e) {
    if (e == nullptr)
        return;
    if (const auto *loaderError = dynamic_cast<const DataLoaderError *>(e)) {
        // A refused login shows no box and reports SessionGone; the early return skips the Failed
        // outcome.
        if (loaderError->code() == SRV_AUTHORIZATION_FAILED) {
            reportOutcome(CallOutcome::SessionGone);
            return;
        }
        // Only the code is shown, e.g. code 500 fills the %d of the text; the method name and
        // server message are not.
        showErrorResFmt(&textCommunicationErrorCode, {loaderError->code()});
    } else if (isAnswerNotUnderstood(*e)) {
        showErrorResFmt(&textAnswerNotUnderstood, {e->message()});
    } else {
        showError(e->message());
    }
    // Every branch except the refused login ends here.
    reportOutcome(CallOutcome::Failed);
}

void DataModule::reportOutcome(CallOutcome outcome) {
    // Without an installed listener the outcome goes nowhere.
    if (CallOutcomeListener *listener = installedCallOutcomeListener())
        listener->callFailed(outcome);
}
