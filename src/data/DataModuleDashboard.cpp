/*
 * Loads the current lessons and the dashboard as one two-record run.
 */
#include "data/DashboardQueries.h"
#include "data/DataModule.h"

bool DataModule::loadDashboard(LessonsNowQuery *lessonsNowQuery, DashboardQuery *dashboardQuery) {
    return runRecords({lessonsNowQuery, dashboardQuery}, true);
}
