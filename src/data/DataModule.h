#pragma once

#include "core/OwningList.h"
#include "data/CallOutcome.h"
#include "data/CodeListQueries.h"

#include <QList>
#include <QString>

#include <memory>

class Exception;
class DataLoader;
class MethodRecord;
class LoginCall;
class UserInfoQuery;
class DayOverviewQuery;
class TodayLessonsQuery;
class LessonEntryLoad;
class LessonEntrySave;
class SubjectHistoryQuery;
class LessonPupilsQuery;
class AbsenceLoad;
class AbsenceSave;
class GradeColumnsQuery;
class GradeColumnInfoQuery;
class PupilsQuery;
class GradesQuery;
class GradeQuery;
class GradeSave;
class AddColumnLoad;
class AddColumnSave;
class LessonsNowQuery;
class DashboardQuery;

// The door through which the screens reach the server: it owns the loader and the code
// lists, runs the screens' method records (building the authority token for each run) and
// turns every failure into a message for the user and an outcome for the main window, which
// decides where the user goes.
//
// Each server operation is one call of runRecords. The operations of further record families
// are declared here and defined in a source file of their own (DataModule<Family>.cpp).
class DataModule {
public:
    // Creates the loader and the empty code lists.
    DataModule();
    // Frees the code lists, then the loader.
    ~DataModule();
    DataModule(const DataModule &) = delete;
    DataModule &operator=(const DataModule &) = delete;

    // The code lists; null when the owning record does not exist. Screens only read them.
    const OwningList<SchoolSubject> *schoolSubjectList() const;
    const OwningList<SchoolClass> *classesList() const;
    const OwningList<GradeCode> *gradesList() const;
    const OwningList<LessonSlot> *lessonSlotsList() const;
    const OwningList<GradingGroup> *gradingGroupsList() const;
    const OwningList<Teacher> *teachersList() const;

    // The loader's connection check; false without a loader.
    bool startCommunication();
    // The loader's communication logs; false without a loader.
    bool saveLogsToFile();

    // Server operations: true when the run succeeded. A failure has been reported (and the
    // main window told) when they return false after an exception; a record that could not
    // read its answer makes them return false silently.
    // The login as the screen filled it (no initData).
    bool logIn(LoginCall *loginCall);
    // The staff member's name (no initData).
    bool loadUserInfo(UserInfoQuery *userInfoQuery);
    // School and school year into the SchoolOptions instance.
    bool loadOptions();
    // The code lists, with classification groups but without the second list of marks.
    bool loadCodeLists();

    // Class book (DataModuleClassBook.cpp), each with initData on the record.
    bool loadDayOverview(DayOverviewQuery *dayOverviewQuery);
    bool loadTodayLessons(TodayLessonsQuery *todayLessonsQuery);
    bool loadLessonEntry(LessonEntryLoad *lessonEntryLoad);
    bool loadSubjectHistory(SubjectHistoryQuery *subjectHistoryQuery);
    bool saveLessonEntry(LessonEntrySave *lessonEntrySave);
    // absences (DataModuleClassBook.cpp), each with initData on the record.
    bool loadLessonPupils(LessonPupilsQuery *lessonPupilsQuery);
    bool loadAbsence(AbsenceLoad *absenceLoad);
    // With no row to add, change or remove nothing is sent and the save counts as done.
    bool saveAbsence(AbsenceSave *absenceSave);
    // Grading (DataModuleGrading.cpp), each with initData on the records.
    bool loadGradeColumns(GradeColumnsQuery *gradeColumnsQuery);
    bool loadColumnInfo(GradeColumnInfoQuery *gradeColumnInfoQuery);
    // Column and pupils in one run, then the marks of those pupils in a second run.
    bool loadGradingLists(GradeColumnInfoQuery *gradeColumnInfoQuery, PupilsQuery *pupilsQuery,
                          GradesQuery *gradesQuery);
    bool loadGrade(GradeQuery *gradeQuery);
    bool loadAddColumn(AddColumnLoad *addColumnLoad);
    bool saveGrade(GradeSave *gradeSave);
    bool saveAddColumn(AddColumnSave *addColumnSave);
    // dashboard (DataModuleDashboard.cpp): lessons taught now, then the teacher's entry
    // points, in one run, with initData on both.
    bool loadDashboard(LessonsNowQuery *lessonsNowQuery, DashboardQuery *dashboardQuery);

    // Lookups in the code lists; nothing or the empty text before the first load.
    SchoolSubject *schoolSubject(int subjectKey) const;
    QString schoolSubjectAbbrev(int subjectKey) const;
    QString schoolSubjectName(int subjectKey) const;
    QString schoolSubjectDisplayText(int subjectKey) const;
    SchoolClass *schoolClass(int classKey) const;
    QString classAbbrev(int classKey) const;
    GradeCode *gradeCode(int gradeKey) const;
    QString gradeAbbrev(int gradeKey) const;
    GradingGroup *gradingGroup(int gradingGroupKey) const;
    QString gradingGroupAbbrev(int gradingGroupKey) const;
    QString gradingGroupDescription(int gradingGroupKey) const;
    QString gradingGroupLabelTK(int gradingGroupKey) const;
    QString gradingGroupDisplayText(int gradingGroupKey) const;
    Teacher *teacher(int teacherKey) const;
    QString teacherAbbrev(int teacherKey) const;
    QString teacherFullName(int teacherKey) const;
    QString teacherDisplayText(int teacherKey) const;

    // The authority token of the logged-in user (zeros before login); empty without the
    // settings or the user access object. Built anew for every run.
    QString buildAuthority() const;
    // Tells the user about a failed run and its listener the outcome: a login the server no
    // longer accepts (203) is only reported as the session gone, any other loader failure is
    // shown with its code, anything else with its message, and reported as failed. Nothing
    // for no failure.
    void reportLoaderError(const Exception *e);

protected:
    // One server operation: false for an absent record or loader; initData on every record
    // when initData; the records in the given order as one data run with a fresh authority
    // token. Any failure of the run is reported (reportLoaderError) and gives false.
    bool runRecords(const QList<MethodRecord *> &recs, bool initData);
    // False without a loader, and while a run is in progress: the window stays alive during a
    // run, and an operation started meanwhile (by a timer, say) is refused before it touches
    // the records of the run or the loader's list.
    bool canRun() const;

private:
    // Tells the installed listener, when there is one.
    static void reportOutcome(CallOutcome outcome);
    void dataModuleCreate();
    void dataModuleDestroy();

    std::unique_ptr<DataLoader> m_dataLoader;
    std::unique_ptr<CodeListsQuery> m_codeLists;
    std::unique_ptr<GradingCodeListsQuery> m_codeListsGrading;
    std::unique_ptr<TeachersQuery> m_teachersQuery;
};

// The one data module; null before it is created and after it is destroyed.
extern DataModule *g_dataModule;
