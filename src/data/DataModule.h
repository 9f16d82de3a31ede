#pragma once

#include "core/OwningList.h"
#include "data/CallOutcome.h"
#include "data/CodeListQueries.h"
#include "data/CodeLists.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <vector>

class AbsenceSave;
class DataLoader;
class Exception;
class GradeColumnInfoQuery;
class GradesQuery;
class MethodRecord;
class PupilsQuery;
class UnwrittenLessons;

// The door through which the screens reach the server: it owns the loader and the code
// lists, runs the screens' method records (building the authority token for each run) and
// turns every failure into a message for the user and an outcome for the main window, which
// decides where the user goes.
//
// A server operation is one call of run with the operation's records; the few operations that
// do more than that have a function of their own.
class DataModule {
public:
    // Creates the loader and the empty code lists.
    DataModule();
    // Frees the code lists, then the loader.
    ~DataModule();
    DataModule(const DataModule &) = delete;
    DataModule &operator=(const DataModule &) = delete;

    // The code lists and their lookups; empty before the first load. Screens only read them.
    const CodeLists &codeLists() const { return *m_codeLists; }

    // The loader's connection check; false without a loader.
    bool startCommunication();
    // The loader's communication logs; false without a loader.
    bool saveLogsToFile();

    // How run treats the records before sending them.
    enum class RecordState {
        // initData on every record: the results emptied, the inputs kept.
        Reset,
        // As the caller filled them (the login records, whose initData clears the inputs).
        AsFilled,
    };
    // One server operation: the records in the given order as one data run with a fresh
    // authority token. False for an absent record or loader, and while a run is in progress.
    // Any failure of the run is reported (reportLoaderError) and gives false; a record that
    // could not read its answer gives false silently.
    bool run(std::initializer_list<MethodRecord *> records, RecordState state = RecordState::Reset);

    // The operations that do more than run their records, with the same results.
    // School and school year into the SchoolOptions instance.
    bool loadOptions();
    // The code lists, with classification groups but without the second list of marks.
    bool loadCodeLists();
    // With no row to add, change or remove nothing is sent and the save counts as done.
    bool saveAbsence(AbsenceSave *absenceSave);
    // Column and pupils in one run, then the marks of those pupils in a second run.
    bool loadGradingLists(GradeColumnInfoQuery *gradeColumnInfoQuery, PupilsQuery *pupilsQuery,
                          GradesQuery *gradesQuery);
    // The prepared days of unwrittenLessons in one run, then their lessons collected; after a
    // failure the lessons stay empty. report false keeps a failure from the user and the
    // main window (a reminder that is not a step of the teacher's work).
    bool loadUnwrittenLessons(UnwrittenLessons *unwrittenLessons, bool report);

    // The authority token of the logged-in user (zeros before login); empty without the
    // settings or the user access object. Built anew for every run.
    QString buildAuthority() const;
    // Tells the user about a failed run and its listener the outcome: a login the server no
    // longer accepts (203) is only reported as the session gone, any other loader failure is
    // shown with its code, anything else with its message, and reported as failed. Nothing
    // for no failure.
    void reportLoaderError(const Exception *e);

protected:
    // False without a loader, and while a run is in progress: the window stays alive during a
    // run, and an operation started meanwhile (by a timer, say) is refused before it touches
    // the records of the run or the loader's list.
    bool canRun() const;

private:
    // What run does, for any number of records; a failure is reported only when report says
    // so.
    bool runRecords(const std::vector<MethodRecord *> &records, RecordState state, bool report);
    // Tells the installed listener, when there is one.
    static void reportOutcome(CallOutcome outcome);
    void dataModuleCreate();
    void dataModuleDestroy();

    std::unique_ptr<DataLoader> m_dataLoader;
    std::unique_ptr<CodeLists> m_codeLists;
};

// The one data module; null before it is created and after it is destroyed.
extern DataModule *g_dataModule;
