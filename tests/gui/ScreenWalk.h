/*
 * Drives a client rig from a fresh login to any one screen of the demo school, using the keys and
 * rows a teacher would, so that tests covering every screen share one route per place. Place names
 * the destinations, EveryPlace lists them for data-driven rows, and placeName gives each row its
 * label. reach always starts at the dashboard and then branches by place, and each branch waits
 * for the expected screen to be current before it returns. Failures go through the QtTest verify
 * macros, so callers learn of them from QTest::currentTestFailed rather than from a return value.
 */
#pragma once

#include "GradingSteps.h"
#include "support/ClientRig.h"
#include "support/TarveldProcess.h"
#include "support/Wait.h"

#include "data/AbsenceQueries.h"
#include "data/ClassBookItems.h"
#include "screens/AbsenceSheet.h"
#include "screens/AddColumnEditor.h"
#include "screens/Dashboard.h"
#include "screens/GradeColumnList.h"
#include "screens/GradeEditor.h"
#include "screens/GradeSheet.h"
#include "screens/LessonEntryEditor.h"
#include "screens/LessonRecord.h"
#include "screens/PupilAbsenceEditor.h"
#include "screens/SubjectHistory.h"
#include "screens/UnwrittenLessonList.h"
#include "ui/MainWindow.h"
#include "ui/OwnerDrawnList.h"

#include <QApplication>
#include <QtTest>

#include <functional>

// The screens of the demo school, each reached from the login with the keys a teacher uses: the
// walk of the tests that go over every screen.
namespace ScreenWalk {

// Upper bound in milliseconds for each wait in reach, sixty seconds per step.
inline constexpr int WaitMs = 60000;

enum class Place {
    Dashboard,
    TeacherDay,
    ClassDay,
    Lesson,
    LessonAbsence,
    History,
    EntryEditor,
    PupilAbsenceEditor,
    AbsenceSheet,
    AbsenceKindPicker,
    Columns,
    GradeSheet,
    GradePicker,
    GradeCancel,
    GradeEditor,
    AddColumn,
    UnwrittenLessons,
};

// Every enumerator once, in declaration order, for tests that make one data row per place; a new
// Place needs adding here and in placeName.
inline constexpr Place EveryPlace[] = {
    Place::Dashboard,        Place::TeacherDay,
    Place::ClassDay,         Place::Lesson,
    Place::LessonAbsence,    Place::History,
    Place::EntryEditor,      Place::PupilAbsenceEditor,
    Place::AbsenceSheet,     Place::AbsenceKindPicker,
    Place::Columns,          Place::GradeSheet,
    Place::GradePicker,      Place::GradeCancel,
    Place::GradeEditor,      Place::AddColumn,
    Place::UnwrittenLessons,
};

// The place as the tests' rows name it.
inline const char *placeName(Place place) {
    switch (place) {
    case Place::Dashboard:
        return "dashboard";
    case Place::TeacherDay:
        return "teacher's day";
    case Place::ClassDay:
        return "class's day";
    case Place::Lesson:
        return "lesson";
    case Place::LessonAbsence:
        return "lesson's absence";
    case Place::History:
        return "history";
    case Place::EntryEditor:
        return "entry editor";
    case Place::PupilAbsenceEditor:
        return "pupil's absence";
    case Place::AbsenceSheet:
        return "absence sheet";
    case Place::AbsenceKindPicker:
        return "absence kind picker";
    case Place::Columns:
        return "columns";
    case Place::GradeSheet:
        return "grade sheet";
    case Place::GradePicker:
        return "grade picker";
    case Place::GradeCancel:
        return "grade cancel";
    case Place::GradeEditor:
        return "grade editor";
    case Place::AddColumn:
        return "add column";
    case Place::UnwrittenLessons:
        return "unwritten lessons";
    }
    // Reached only for a value outside the enumerators, which gets an empty name.
    return "";
}

// Logs in to server's demo school with rig and goes to place; a step that fails fails the test
// (QTest::currentTestFailed).
inline void reach(ClientRig &rig, const TarveldProcess &server, Place place) {
    // Presses go through the rig, so they reach whichever screen has focus at that moment.
    const auto key = [&rig](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        rig.pressKey(key, modifiers);
    };
    // A timeout here marks the test failed and leaves only this lambda, so the failure reaches the
    // caller through QTest::currentTestFailed.
    const auto waitFor = [](const std::function<bool()> &shown) {
        QTRY_VERIFY_WITH_TIMEOUT(shown(), WaitMs);
        // Handles the events posted while the new screen opened before the next key is pressed.
        processPostedEvents();
    };
    // Every route begins at the dashboard of a fresh login on the server's port, so a place is
    // always reached from the same start.
    rig.startToDashboard(server.port());
    switch (place) {
    case Place::Dashboard:
        return;
    case Place::TeacherDay:
        // The day is picked by the text of its dashboard tile.
        rig.openDay(QStringLiteral("Dnes vyučuji"));
        return;
    case Place::ClassDay:
        rig.openDay(QStringLiteral("Třídní kniha 1.A"));
        return;
    case Place::Lesson:
    case Place::History:
    case Place::EntryEditor:
        // History and the entry editor also start on today's lesson: Ctrl+H opens the subject
        // history and F2 the lesson entry editor.
        rig.openTodaysLesson();
        if (place == Place::History) {
            key(Qt::Key_H, Qt::ControlModifier);
            waitFor([&rig] { return rig.screenAs<SubjectHistory>() != nullptr; });
        } else if (place == Place::EntryEditor) {
            key(Qt::Key_F2);
            waitFor([&rig] { return rig.screenAs<LessonEntryEditor>() != nullptr; });
        }
        return;
    case Place::LessonAbsence:
    case Place::PupilAbsenceEditor:
    case Place::AbsenceSheet:
    case Place::AbsenceKindPicker: {
        // A lesson of a whole class, on its pupils' page.
        rig.openTodaysLesson(
            [](const ClassBookEntry &entry) { return entry.m_gradingGroupKey == 0; });
        // Ctrl+Tab moves the lesson record to its pupils' page; the check below waits until the
        // page has switched.
        key(Qt::Key_Tab, Qt::ControlModifier);
        auto *lesson = rig.screenAs<LessonRecord>();
        QTRY_VERIFY(lesson->isLessonRecordAbsence());
        if (place == Place::LessonAbsence)
            return;
        if (place == Place::PupilAbsenceEditor) {
            // A pupil with an absence, so that a changed reason is saved.
            OwnerDrawnList *pupils = lesson->absenceListBox();
            // Looks for the first pupil whose absence key is non-zero; the QVERIFY fails when no
            // pupil of the lesson has an absence.
            int row = 0;
            while (row < pupils->count() &&
                   pupils->itemObject<PupilAbsence>(row)->m_absenceKey == 0)
                ++row;
            QVERIFY(row < pupils->count());
            // Home, then Down until the selection reaches that row, then Return opens the pupil's
            // editor.
            key(Qt::Key_Home);
            while (pupils->itemIndex() < row)
                key(Qt::Key_Down);
            key(Qt::Key_Return);
            waitFor([&rig] { return rig.screenAs<PupilAbsenceEditor>() != nullptr; });
            return;
        }
        // Ctrl+M opens the sheet only after the multi-choice action is enabled, so the route waits
        // for it first.
        QTRY_VERIFY(rig.window()->action(TitleBarAction::MultiChoice)->isEnabled());
        key(Qt::Key_M, Qt::ControlModifier);
        waitFor([&rig] { return rig.screenAs<AbsenceSheet>() != nullptr; });
        if (place == Place::AbsenceKindPicker) {
            // Home selects the first pupil, Space ticks it and Ctrl+Return asks for the kind
            // picker; the wait ends when the sheet reports isPickData.
            key(Qt::Key_Home);
            key(Qt::Key_Space);
            key(Qt::Key_Return, Qt::ControlModifier);
            waitFor([&rig] { return rig.screenAs<AbsenceSheet>()->isPickData(); });
        }
        return;
    }
    case Place::Columns:
        GradingSteps::openGrading(rig, false);
        return;
    case Place::GradeSheet:
    case Place::GradePicker:
    case Place::GradeCancel:
    case Place::GradeEditor: {
        GradingSteps::openGrading(rig, false);
        auto *columns = rig.screenAs<GradeColumnList>();
        QVERIFY(columns != nullptr);
        // The sheet and the editor want an individual column, the picker and the cancel the other
        // kind; either way the column must have pupils and at least one grade.
        const bool individual = place != Place::GradePicker && place != Place::GradeCancel;
        const int column = GradingSteps::findColumn(
            columns, server.databasePath(), individual,
            [](int pupils, int graded) { return pupils > 0 && graded > 0; });
        GradingSteps::openRow(rig, columns->listBox(), column);
        waitFor([&rig] { return rig.screenAs<GradeSheet>() != nullptr; });
        if (place == Place::GradeSheet)
            return;
        auto *sheet = rig.screenAs<GradeSheet>();
        // Delete on a graded pupil puts the grade sheet into its picking state, and that state is
        // the cancel place.
        if (place == Place::GradeCancel) {
            // Delete on a pupil with a grade.
            GradingSteps::selectRow(rig, sheet->listBox(), GradingSteps::findPupil(sheet, true));
            key(Qt::Key_Delete);
            waitFor([&rig] { return rig.screenAs<GradeSheet>()->isPickData(); });
            return;
        }
        // On the non-individual column this opens the grade picker; on an individual one it opens
        // the grade editor.
        GradingSteps::openRow(rig, sheet->listBox(), GradingSteps::findPupil(sheet, true));
        if (place == Place::GradePicker)
            waitFor([&rig] { return rig.screenAs<GradeSheet>()->isPickData(); });
        else
            waitFor([&rig] { return rig.screenAs<GradeEditor>() != nullptr; });
        return;
    }
    case Place::AddColumn:
        GradingSteps::openGrading(rig, false);
        // Insert on the column list opens the add-column editor.
        key(Qt::Key_Insert);
        waitFor([&rig] { return rig.screenAs<AddColumnEditor>() != nullptr; });
        return;
    case Place::UnwrittenLessons: {
        // The reminder's tile comes last, once its own run has ended.
        waitFor([&rig] {
            const auto *dashboard = rig.screenAs<Dashboard>();
            // The wait keeps polling until the last tile's first line is the reminder's title.
            const int last = dashboard->objectList().count() - 1;
            return dashboard->tileLines(last).value(0) == QStringLiteral("Nezapsané hodiny");
        });
        // End selects the last tile, the reminder's, and Return opens it.
        key(Qt::Key_End);
        key(Qt::Key_Return);
        waitFor([&rig] { return rig.screenAs<UnwrittenLessonList>() != nullptr; });
        return;
    }
    }
}

} // namespace ScreenWalk

// Lets QTest data columns hold a Place, as the tests' rows over EveryPlace need.
Q_DECLARE_METATYPE(ScreenWalk::Place)
