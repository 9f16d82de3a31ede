/*
 * Drives the real client window through the grade editor, the grade cancel overlay, quick grading
 * and the add-column screen, then reads tarveld's store file directly to check what each action
 * left there. init starts a fresh server and ClientRig for every test, and cleanup destroys the
 * rig before the server, so no test sees another's grades or columns. The open helpers log in,
 * move through the shared GradingSteps routines and record the chosen pupil row, its PupilGrade
 * and the column key before anything changes, so later checks compare against that snapshot. Tests
 * where the server saves nothing install store triggers with RAISE(IGNORE), which make the store
 * skip the row without an error, or point the client at a ScriptedPeer that reports more than one
 * changed row.
 */
#include "GradingSteps.h"
#include "support/ClientRig.h"
#include "support/ScriptedPeer.h"
#include "support/StoreAccess.h"
#include "support/TarveldProcess.h"
#include "support/TypeText.h"
#include "support/Wait.h"

#include "core/Clock.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "data/CodeListItems.h"
#include "data/DataModule.h"
#include "data/GradeColumnQueries.h"
#include "data/GradeQueries.h"
#include "data/GradingItems.h"
#include "data/Navigation.h"
#include "data/NavigationContext.h"
#include "data/UserAccess.h"
#include "screens/AddColumnEditor.h"
#include "screens/GradeCancelOverlay.h"
#include "screens/GradeColumnList.h"
#include "screens/GradeEditor.h"
#include "screens/GradePicker.h"
#include "screens/GradeSheet.h"
#include "screens/GradingTexts.h"
#include "screens/OwnerDrawnBox.h"
#include "screens/PupilGradePainter.h"
#include "screens/SpinEdit.h"
#include "ui/MainWindow.h"
#include "ui/OwnerDrawnList.h"

#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>
#include <QtTest>

using GradingSteps::SchoolMorning;
using GradingSteps::serverClock;
using GradingSteps::WaitMs;

// The rest of grading in the real window against the demo school, each change read back from
// tarveld's store: the grade editor of individually set grades, the grade cancel overlay over
// the grade sheet, and the add-column screen; and what each does when the server saves nothing.
class TestGradeEditor : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void editorGivesAGrade_data();
    void editorGivesAGrade();
    void editorAsksForAGrade_data();
    void editorAsksForAGrade();
    void editorKeepsALongNoteWhole();
    void editorKeepsAGradeWithoutADate_data();
    void editorKeepsAGradeWithoutADate();
    void cancelOverlayCancelsTheGrade_data();
    void cancelOverlayCancelsTheGrade();
    void addColumn_data();
    void addColumn();
    void addColumnAsksForAKind();
    void nothingSavedKeepsTheInput_data();
    void nothingSavedKeepsTheInput();
    void changedAboveOneCountsAsSaved_data();
    void changedAboveOneCountsAsSaved();

private:
    // Each returns the rig's current screen as that type; the tests treat a null result as meaning
    // that screen is not showing, and the QTRY waits poll these until the expected screen appears.
    GradeColumnList *columns() const { return m_rig->screenAs<GradeColumnList>(); }
    GradeSheet *sheet() const { return m_rig->screenAs<GradeSheet>(); }
    GradeEditor *editor() const { return m_rig->screenAs<GradeEditor>(); }
    AddColumnEditor *addScreen() const { return m_rig->screenAs<AddColumnEditor>(); }
    void key(int key) { GradingSteps::key(*m_rig, key); }
    // In the editor's focused grade box, the next mark by the keys (the one before at the last).
    void chooseAnotherGrade(const GradeEditor *editor) {
        // Example: with 6 entries and the box at index 5, 5 + 1 is not below 6, so Up moves to
        // index 4; from index 0 Down moves to 1. Either way the mark differs from the loaded one,
        // which callers check through editedValues().
        key(editor->gradeBox()->currentIndex() + 1 < editor->gradeBox()->count() ? Qt::Key_Down
                                                                                 : Qt::Key_Up);
    }
    // A pupil's row of the grade sheet, as it was when the sheet opened, and the sheet's column.
    struct SheetPupil {
        // Stays -1 until openSheet finds a matching pupil; openSheet verifies that it is at least
        // 0.
        int row = -1;
        // A copy made as the sheet opened, so comparisons still see the state from before the
        // test's change even after the sheet reloads its rows.
        PupilGrade pupilGrade;
        // Read from the sheet's recIS() after it opened, and used as the column part of every
        // storedGrade lookup.
        int columnKey = 0;
    };
    // Logs in and opens the grade sheet of a column of the kind individual, of a class or
    // (group) a group, in which a pupil has (withGrade) or has no grade; pupil is the first
    // such pupil.
    void openSheet(bool group, bool individual, bool withGrade, SheetPupil &pupil);
    // From the sheet, the editor of row row.
    void openEditor(int row);
    // Logs in and opens the add-column screen from the column list of a class or a group, by
    // Insert or by the title bar's action.
    void openAddScreen(bool group, bool byInsert);
    // The tests read value(0) as the grade key, value(1) as the date (an ISO string or null),
    // value(2) as the note and value(3) as the teacher key; an empty list means the pupil has no
    // grade row in that column.
    QVariantList storedGrade(int columnKey, int pupilKey) const {
        return GradingSteps::storedGrade(m_server->databasePath(), columnKey, pupilKey);
    }
    // The columns of the current context's group and subject: key, order number, kind, whether
    // individual, date, teacher, note.
    QList<QVariantList> storedColumns() const;
    // Reads the server's database file directly through queryStore, without going through the
    // client.
    QList<QVariantList> query(const QString &sql, const QVariantList &values = {}) const;
    // Changes the store behind the client's back; QVERIFY2 marks the test failed with the store's
    // error text if the statement is rejected.
    void exec(const QString &sql, const QVariantList &values = {});
    // How many calls of method tarveld has served.
    int logCount(const QString &method) const {
        // The spaces on both sides keep a longer method name that starts or ends with method from
        // being counted. Tests take the count before an action and compare it with the count
        // afterwards.
        return static_cast<int>(m_server->log().count(u' ' + method + u' '));
    }
    // Runs save with the client pointed at a peer that answers method with ZMENENO changed,
    // then points the client back at tarveld; the peer's record of commands goes to commands.
    bool saveAgainstPeer(const QString &method, int changed, const std::function<bool()> &save,
                         QStringList &commands);

    // A fresh school for every test: each one changes grades and columns.
    std::unique_ptr<TarveldProcess> m_server;
    // Created after the server in init and reset before it in cleanup.
    std::unique_ptr<ClientRig> m_rig;
};

namespace {

// Builds the form in which the notifier records an error box, "error:" followed by the message's
// text, so tests can compare it with notifier.messages().
QString error(const UiText &text) {
    return QStringLiteral("error:") + uiText(&text);
}

} // namespace

// Fixes the client clock for the whole case, so "today" in every screen is SchoolMorning.date(),
// which the date checks depend on.
void TestGradeEditor::initTestCase() {
    Clock::set(SchoolMorning);
}

void TestGradeEditor::cleanupTestCase() {
    // A null QDateTime is set once the last test has run.
    Clock::set(QDateTime());
}

void TestGradeEditor::init() {
    // Each test gets its own server process, because every test changes grades or columns.
    m_server = std::make_unique<TarveldProcess>();
    QString error;
    // serverClock() gives the server the same morning as the client. On failure QVERIFY2 ends init
    // with the start error.
    QVERIFY2(m_server->start(error, serverClock()), qPrintable(error));
    m_rig = std::make_unique<ClientRig>(SchoolMorning);
}

void TestGradeEditor::cleanup() {
    // The client goes first, then the server process it talks to.
    m_rig.reset();
    m_server.reset();
}

QList<QVariantList> TestGradeEditor::query(const QString &sql, const QVariantList &values) const {
    return queryStore(m_server->databasePath(), sql, values);
}

void TestGradeEditor::exec(const QString &sql, const QVariantList &values) {
    QString error;
    QVERIFY2(execStore(m_server->databasePath(), sql, values, error), qPrintable(error));
}

bool TestGradeEditor::saveAgainstPeer(const QString &method, int changed,
                                      const std::function<bool()> &save, QStringList &commands) {
    // The peer answers method with the ZMENENO count set to changed; serve(2) covers the two
    // sessions the expected command list shows, the handshake of startCommunication and the
    // session carrying the save.
    ScriptedPeer peer;
    peer.setResponse(method, [changed](Response &response) {
        response.param(QStringLiteral("ZMENENO")).setInt(changed);
    });
    peer.serve(2);
    g_settings->setTarvelPort(peer.port());
    // The && means save runs only once the handshake with the peer has succeeded.
    bool saved = g_dataModule->startCommunication() && save();
    // The client goes back to tarveld whether or not the save worked, and saved also requires that
    // reconnection to succeed.
    g_settings->setTarvelPort(m_server->port());
    saved = g_dataModule->startCommunication() && saved;
    // Waits for the peer to finish both sessions before its record of commands is copied out.
    peer.wait();
    commands = peer.commands;
    return saved;
}

QList<QVariantList> TestGradeEditor::storedColumns() const {
    // The group and subject come from the current navigation context, so this must be called while
    // a grading screen of the wanted class or group is current; ORDER BY pk is what lets addColumn
    // take last() as the column it just added.
    const NavigationContext *context = g_navigation->current();
    return query(QStringLiteral("SELECT pk, poradi, pk_zkouseni, znamka_zmena, datum, pk_ucitel, "
                                "poznamka FROM sloupec WHERE pk_skupina = ? AND pk_predmet = ? "
                                "ORDER BY pk"),
                 {context->groupKey(), context->subjectKey()});
}

void TestGradeEditor::openSheet(bool group, bool individual, bool withGrade, SheetPupil &pupil) {
    // Logs in against this test's server and ends on the dashboard.
    m_rig->startToDashboard(m_server->port());
    GradingSteps::openGrading(*m_rig, group);
    QVERIFY(columns() != nullptr);
    // The predicate picks a column by pupil and graded counts. Example: 25 pupils with 25 graded
    // suit only withGrade, 25 with 0 graded suit only the other case, and 25 with 10 graded suit
    // both.
    const int found = GradingSteps::findColumn(
        columns(), m_server->databasePath(), individual,
        [withGrade](int pupils, int graded) { return withGrade ? graded > 0 : graded < pupils; });
    GradingSteps::openRow(*m_rig, columns()->listBox(), found);
    QTRY_VERIFY_WITH_TIMEOUT(sheet() != nullptr, WaitMs);
    // Lets events posted while the sheet opened run before its state is read.
    processPostedEvents();
    // Checks that the column found really is of the requested kind.
    QCOMPARE(sheet()->recIS().isGradeChange(), individual);
    pupil.row = GradingSteps::findPupil(sheet(), withGrade);
    QVERIFY(pupil.row >= 0);
    // The PupilGrade is copied, not pointed to, so it keeps the before-state.
    pupil.pupilGrade = *sheet()->listBox()->itemObject<PupilGrade>(pupil.row);
    pupil.columnKey = sheet()->recIS().columnKey();
}

void TestGradeEditor::openEditor(int row) {
    GradingSteps::openRow(*m_rig, sheet()->listBox(), row);
    // The editor opens asynchronously, so the test waits up to WaitMs for it.
    QTRY_VERIFY_WITH_TIMEOUT(editor() != nullptr, WaitMs);
    processPostedEvents();
}

void TestGradeEditor::openAddScreen(bool group, bool byInsert) {
    m_rig->startToDashboard(m_server->port());
    GradingSteps::openGrading(*m_rig, group);
    QVERIFY(columns() != nullptr);
    // The two routes to the same screen: the Insert key on the column list, or the title bar's
    // AddColumn action.
    if (byInsert)
        key(Qt::Key_Insert);
    else
        m_rig->window()->action(TitleBarAction::AddColumn)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(addScreen() != nullptr, WaitMs);
    processPostedEvents();
}

// --- Grade editor ---------------------------------------------------------------------------

void TestGradeEditor::editorGivesAGrade_data() {
    QTest::addColumn<bool>("withGrade");
    QTest::newRow("pupil without a grade") << false;
    QTest::newRow("pupil with a grade") << true;
}

void TestGradeEditor::editorGivesAGrade() {
    QFETCH(bool, withGrade);
    SheetPupil pupil;
    openSheet(true, true, withGrade, pupil);
    // QVERIFY inside openSheet returns only from openSheet; this check ends the test as well.
    if (QTest::currentTestFailed())
        return;
    const auto &[row, before, columnKey] = pupil;
    // Taken before the editor opens, because the editor offers the column's note to a pupil who
    // has no grade yet.
    const QString columnNote = sheet()->recIS().note();
    openEditor(row);
    QVERIFY(editor() != nullptr);
    GradeEditor *editor = this->editor();

    // The pupil's grade, date and note, or "žádná známka", today and the column's note.
    QCOMPARE(editor->pupilLabel()->text(), before.displayText());
    // The editor puts focus on the grade box first, so the key presses below act on it.
    QCOMPARE(QApplication::focusWidget(), editor->gradeBox());
    const GradeEditor::ValueSet loaded = editor->editedValues();
    QCOMPARE(loaded.gradeKey, before.m_gradeKey);
    // A pupil with a dated grade shows that date; a pupil without a grade, or with an undated one,
    // shows today.
    QCOMPARE(loaded.date,
             withGrade && before.m_date.isValid() ? before.m_date : SchoolMorning.date());
    QCOMPARE(loaded.note, withGrade ? before.m_note : columnNote);
    // One entry more than the code list's grades; index 0 is the entry for no grade, where a pupil
    // without a grade starts.
    QCOMPARE(editor->gradeBox()->count(), g_dataModule->codeLists().gradesList().count() + 1);
    if (!withGrade) {
        QCOMPARE(editor->gradeBox()->currentIndex(), 0);
        m_rig->screenshot(QStringLiteral("9.3-editor"));
    }

    // Another grade by the keys, a date and a note.
    chooseAnotherGrade(editor);
    // Read back after the key press, so it is the mark the box now shows, not one computed by the
    // test.
    const int pkZnamka = editor->editedValues().gradeKey;
    QVERIFY(pkZnamka != 0 && pkZnamka != before.m_gradeKey);
    // Two days before the school morning, so the stored date cannot be mistaken for the default of
    // today.
    const QDate datum = SchoolMorning.date().addDays(-2);
    editor->datePicker()->setDate(datum);
    editor->noteMemo()->setFocus();
    // Selecting everything first makes the typed text replace the old note instead of adding to
    // it.
    editor->noteMemo()->selectAll();
    typeText(editor->noteMemo(), QStringLiteral("Ústní zkoušení – zlomky"));
    QTest::mouseClick(editor->okButton(), Qt::LeftButton);

    // Back on the sheet with the pupil selected, showing what the server holds.
    QTRY_VERIFY_WITH_TIMEOUT(sheet() != nullptr, WaitMs);
    processPostedEvents();
    // The store must hold exactly what was entered, with the logged-in teacher as the one who gave
    // the grade.
    const QVariantList stored = storedGrade(columnKey, before.m_pupilKey);
    QCOMPARE(stored.value(0).toInt(), pkZnamka);
    QCOMPARE(stored.value(1).toString(), datum.toString(Qt::ISODate));
    QCOMPARE(stored.value(2).toString(), QStringLiteral("Ústní zkoušení – zlomky"));
    QCOMPARE(stored.value(3).toInt(), g_userAccess->staffMemberKey());
    // After the save the sheet keeps the same pupil selected, and column 3 of the row shows the
    // new note.
    const int selected = sheet()->listBox()->itemIndex();
    QCOMPARE(sheet()->listBox()->itemObject<PupilGrade>(selected)->m_pupilKey, before.m_pupilKey);
    QCOMPARE(sheet()->rowTexts(selected).at(3), QStringLiteral("Ústní zkoušení – zlomky"));
    // A successful save shows no box at all.
    QCOMPARE(m_rig->notifier.messages(), QStringList());
}

void TestGradeEditor::editorAsksForAGrade_data() {
    QTest::addColumn<bool>("withGrade");
    QTest::newRow("no grade chosen") << false;
    QTest::newRow("grade taken away by Delete") << true;
}

void TestGradeEditor::editorAsksForAGrade() {
    QFETCH(bool, withGrade);
    SheetPupil pupil;
    openSheet(true, true, withGrade, pupil);
    if (QTest::currentTestFailed())
        return;
    const auto &[row, before, columnKey] = pupil;
    // A snapshot of the stored row, compared after each attempt to prove that nothing was written.
    const QVariantList stored = storedGrade(columnKey, before.m_pupilKey);
    openEditor(row);
    QVERIFY(editor() != nullptr);
    GradeEditor *editor = this->editor();
    if (withGrade) {
        QVERIFY(editor->gradeBox()->currentIndex() > 0);
        // Delete in the grade box takes the grade away, leaving the no-grade entry at index 0.
        key(Qt::Key_Delete);
        QCOMPARE(editor->gradeBox()->currentIndex(), 0);
    }
    QTest::mouseClick(editor->okButton(), Qt::LeftButton);
    // OK without a grade shows textNotGivenGrade; the editor stays open, focus returns to the
    // grade box and the store is unchanged.
    QTRY_COMPARE_WITH_TIMEOUT(m_rig->notifier.messages(), QStringList{error(textNotGivenGrade)},
                              WaitMs);
    processPostedEvents();
    QCOMPARE(this->editor(), editor);
    QCOMPARE(QApplication::focusWidget(), editor->gradeBox());
    QCOMPARE(storedGrade(columnKey, before.m_pupilKey), stored);

    // Escape leaves without saving; the grade taken away is a change the teacher throws away.
    m_rig->notifier.answers = {true};
    key(Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(sheet() != nullptr, WaitMs);
    QCOMPARE(m_rig->notifier.questions().size(), withGrade ? 1 : 0);
    QCOMPARE(storedGrade(columnKey, before.m_pupilKey), stored);
}

void TestGradeEditor::editorKeepsALongNoteWhole() {
    SheetPupil pupil;
    openSheet(true, true, true, pupil);
    if (QTest::currentTestFailed())
        return;
    const auto &[row, before, columnKey] = pupil;
    // A note longer than a teacher may type, written by another program.
    const QString note = QStringLiteral("Dlouhá poznámka. ").repeated(20);
    QVERIFY(note.size() > 255);
    // Written straight into the store, so the client's length limit never sees it.
    exec(QStringLiteral("UPDATE klasifikace SET poznamka = ? WHERE pk_sloupec = ? AND pk_zak = ?"),
         {note, columnKey, before.m_pupilKey});
    // The sheet reads it again on the way back from the editor: open it once to load it.
    openEditor(row);
    QVERIFY(editor() != nullptr);
    key(Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(sheet() != nullptr, WaitMs);
    processPostedEvents();
    // Opened at the sheet's current selection, which is the same pupil after the round trip.
    openEditor(sheet()->listBox()->itemIndex());
    QVERIFY(editor() != nullptr);
    GradeEditor *editor = this->editor();
    QCOMPARE(editor->noteMemo()->toPlainText(), note);

    // Typing at its end adds nothing; the grade changes and the note goes back whole.
    editor->noteMemo()->setFocus();
    editor->noteMemo()->moveCursor(QTextCursor::End);
    typeText(editor->noteMemo(), QStringLiteral("x"));
    // At 340 characters the typed "x" is refused and the note stays exactly as loaded.
    QCOMPARE(editor->noteMemo()->toPlainText(), note);
    // The stopped key shows the count.
    QVERIFY(QToolTip::isVisible());
    // Shows the real length against the limit; here that would read (340/255).
    QCOMPARE(QToolTip::text(), QStringLiteral("Nejvýše 255 znaků (%1/255)").arg(note.size()));
    editor->gradeBox()->setFocus();
    chooseAnotherGrade(editor);
    const int pkZnamka = editor->editedValues().gradeKey;
    // Return in the grade box confirms like OK.
    key(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(sheet() != nullptr, WaitMs);
    const QVariantList stored = storedGrade(columnKey, before.m_pupilKey);
    QCOMPARE(stored.value(0).toInt(), pkZnamka);
    // The whole 340-character note is stored again; the editor does not shorten it on save.
    QCOMPARE(stored.value(2).toString(), note);
}

void TestGradeEditor::editorKeepsAGradeWithoutADate_data() {
    // What the teacher changes; how many saves go to the server.
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("saves");
    // Each row pairs a change with the number of KLASIFIKACE_UPRAVA calls expected: leaving
    // everything as it is sends none.
    QTest::newRow("nothing") << "nothing" << 0;
    QTest::newRow("the note") << "note" << 1;
    QTest::newRow("the date") << "date" << 1;
}

// A grade stored without a date shows today (the date picker cannot show none): the grade
// keeps no date unless the teacher picks one, and OK without a change sends nothing.
void TestGradeEditor::editorKeepsAGradeWithoutADate() {
    QFETCH(QString, change);
    QFETCH(int, saves);
    SheetPupil pupil;
    openSheet(true, true, true, pupil);
    if (QTest::currentTestFailed())
        return;
    const auto &[row, before, columnKey] = pupil;
    // Cleared in the store after the sheet has loaded, which is why the editor is opened and left
    // once before the real check.
    exec(QStringLiteral("UPDATE klasifikace SET datum = NULL WHERE pk_sloupec = ? AND pk_zak = ?"),
         {columnKey, before.m_pupilKey});
    const QVariantList stored = storedGrade(columnKey, before.m_pupilKey);
    QVERIFY(stored.value(1).isNull());
    // The sheet reads the grade again on the way back from the editor.
    openEditor(row);
    QVERIFY(editor() != nullptr);
    key(Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(sheet() != nullptr, WaitMs);
    processPostedEvents();
    openEditor(sheet()->listBox()->itemIndex());
    GradeEditor *editor = this->editor();
    QVERIFY(editor != nullptr);
    QCOMPARE(editor->editedValues().gradeKey, before.m_gradeKey);
    // The picker cannot show an empty date, so the undated grade appears with today.
    QCOMPARE(editor->editedValues().date, SchoolMorning.date());

    const QDate picked = SchoolMorning.date().addDays(-3);
    if (change == QLatin1String("note")) {
        editor->noteMemo()->setFocus();
        editor->noteMemo()->selectAll();
        typeText(editor->noteMemo(), QStringLiteral("Doplněno"));
    } else if (change == QLatin1String("date")) {
        editor->datePicker()->setDate(picked);
    }
    // Count of saves served so far; the OK below must add exactly saves to it.
    const int sent = logCount(QStringLiteral("KLASIFIKACE_UPRAVA"));
    QTest::mouseClick(editor->okButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(sheet() != nullptr, WaitMs);
    processPostedEvents();
    QCOMPARE(logCount(QStringLiteral("KLASIFIKACE_UPRAVA")), sent + saves);
    const QVariantList after = storedGrade(columnKey, before.m_pupilKey);
    // The grade itself never changes in this test.
    QCOMPARE(after.value(0), stored.value(0));
    // Only an explicit pick stores a date; the note row saves with the date still null even though
    // the picker showed today.
    if (change == QLatin1String("date"))
        QCOMPARE(after.value(1).toString(), picked.toString(Qt::ISODate));
    else
        QVERIFY(after.value(1).isNull());
    QCOMPARE(after.value(2).toString(), change == QLatin1String("note")
                                            ? QStringLiteral("Doplněno")
                                            : stored.value(2).toString());
    // With nothing changed, every stored field, the teacher included, must be exactly what it was.
    if (saves == 0)
        QCOMPARE(after, stored);
    QCOMPARE(m_rig->notifier.messages(), QStringList());
}

// --- Grade cancel ---------------------------------------------------------------------------

void TestGradeEditor::cancelOverlayCancelsTheGrade_data() {
    QTest::addColumn<bool>("byRightClick");
    QTest::newRow("Delete") << false;
    QTest::newRow("right click") << true;
}

void TestGradeEditor::cancelOverlayCancelsTheGrade() {
    QFETCH(bool, byRightClick);
    SheetPupil pupil;
    // A class column that is not individual, with a pupil who has a grade, which is where the
    // cancel overlay applies.
    openSheet(false, false, true, pupil);
    if (QTest::currentTestFailed())
        return;
    const auto &[row, before, columnKey] = pupil;
    OwnerDrawnList *list = sheet()->listBox();
    // Opens the overlay in one of two ways: a right click on the row's centre after scrolling it
    // into view, or Home then Down until the selection reaches the row, followed by Delete. The
    // guard stops the key loop after 100 presses if the selection never gets there.
    const auto open = [&] {
        if (byRightClick) {
            list->scrollIntoView(row);
            QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->itemRect(row).center());
        } else {
            key(Qt::Key_Home);
            for (int guard = 0; list->itemIndex() < row && guard < 100; ++guard)
                key(Qt::Key_Down);
            key(Qt::Key_Delete);
        }
        QTRY_VERIFY_WITH_TIMEOUT(sheet()->gradeCancelScreen() != nullptr &&
                                     sheet()->gradeCancelScreen()->isVisible(),
                                 WaitMs);
        processPostedEvents();
    };

    // The overlay repeats the pupil's row; Escape closes it and nothing changes.
    open();
    GradeCancelOverlay *overlay = sheet()->gradeCancelScreen();
    // The sheet reports isPickData while the overlay is open; it must be false again after the
    // cancel.
    QVERIFY(sheet()->isPickData());
    QCOMPARE(QApplication::focusWidget(), overlay->cancelGradeButton());
    // The overlay draws the same texts as the pupil's row on the sheet.
    QCOMPARE(PupilGradePainter::texts(overlay->recSPZ()), sheet()->rowTexts(row));
    QCOMPARE(overlay->cancelGradeButton()->text(), QStringLiteral("Zrušit hodnocení"));
    QCOMPARE(overlay->cancelButton()->text(), QStringLiteral("Storno"));
    // Centred across the window's width: for a 1024-wide window and a 400-wide overlay, x is 312.
    QCOMPARE(overlay->x(), (m_rig->window()->width() - overlay->width()) / 2);
    if (!byRightClick)
        m_rig->screenshot(QStringLiteral("9.4-cancel"));
    // Escape closes the overlay, and the stored grade key must still be the one from before.
    key(Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!overlay->isVisible(), WaitMs);
    QCOMPARE(storedGrade(columnKey, before.m_pupilKey).value(0).toInt(), before.m_gradeKey);

    // Confirmed: the grade is gone on the server and from the row.
    open();
    key(Qt::Key_Return);
    // An empty result means the server deleted the pupil's grade row.
    QTRY_VERIFY_WITH_TIMEOUT(storedGrade(columnKey, before.m_pupilKey).isEmpty(), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!overlay->isVisible(), WaitMs);
    processPostedEvents();
    QVERIFY(!sheet()->isPickData());
    // After the cancel, the selection stays on the same row and focus goes back to the list.
    QCOMPARE(list->itemIndex(), row);
    QCOMPARE(QApplication::focusWidget(), list);
    const QStringList texts = sheet()->rowTexts(row);
    // Columns 4 and 2 of the row go empty once the grade is gone.
    QCOMPARE(texts.at(4), QString());
    QCOMPARE(texts.at(2), QString());
    QCOMPARE(m_rig->notifier.messages(), QStringList());
}

// --- Add column -----------------------------------------------------------------------------

void TestGradeEditor::addColumn_data() {
    QTest::addColumn<bool>("group");
    QTest::addColumn<bool>("byInsert");
    QTest::addColumn<bool>("same");
    // The four rows cover both ways of opening and both modes, and each mode for both a class and
    // a group.
    QTest::newRow("class, Insert, individual grades") << false << true << false;
    QTest::newRow("class, action, one date and teacher") << false << false << true;
    QTest::newRow("group, Insert, one date and teacher") << true << true << true;
    QTest::newRow("group, action, individual grades") << true << false << false;
}

void TestGradeEditor::addColumn() {
    QFETCH(bool, group);
    QFETCH(bool, byInsert);
    QFETCH(bool, same);
    openAddScreen(group, byInsert);
    QVERIFY(addScreen() != nullptr);
    AddColumnEditor *screen = addScreen();
    const QList<QVariantList> before = storedColumns();
    // The proposed number is the highest existing order number plus one, not the count: columns
    // numbered 1, 2 and 4 give 5.
    int highest = 0;
    for (const QVariantList &column : before)
        highest = qMax(highest, column.at(1).toInt());

    // The server's number, which cannot be changed; the first kind; individual grades.
    QVERIFY(!screen->ordinalNumberEdit()->isEnabled());
    QCOMPARE(screen->ordinalNumberEdit()->value(), highest + 1);
    QCOMPARE(QApplication::focusWidget(), screen->examinationBox());
    QCOMPARE(screen->examinationBox()->currentIndex(), 0);
    QVERIFY(screen->gradeIndividualRadioButton()->isChecked());
    QCOMPARE(screen->gradeIndividualRadioButton()->text(),
             QStringLiteral("individuální pro každou známku"));
    // In the individual mode the date and teacher are hidden and the note moves up into the date's
    // place.
    QVERIFY(!screen->datePicker()->isVisible());
    QVERIFY(!screen->teacherBox()->isVisible());
    QCOMPARE(screen->noteMemo()->y(), screen->datePicker()->y());
    if (!group && byInsert)
        m_rig->screenshot(QStringLiteral("9.5-add-column"));

    // Down in the focused kind box moves from the first kind to index 1, whose key the new column
    // must carry.
    key(Qt::Key_Down);
    const auto *kind = screen->examinationBox()->itemObject<ExaminationKind>(1);
    QVERIFY(kind != nullptr);
    const int examinationKey = kind->m_examinationKey;
    if (same) {
        QTest::mouseClick(screen->gradeSameRadioButton(), Qt::LeftButton);
        QVERIFY(screen->datePicker()->isVisible());
        QVERIFY(screen->teacherBox()->isVisible());
        QVERIFY(screen->noteMemo()->y() > screen->teacherBox()->y());
        // The shared mode starts with today and the logged-in teacher.
        QCOMPARE(screen->datePicker()->date(), SchoolMorning.date());
        QCOMPARE(screen->editedValues().teacherKey, g_userAccess->staffMemberKey());
        if (!group)
            m_rig->screenshot(QStringLiteral("9.5-add-column-shared"));
    } else {
        // What the hidden controls hold does not count in the individual mode.
        screen->datePicker()->setDate(SchoolMorning.date().addDays(3));
    }
    screen->noteMemo()->setFocus();
    typeText(screen->noteMemo(), QStringLiteral("Čtvrtletní práce"));
    QTest::mouseClick(screen->okButton(), Qt::LeftButton);

    // Back on the column list with the new column selected.
    QTRY_VERIFY_WITH_TIMEOUT(columns() != nullptr, WaitMs);
    processPostedEvents();
    const QList<QVariantList> after = storedColumns();
    QCOMPARE(after.size(), before.size() + 1);
    const QVariantList added = after.last();
    QCOMPARE(added.at(1).toInt(), highest + 1);
    QCOMPARE(added.at(2).toInt(), examinationKey);
    // Column 3 of storedColumns is 1 for individual grades and 0 for one date and teacher shared
    // by the column.
    QCOMPARE(added.at(3).toInt(), same ? 0 : 1);
    QCOMPARE(added.at(4).toString(), same ? SchoolMorning.date().toString(Qt::ISODate) : QString());
    // Only the shared mode stores a teacher; the individual mode leaves the value null.
    QCOMPARE(added.at(5).isNull(), !same);
    if (same)
        QCOMPARE(added.at(5).toInt(), g_userAccess->staffMemberKey());
    QCOMPARE(added.at(6).toString(), QStringLiteral("Čtvrtletní práce"));
    OwnerDrawnList *list = columns()->listBox();
    // The new column is selected as the last list item, and its key matches the stored row's.
    QCOMPARE(list->itemIndex(), list->count() - 1);
    QCOMPARE(list->itemObject<GradeColumn>(list->itemIndex())->m_columnKey, added.at(0).toInt());
    QCOMPARE(m_rig->notifier.messages(), QStringList());
}

void TestGradeEditor::addColumnAsksForAKind() {
    openAddScreen(false, true);
    QVERIFY(addScreen() != nullptr);
    AddColumnEditor *screen = addScreen();
    const int columns = storedColumns().size();
    // Delete in the kind box leaves no kind chosen (index -1).
    key(Qt::Key_Delete);
    QCOMPARE(screen->examinationBox()->currentIndex(), -1);
    // Focus moves to the note first, so the check below shows that the screen itself sends focus
    // back to the kind box.
    screen->noteMemo()->setFocus();
    QTest::mouseClick(screen->okButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_rig->notifier.messages(),
                              QStringList{error(textNotGivenTypeExamination)}, WaitMs);
    processPostedEvents();
    QCOMPARE(addScreen(), screen);
    QCOMPARE(QApplication::focusWidget(), screen->examinationBox());
    // The refused OK adds no column.
    QCOMPARE(storedColumns().size(), columns);
}

// --- Nothing saved --------------------------------------------------------------------------

void TestGradeEditor::nothingSavedKeepsTheInput_data() {
    // Each row covers one screen whose save the server answers with nothing changed.
    QTest::addColumn<QString>("screen");
    QTest::newRow("grade editor") << "editor";
    QTest::newRow("grade cancel") << "cancel";
    QTest::newRow("add column") << "add";
    QTest::newRow("quick grade") << "quick";
}

// The school closed the grading (a rule of the store), or the grade was already gone: the
// server answers that it changed nothing. One box says so, and the screen stays with what the
// teacher entered.
void TestGradeEditor::nothingSavedKeepsTheInput() {
    QFETCH(QString, screen);
    if (screen == QLatin1String("editor")) {
        SheetPupil pupil;
        openSheet(true, true, true, pupil);
        if (QTest::currentTestFailed())
            return;
        const auto &[row, before, columnKey] = pupil;
        const QVariantList stored = storedGrade(columnKey, before.m_pupilKey);
        openEditor(row);
        QVERIFY(editor() != nullptr);
        GradeEditor *editor = this->editor();
        // Created only once the editor has opened, so loading still works; afterwards every UPDATE
        // of klasifikace is skipped without error, and the server reports nothing changed.
        exec(QStringLiteral("CREATE TRIGGER uzavreno_zmena BEFORE UPDATE ON klasifikace "
                            "BEGIN SELECT RAISE(IGNORE); END"));
        chooseAnotherGrade(editor);
        editor->noteMemo()->setFocus();
        editor->noteMemo()->selectAll();
        typeText(editor->noteMemo(), QStringLiteral("Opraveno"));
        // A snapshot of the entered values, which the editor must still hold after the failed
        // save.
        const GradeEditor::ValueSet typed = editor->editedValues();
        QTest::mouseClick(editor->okButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_rig->notifier.messages(), QStringList{error(textGradeNotSaved)},
                                  WaitMs);
        processPostedEvents();
        // The editor stays current with the teacher's grade and note, and the store still holds
        // the old row.
        QCOMPARE(this->editor(), editor);
        QCOMPARE(editor->editedValues().gradeKey, typed.gradeKey);
        QCOMPARE(editor->editedValues().note, QStringLiteral("Opraveno"));
        QCOMPARE(storedGrade(columnKey, before.m_pupilKey), stored);
    } else if (screen == QLatin1String("cancel")) {
        SheetPupil pupil;
        openSheet(false, false, true, pupil);
        if (QTest::currentTestFailed())
            return;
        const auto &[row, before, columnKey] = pupil;
        OwnerDrawnList *list = sheet()->listBox();
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->itemRect(row).center());
        QTRY_VERIFY_WITH_TIMEOUT(sheet()->gradeCancelScreen() != nullptr &&
                                     sheet()->gradeCancelScreen()->isVisible(),
                                 WaitMs);
        // Someone else cancelled it meanwhile.
        exec(QStringLiteral("DELETE FROM klasifikace WHERE pk_sloupec = ? AND pk_zak = ?"),
             {columnKey, before.m_pupilKey});
        QTest::mouseClick(sheet()->gradeCancelScreen()->cancelGradeButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_rig->notifier.messages(),
                                  QStringList{error(textGradeNotCancelled)}, WaitMs);
        processPostedEvents();
        // The overlay stays open for the same pupil after the failure.
        QVERIFY(sheet()->gradeCancelScreen()->isVisible());
        QCOMPARE(sheet()->gradeCancelScreen()->recSPZ()->m_pupilKey, before.m_pupilKey);
    } else if (screen == QLatin1String("quick")) {
        SheetPupil pupil;
        openSheet(false, false, true, pupil);
        if (QTest::currentTestFailed())
            return;
        const auto &[row, before, columnKey] = pupil;
        const QVariantList stored = storedGrade(columnKey, before.m_pupilKey);
        const QStringList shown = sheet()->rowTexts(row);
        exec(QStringLiteral("CREATE TRIGGER uzavreno_zmena BEFORE UPDATE ON klasifikace "
                            "BEGIN SELECT RAISE(IGNORE); END"));
        // Opening a row of a class column starts quick grading, the picker shown while isPickData
        // is true.
        GradingSteps::openRow(*m_rig, sheet()->listBox(), row);
        QTRY_VERIFY_WITH_TIMEOUT(sheet()->isPickData(), WaitMs);
        processPostedEvents();
        OwnerDrawnList *grades = sheet()->pickGradesScreen()->listBox();
        // The picker's neighbouring mark, chosen the same way as chooseAnotherGrade, so it differs
        // from the stored one.
        key(grades->itemIndex() + 1 < grades->count() ? Qt::Key_Down : Qt::Key_Up);
        QVERIFY(sheet()->pickGradesScreen()->gradeKey() != before.m_gradeKey);
        key(Qt::Key_Return);
        // The picker is gone; the row shows what the server kept, and the teacher is told.
        QTRY_COMPARE_WITH_TIMEOUT(m_rig->notifier.messages(),
                                  QStringList{error(textQuickGradeNotSaved)}, WaitMs);
        processPostedEvents();
        // Unlike the other screens, the picker closes on failure; the row still shows the texts
        // from before.
        QVERIFY(!sheet()->isPickData());
        QCOMPARE(storedGrade(columnKey, before.m_pupilKey), stored);
        QCOMPARE(sheet()->rowTexts(row), shown);
    } else {
        openAddScreen(true, true);
        QVERIFY(addScreen() != nullptr);
        AddColumnEditor *add = addScreen();
        const int columns = storedColumns().size();
        // Any insert into sloupec is skipped, so adding a column changes nothing.
        exec(QStringLiteral("CREATE TRIGGER uzavreno_sloupec BEFORE INSERT ON sloupec "
                            "BEGIN SELECT RAISE(IGNORE); END"));
        key(Qt::Key_Down);
        QTest::mouseClick(add->gradeSameRadioButton(), Qt::LeftButton);
        add->noteMemo()->setFocus();
        typeText(add->noteMemo(), QStringLiteral("Test"));
        const AddColumnEditor::ValueSet typed = add->editedValues();
        QTest::mouseClick(add->okButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_rig->notifier.messages(),
                                  QStringList{error(textColumnNotAdded)}, WaitMs);
        processPostedEvents();
        QCOMPARE(addScreen(), add);
        const AddColumnEditor::ValueSet kept = add->editedValues();
        QCOMPARE(kept.examinationKey, typed.examinationKey);
        // False because the shared mode was clicked; the mode, teacher and note survive the
        // failure.
        QCOMPARE(kept.isGradeChange, false);
        QCOMPARE(kept.teacherKey, typed.teacherKey);
        QCOMPARE(kept.note, QStringLiteral("Test"));
        // The shared mode's controls are still shown.
        QVERIFY(add->datePicker()->isVisible());
        QCOMPARE(storedColumns().size(), columns);
    }
}

void TestGradeEditor::changedAboveOneCountsAsSaved_data() {
    QTest::addColumn<QString>("screen");
    QTest::newRow("grade editor") << "editor";
    QTest::newRow("grade cancel") << "cancel";
    QTest::newRow("add column") << "add";
}

// A school server may count more changed rows than the one tarveld counts: any number above 0
// is a save. The save alone goes to a peer that answers so.
void TestGradeEditor::changedAboveOneCountsAsSaved() {
    QFETCH(QString, screen);
    // The method the peer answers for the editor and the cancel; the add-column row replaces it.
    QString method = QStringLiteral("KLASIFIKACE_UPRAVA");
    bool saved = false;
    QStringList commands;
    if (screen == QLatin1String("editor")) {
        SheetPupil pupil;
        openSheet(true, true, true, pupil);
        if (QTest::currentTestFailed())
            return;
        openEditor(pupil.row);
        GradeEditor *editor = this->editor();
        QVERIFY(editor != nullptr);
        chooseAnotherGrade(editor);
        // Calls the editor's save directly, so the peer sees only the save's command.
        saved = saveAgainstPeer(
            method, 2, [editor] { return editor->save(); }, commands);
    } else if (screen == QLatin1String("cancel")) {
        SheetPupil pupil;
        openSheet(false, false, true, pupil);
        if (QTest::currentTestFailed())
            return;
        OwnerDrawnList *list = sheet()->listBox();
        QTest::mouseClick(list->viewport(), Qt::RightButton, {},
                          list->itemRect(pupil.row).center());
        QTRY_VERIFY_WITH_TIMEOUT(sheet()->gradeCancelScreen() != nullptr &&
                                     sheet()->gradeCancelScreen()->isVisible(),
                                 WaitMs);
        QPushButton *button = sheet()->gradeCancelScreen()->cancelGradeButton();
        // The lambda returns true whatever happens, so saved reflects only the two connections
        // here; the overlay closing below is what shows that the count of 3 was taken as a save.
        saved = saveAgainstPeer(
            method, 3,
            [button] {
                QTest::mouseClick(button, Qt::LeftButton);
                return true;
            },
            commands);
        // The sheet hides the overlay only on a save.
        QTRY_VERIFY_WITH_TIMEOUT(!sheet()->gradeCancelScreen()->isVisible(), WaitMs);
    } else {
        method = QStringLiteral("KLAS_SLOUPEC_PRIDAT_SAVE");
        openAddScreen(true, true);
        AddColumnEditor *add = addScreen();
        QVERIFY(add != nullptr);
        key(Qt::Key_Down);
        QTest::mouseClick(add->gradeSameRadioButton(), Qt::LeftButton);
        saved = saveAgainstPeer(
            method, 2, [add] { return add->save(); }, commands);
    }
    QVERIFY(saved);
    // Two sessions reach the peer: the handshake of startCommunication, then one carrying only
    // method. The reconnection to tarveld goes to the other port, so it is not recorded.
    QCOMPARE(commands, (QStringList{"open", "HELLO", "INTERFACE", "STOP", "end", "open", method,
                                    "STOP", "end"}));
    QCOMPARE(m_rig->notifier.messages(), QStringList());
}

// Builds the application object and runs every private slot as a test, data functions included.
QTEST_MAIN(TestGradeEditor)
#include "TestGradeEditor.moc"
