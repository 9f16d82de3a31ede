#include "screens/ScreenFactories.h"

#include "core/WindowMessages.h"
#include "screens/AbsenceSheet.h"
#include "screens/AccessPointScreen.h"
#include "screens/AddColumnEditor.h"
#include "screens/ConnectingScreen.h"
#include "screens/Dashboard.h"
#include "screens/DayOverview.h"
#include "screens/GradeColumnList.h"
#include "screens/GradeEditor.h"
#include "screens/GradeSheet.h"
#include "screens/LessonEntryEditor.h"
#include "screens/LessonRecord.h"
#include "screens/LoginScreen.h"
#include "screens/PupilAbsenceEditor.h"
#include "screens/SubjectHistory.h"
#include "screens/UnwrittenLessonList.h"
#include "ui/ScreenRegistry.h"

void registerScreens(ScreenRegistry &registry) {
    registry.registerScreen(WM_ACCESS_POINT, &createScreen<AccessPointScreen>);
    registry.registerScreen(WM_CONNECTING, &createScreen<ConnectingScreen>);
    // The login screen also comes back after a failure and after an automatic logout.
    registry.registerScreen(WM_LOGIN, &createScreen<LoginScreen>);
    registry.registerScreen(WM_LOGIN_LOGGED_OUT, &createScreen<LoginScreen>);
    registry.registerScreen(WM_LOGIN_ERROR, &createScreen<LoginScreen>);
    registry.registerScreen(WM_DASHBOARD, &createScreen<Dashboard>);
    // The day of a class or group, and the teacher's own day.
    registry.registerScreen(WM_OVERVIEW_CLASS, &createScreen<DayOverview>);
    registry.registerScreen(WM_OVERVIEW_TEACHER, &createScreen<DayOverview>);
    // A lesson from a class's day, from the lesson now and from the teacher's day.
    registry.registerScreen(WM_RECORD_CLASS, &createScreen<LessonRecord>);
    registry.registerScreen(WM_RECORD_NOW, &createScreen<LessonRecord>);
    registry.registerScreen(WM_RECORD_TEACHER, &createScreen<LessonRecord>);
    // Grading: the columns of a class or group, and a column's grade sheet.
    registry.registerScreen(WM_COLUMNS_CLASS, &createScreen<GradeColumnList>);
    registry.registerScreen(WM_COLUMNS_GROUP, &createScreen<GradeColumnList>);
    registry.registerScreen(WM_GRADING_CLASS, &createScreen<GradeSheet>);
    registry.registerScreen(WM_GRADING_GROUP, &createScreen<GradeSheet>);
    // A grade with its own date and note, and a new column, for a class or a group.
    registry.registerScreen(WM_GRADE_EDIT_CLASS, &createScreen<GradeEditor>);
    registry.registerScreen(WM_GRADE_EDIT_GROUP, &createScreen<GradeEditor>);
    registry.registerScreen(WM_ADD_COLUMN_CLASS, &createScreen<AddColumnEditor>);
    registry.registerScreen(WM_ADD_COLUMN_GROUP, &createScreen<AddColumnEditor>);
    // The lesson's entry editor and its subject's history, from each kind of lesson.
    registry.registerScreen(WM_ENTRY_CLASS, &createScreen<LessonEntryEditor>);
    registry.registerScreen(WM_ENTRY_NOW, &createScreen<LessonEntryEditor>);
    registry.registerScreen(WM_ENTRY_TEACHER, &createScreen<LessonEntryEditor>);
    registry.registerScreen(WM_HISTORY_CLASS, &createScreen<SubjectHistory>);
    registry.registerScreen(WM_HISTORY_NOW, &createScreen<SubjectHistory>);
    registry.registerScreen(WM_HISTORY_TEACHER, &createScreen<SubjectHistory>);
    // One pupil's absence, and the absence sheet, for the lesson of each of the three chains.
    registry.registerScreen(WM_PUPIL_ABSENCE_CLASS, &createScreen<PupilAbsenceEditor>);
    registry.registerScreen(WM_PUPIL_ABSENCE_NOW, &createScreen<PupilAbsenceEditor>);
    registry.registerScreen(WM_PUPIL_ABSENCE_TEACHER, &createScreen<PupilAbsenceEditor>);
    registry.registerScreen(WM_ABSENCE_CLASS, &createScreen<AbsenceSheet>);
    registry.registerScreen(WM_ABSENCE_NOW, &createScreen<AbsenceSheet>);
    registry.registerScreen(WM_ABSENCE_TEACHER, &createScreen<AbsenceSheet>);
    // The teacher's lessons still without a topic.
    registry.registerScreen(WM_UNWRITTEN_LESSONS, &createScreen<UnwrittenLessonList>);
}
