/*
 * Grading operations, each a single runRecords call with its record, except loadGradingLists,
 * which needs two runs.
 */
#include "data/DataModule.h"

#include "data/GradingQueries.h"

bool DataModule::loadGradeColumns(GradeColumnsQuery *gradeColumnsQuery) {
    return runRecords({gradeColumnsQuery}, true);
}

bool DataModule::loadColumnInfo(GradeColumnInfoQuery *gradeColumnInfoQuery) {
    return runRecords({gradeColumnInfoQuery}, true);
}

bool DataModule::loadGradingLists(GradeColumnInfoQuery *gradeColumnInfoQuery,
                                  PupilsQuery *pupilsQuery, GradesQuery *gradesQuery) {
    if (gradeColumnInfoQuery == nullptr || pupilsQuery == nullptr || gradesQuery == nullptr ||
        !canRun())
        return false;
    // All three are reset before any traffic, so a failed first run leaves the marks empty too.
    gradeColumnInfoQuery->initData();
    pupilsQuery->initData();
    gradesQuery->initData();
    // Column and pupils share one connection; the marks can be asked only once the pupils exist.
    if (!runRecords({gradeColumnInfoQuery, pupilsQuery}, false))
        return false;
    // The marks are asked for the pupils just loaded; initData again would drop them.
    if (!gradesQuery->assignPupilsList(&pupilsQuery->pupilsList()))
        return false;
    // The marks alone, for the pupils assigned above.
    return runRecords({gradesQuery}, false);
}

bool DataModule::loadGrade(GradeQuery *gradeQuery) {
    return runRecords({gradeQuery}, true);
}

bool DataModule::loadAddColumn(AddColumnLoad *addColumnLoad) {
    return runRecords({addColumnLoad}, true);
}

bool DataModule::saveGrade(GradeSave *gradeSave) {
    return runRecords({gradeSave}, true);
}

bool DataModule::saveAddColumn(AddColumnSave *addColumnSave) {
    return runRecords({addColumnSave}, true);
}
