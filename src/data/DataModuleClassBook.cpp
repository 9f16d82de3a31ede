/*
 * Class-book and absence operations: each passes its single record to runRecords as a one-record
 * run and returns its result. saveAbsence first checks isSaveAbsence: with nothing to save and no
 * run in progress, it only resets the record and counts as done.
 */
#include "data/DataModule.h"

#include "data/AbsenceQueries.h"
#include "data/ClassBookQueries.h"

bool DataModule::loadDayOverview(DayOverviewQuery *dayOverviewQuery) {
    return runRecords({dayOverviewQuery}, true);
}

bool DataModule::loadTodayLessons(TodayLessonsQuery *todayLessonsQuery) {
    return runRecords({todayLessonsQuery}, true);
}

bool DataModule::loadLessonEntry(LessonEntryLoad *lessonEntryLoad) {
    return runRecords({lessonEntryLoad}, true);
}

bool DataModule::loadSubjectHistory(SubjectHistoryQuery *subjectHistoryQuery) {
    return runRecords({subjectHistoryQuery}, true);
}

bool DataModule::saveLessonEntry(LessonEntrySave *lessonEntrySave) {
    return runRecords({lessonEntrySave}, true);
}

bool DataModule::loadLessonPupils(LessonPupilsQuery *lessonPupilsQuery) {
    return runRecords({lessonPupilsQuery}, true);
}

bool DataModule::loadAbsence(AbsenceLoad *absenceLoad) {
    return runRecords({absenceLoad}, true);
}

bool DataModule::saveAbsence(AbsenceSave *absenceSave) {
    // Nothing changed: there is nothing to send, and nothing to fail.
    if (absenceSave != nullptr && !absenceSave->isSaveAbsence() && canRun()) {
        absenceSave->initData();
        return true;
    }
    // A null record reaches runRecords, which rejects it.
    return runRecords({absenceSave}, true);
}
