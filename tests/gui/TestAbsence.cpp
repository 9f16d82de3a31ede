/*
 * Tests the pupil absence editor, the absence kind picker and the absence sheet in the real main
 * window, against a server started afresh for each test, with the client clock and the server
 * fixed to the same day and time. Each test reaches the lesson's pupils' page through openLesson,
 * moves the selection with keys, acts, and then checks the result in two ways: by reading the
 * server's database file directly (storedAbsence, storedText) and by counting save and pupils-load
 * calls in the server's log. PickSpy sits on the main window and records each pick select and
 * cancel message in m_pickMessages. The counts are always taken just before an action, and
 * waitForLesson waits for a newer pupils' load, which tells whether a save was sent.
 */
#include "support/ClientRig.h"
#include "support/ListMouse.h"
#include "support/RecordingOutcomes.h"
#include "support/StoreAccess.h"
#include "support/TarveldProcess.h"
#include "support/TypeText.h"
#include "support/Wait.h"

#include "core/Clock.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/AbsenceQueries.h"
#include "data/ClassBookItems.h"
#include "data/LessonRecordContext.h"
#include "data/Navigation.h"
#include "data/NavigationContext.h"
#include "data/PupilAbsenceContext.h"
#include "screens/AbsenceKindBox.h"
#include "screens/AbsenceKindPicker.h"
#include "screens/AbsenceSheet.h"
#include "screens/Dashboard.h"
#include "screens/DayOverview.h"
#include "screens/LessonRecord.h"
#include "screens/LoginScreen.h"
#include "screens/PupilAbsenceEditor.h"
#include "ui/MainWindow.h"
#include "ui/OwnerDrawnList.h"
#include "ui/TitleBar.h"
#include "ui/WindowMessageEvent.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <QtTest>

// The pupil absence editor, the absence type picker and the absence sheet in the real window
// against the demo school on a fixed day: every change is read back from the server's store,
// and the server's log tells how many saves were sent.
class TestAbsence : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void editorWritesWhatChanged_data();
    void editorWritesWhatChanged();
    void editorCancelChangesNothing_data();
    void editorCancelChangesNothing();
    void unknownStoredKindIsKept();
    void longStoredReasonIsKeptWhole();
    void editorSavesOnlyAfterALoad();
    void sheetSavesTheTickedPupilsOnce_data();
    void sheetSavesTheTickedPupilsOnce();
    void pickerChoosesByMouse();
    void pickerClosesWithoutAChoice_data();
    void pickerClosesWithoutAChoice();
    void pickerHeight_data();
    void pickerHeight();
    void refusedSaveKeepsTheLoadedKinds();
    void sheetCancelSendsNothing();
    void releaseOverAnotherRowDoesNothing_data();
    void releaseOverAnotherRowDoesNothing();

private:
    // One pupil of the lesson as the store has it.
    struct Stored {
        // Zero when the pupil has no absence row for the opened lesson.
        int absenceKey = 0;
        QString kind;
        // Kept as raw QVariant so that a null value stays apart from an empty one; saved is
        // compared before and after to tell whether the row was written.
        QVariant reason;
        QVariant saved;
    };

    LessonRecord *lesson() const { return m_rig->screenAs<LessonRecord>(); }
    PupilAbsenceEditor *editor() const { return m_rig->screenAs<PupilAbsenceEditor>(); }
    AbsenceSheet *sheet() const { return m_rig->screenAs<AbsenceSheet>(); }
    // Null when no absence sheet is the current screen.
    AbsenceKindPicker *picker() const {
        return sheet() != nullptr ? sheet()->absenceKindPickerScreen() : nullptr;
    }
    // The teacher's first lesson of a whole class today, on its "Absence" page.
    void openLesson();
    // The row of the lesson's first pupil for whom which holds; -1 for none.
    int findPupil(const std::function<bool(const PupilAbsence &)> &which) const;
    // The row of the pupil the demo school reports ill today (excused, "nemoc").
    int illPupil() const;
    // The row of the lesson's pupil number ordinal (0, 1, ...) of those without absence.
    int presentPupil(int ordinal) const;
    // Takes a row of the lesson's absence list and returns the pupil key shown there.
    int pupilAtKey(int row) const;
    // Moves the lesson's selection to row with Home and Down keys.
    void selectPupil(int row);
    // Selects row and opens its pupil absence editor with Return.
    void openEditor(int row);
    // Opens the absence sheet from the lesson with Ctrl+M.
    void openSheet();
    // Chooses the kind abbrev ("-" for none) with the keys in the focused list or box.
    void chooseKind(const QString &abbrev);
    // Waits for the lesson shown again after an editor, and for its pupils' load in the log.
    void waitForLesson(int pupilsLoads);
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Counts a method's calls in the whole server log so far.
    int logCount(const QString &method);
    // Reads the server's database file directly, bypassing the client.
    QList<QVariantList> query(const QString &sql, const QVariantList &values = {}) const;
    void exec(const QString &sql, const QVariantList &values = {}) const;
    Stored storedAbsence(int pupilKey) const;
    QString storedText(int pupilKey) const;
    int kindKey(const QString &abbrev) const;

    // Made anew in every init and reset after the rig in cleanup.
    std::unique_ptr<TarveldProcess> m_server;
    std::unique_ptr<ClientRig> m_rig;
    // The opened lesson's class book key, set by openLesson; storedAbsence filters on it.
    int m_classBookKey = 0;
    // The picker's messages to the main window: number, first and second parameter.
    QList<QList<qintptr>> m_pickMessages;
};

namespace {

// Upper bound in milliseconds for waits on screens and log entries.
constexpr int WaitMs = 60000;
// A Wednesday in the school year: the demo teacher has lessons of whole classes and a group.
const QDate SchoolDay(2026, 3, 11);
// Given both to the client clock and to the server, so both share the same now.
const QTime SchoolTime(10, 0);
// Method names as the server writes them in its log; logCount looks for them.
const QString SaveMethod = QStringLiteral("TK_ABSENCE_UPRAVIT_SAVE");
const QString PupilsMethod = QStringLiteral("TK_ABSENCE_ZACI_LIST");

// Notes the pickers' messages as they reach the main window.
class PickSpy : public QObject {
public:
    // Keeps a reference to the test's list, so the list must outlive the filter; the filter is
    // parented to the main window and is destroyed with it.
    PickSpy(QObject *parent, QList<QList<qintptr>> &messages)
        : QObject(parent), m_messages(messages) {}

protected:
    // Always returns false, so the window still handles every message it sees.
    bool eventFilter(QObject *, QEvent *event) override {
        // Only window messages are looked at, and only the two pick messages are recorded, with
        // their number and both parameters.
        if (const WindowMessageEvent *message = asWindowMessage(event))
            if (message->msg() == WM_PICK_SELECT || message->msg() == WM_PICK_CANCEL)
                m_messages << QList<qintptr>{message->msg(), message->wParam(), message->lParam()};
        return false;
    }

private:
    QList<QList<qintptr>> &m_messages;
};

} // namespace

// Fixes the client's clock for the whole run, before any rig is built.
void TestAbsence::initTestCase() {
    Clock::set(QDateTime(SchoolDay, SchoolTime));
}

void TestAbsence::init() {
    // Every test changes absences: a fresh school each time.
    m_server = std::make_unique<TarveldProcess>();
    QString error;
    // The server gets the same day and time as the client clock, so its idea of today's lessons
    // matches the client's.
    QVERIFY2(m_server->start(error, {QStringLiteral("--today"), SchoolDay.toString(Qt::ISODate),
                                     QStringLiteral("--time"), SchoolTime.toString(u"HH:mm")}),
             qPrintable(error));
    // The rig is built with the same date and time.
    m_rig = std::make_unique<ClientRig>(QDateTime(SchoolDay, SchoolTime));
    // Drops the messages of the previous test, whose spy went with its window.
    m_pickMessages.clear();
}

void TestAbsence::cleanup() {
    // The rig goes before the server it is connected to.
    m_rig.reset();
    m_server.reset();
}

// --- Helpers --------------------------------------------------------------------------------

QList<QVariantList> TestAbsence::query(const QString &sql, const QVariantList &values) const {
    return queryStore(m_server->databasePath(), sql, values);
}

void TestAbsence::exec(const QString &sql, const QVariantList &values) const {
    QString error;
    QVERIFY2(execStore(m_server->databasePath(), sql, values, error), qPrintable(error));
}

TestAbsence::Stored TestAbsence::storedAbsence(int pupilKey) const {
    // Joins the opened lesson's class book row to the pupil's absence on the same date and lesson;
    // the kind comes through a left join, so an absence whose kind key matches no kind still
    // yields a row, with an empty abbreviation.
    const QList<QVariantList> rows =
        query(QStringLiteral("SELECT a.pk, coalesce(d.zkratka, ''), a.duvod, a.ulozeno FROM "
                             "tridni_kniha t JOIN absence a ON a.datum = t.datum AND "
                             "a.pk_hodina = t.pk_hodina AND a.pk_zak = ? "
                             "LEFT JOIN druh_absence d ON d.pk = a.pk_druh WHERE t.pk = ?"),
              {pupilKey, m_classBookKey});
    // With no matching row absenceKey stays 0 and the QVariants stay invalid.
    Stored result;
    if (!rows.isEmpty()) {
        // Only the first row is read.
        result.absenceKey = rows.first().at(0).toInt();
        result.kind = rows.first().at(1).toString();
        result.reason = rows.first().at(2);
        result.saved = rows.first().at(3);
    }
    return result;
}

// "kind|reason", empty for no absence.
QString TestAbsence::storedText(int pupilKey) const {
    const Stored stored = storedAbsence(pupilKey);
    // A null reason turns into an empty string, so "NEO|" means a kind with no reason while an
    // empty result means no absence row at all.
    return stored.absenceKey == 0 ? QString() : stored.kind + u'|' + stored.reason.toString();
}

int TestAbsence::kindKey(const QString &abbrev) const {
    // Gives 0 when no kind has this abbreviation, since value() on an empty list yields an empty
    // list and then an invalid variant.
    return query(QStringLiteral("SELECT pk FROM druh_absence WHERE zkratka = ?"), {abbrev})
        .value(0)
        .value(0)
        .toInt();
}

int TestAbsence::logCount(const QString &method) {
    // The name must have a space on each side, so a method whose name only starts with this one is
    // not counted; the count keeps growing, so callers compare it before and after an action.
    return static_cast<int>(m_server->log().count(u' ' + method + u' '));
}

void TestAbsence::key(int key, Qt::KeyboardModifiers modifiers) {
    m_rig->pressKey(key, modifiers);
}

void TestAbsence::openLesson() {
    m_rig->startToDashboard(m_server->port());
    // Installed before any screen opens, so every pick message sent during the test reaches
    // m_pickMessages.
    m_rig->window()->installEventFilter(new PickSpy(m_rig->window(), m_pickMessages));
    // A lesson with no grading group key, which is the whole-class lesson the header asks for.
    m_rig->openTodaysLesson(
        [](const ClassBookEntry &classBookEntry) { return classBookEntry.m_gradingGroupKey == 0; });
    // Stops before the cast below when the lesson did not open.
    if (QTest::currentTestFailed())
        return;
    // The current navigation context is read as the lesson's; its key then scopes storedAbsence.
    m_classBookKey =
        dynamic_cast<const LessonRecordContext *>(g_navigation->current())->classBookKey();
    // Ctrl+Tab moves the lesson to its pupils' page.
    key(Qt::Key_Tab, Qt::ControlModifier);
    QTRY_VERIFY(lesson()->isLessonRecordAbsence());
    // The sheet's Ctrl+M needs the multi-choice action enabled; waiting here lets tests open the
    // sheet right away.
    QTRY_VERIFY(m_rig->window()->action(TitleBarAction::MultiChoice)->isEnabled());
}

int TestAbsence::findPupil(const std::function<bool(const PupilAbsence &)> &which) const {
    const OwnerDrawnList *list = lesson()->absenceListBox();
    // Gives the first row that matches, scanning from the top.
    for (int i = 0; i < list->count(); ++i)
        if (which(*list->itemObject<PupilAbsence>(i)))
            return i;
    return -1;
}

int TestAbsence::illPupil() const {
    // kindKey runs a database query for each pupil checked; the kind is matched by key, and the
    // reason must be exactly "nemoc".
    return findPupil([this](const PupilAbsence &pupil) {
        return pupil.m_kindKey == kindKey(QStringLiteral("OML")) &&
               pupil.m_reason == QStringLiteral("nemoc");
    });
}

int TestAbsence::presentPupil(int ordinal) const {
    int seen = 0;
    // seen grows only for pupils without absence, because the && stops before the increment for
    // the others; so ordinal 1 passes over the first present pupil and returns the second.
    return findPupil(
        [&](const PupilAbsence &pupil) { return pupil.m_absenceKey == 0 && seen++ == ordinal; });
}

int TestAbsence::pupilAtKey(int row) const {
    return lesson()->absenceListBox()->itemObject<PupilAbsence>(row)->m_pupilKey;
}

void TestAbsence::selectPupil(int row) {
    QVERIFY(row >= 0);
    key(Qt::Key_Home);
    // The guard stops after 100 presses, so a selection that stops moving cannot hang the test;
    // the compare below then fails.
    for (int guard = 0; lesson()->absenceListBox()->itemIndex() < row && guard < 100; ++guard)
        key(Qt::Key_Down);
    QCOMPARE(lesson()->absenceListBox()->itemIndex(), row);
}

void TestAbsence::openEditor(int row) {
    selectPupil(row);
    key(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(editor() != nullptr, WaitMs);
    processPostedEvents();
}

void TestAbsence::openSheet() {
    key(Qt::Key_M, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(sheet() != nullptr, WaitMs);
    processPostedEvents();
}

void TestAbsence::chooseKind(const QString &abbrev) {
    // Home goes to the first kind, then each Down moves one step until the abbreviation matches;
    // the editor's kind box is used while an editor is current, and otherwise the picker's list.
    key(Qt::Key_Home);
    for (int guard = 0; guard < 50; ++guard) {
        const AbsenceKind *kind = nullptr;
        if (editor() != nullptr)
            kind = editor()->absenceKindBox()->itemKind(editor()->absenceKindBox()->currentIndex());
        else
            kind = picker()->listBox()->itemObject<AbsenceKind>(picker()->listBox()->itemIndex());
        QVERIFY(kind != nullptr);
        if (kind->m_abbrev == abbrev)
            return;
        key(Qt::Key_Down);
    }
    // Reached after 50 steps without a match.
    QFAIL(qPrintable(QStringLiteral("no kind %1").arg(abbrev)));
}

void TestAbsence::waitForLesson(int pupilsLoads) {
    // The lesson must be current again, and the log must hold a pupils' load newer than the count
    // taken before the action.
    QTRY_VERIFY_WITH_TIMEOUT(lesson() != nullptr, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(logCount(PupilsMethod) > pupilsLoads, WaitMs);
    processPostedEvents();
}

// --- Pupil absence editor --------------------------------------------------------------------

void TestAbsence::editorWritesWhatChanged_data() {
    // pupil: "present" (no absence) or "ill" (excused, "nemoc").
    // kind: the kind chosen, "" to leave it; reason: "=text" typed over, "+text" appended,
    // "" left. how: "button", "Enter", "action". stored: the absence read back, "" for none.
    QTest::addColumn<QString>("pupil");
    // The kind and reason columns use the codes explained above; sent says whether one save
    // request is expected.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("stored");
    QTest::newRow("a kind and a reason for a pupil without absence")
        << "present"
        << "OML"
        << "=lékař"
        << "button" << true << "OML|lékař";
    QTest::newRow("a kind without reason") << "present"
                                           << "NEO"
                                           << ""
                                           << "action" << true << "NEO|";
    QTest::newRow("no absence left as it is") << "present"
                                              << ""
                                              << ""
                                              << "Enter" << false << "";
    QTest::newRow("a reason alone for no absence") << "present"
                                                   << ""
                                                   << "=lékař"
                                                   << "Enter" << false << "";
    QTest::newRow("only the reason changes") << "ill"
                                             << ""
                                             << "=nemoc, lékař"
                                             << "Enter" << true << "OML|nemoc, lékař";
    // A change in letter case alone counts as a change and is saved.
    QTest::newRow("the reason's letter case changes") << "ill"
                                                      << ""
                                                      << "=Nemoc"
                                                      << "button" << true << "OML|Nemoc";
    QTest::newRow("only the kind changes") << "ill"
                                           << "NEO"
                                           << ""
                                           << "action" << true << "NEO|nemoc";
    // "-" picks the no-absence entry, which deletes the stored absence.
    QTest::newRow("žádná absence removes it") << "ill"
                                              << "-"
                                              << ""
                                              << "button" << true << "";
    // Appended spaces alone count as no change: nothing is sent and the stored reason stays
    // without them.
    QTest::newRow("spaces added to the reason") << "ill"
                                                << ""
                                                << "+   "
                                                << "Enter" << false << "OML|nemoc";
    QTest::newRow("the reason cleared") << "ill"
                                        << ""
                                        << "="
                                        << "button" << true << "OML|";
    QTest::newRow("nothing changed") << "ill"
                                     << ""
                                     << ""
                                     << "button" << false << "OML|nemoc";
}

void TestAbsence::editorWritesWhatChanged() {
    QFETCH(QString, pupil);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QFETCH(QString, how);
    QFETCH(bool, sent);
    QFETCH(QString, stored);
    openLesson();
    // presentPupil(0) is the first pupil with no absence.
    const int row = pupil == QLatin1String("ill") ? illPupil() : presentPupil(0);
    QVERIFY(row >= 0);
    const int pkZak = pupilAtKey(row);
    // Read before any action, so its saved value can show afterwards whether the row was written.
    const Stored before = storedAbsence(pkZak);
    const auto *zak = lesson()->absenceListBox()->itemObject<PupilAbsence>(row);
    // The list's text for the pupil must equal the editor's pupil label.
    const QString identifikace = zak->displayText();
    openEditor(row);

    // What the editor shows: the pupil, the stored kind (none: "žádná absence") and reason.
    PupilAbsenceEditor *editor = this->editor();
    QCOMPARE(editor->pupilLabel()->text(), identifikace);
    const AbsenceKind *shown =
        editor->absenceKindBox()->itemKind(editor->absenceKindBox()->currentIndex());
    QVERIFY(shown != nullptr);
    // A pupil with no absence shows the "-" entry; otherwise the kind box shows the stored kind's
    // abbreviation.
    QCOMPARE(shown->m_abbrev, before.absenceKey == 0 ? QStringLiteral("-") : before.kind);
    QCOMPARE(editor->absenceReasonEdit()->text(), before.reason.toString());
    QCOMPARE(QApplication::focusWidget(), editor->absenceKindBox());
    QCOMPARE(editor->absenceKindBox()->itemKind(0)->m_name, QStringLiteral("žádná absence"));
    QCOMPARE(m_rig->window()->titleLabel()->text().isEmpty(), false);
    QVERIFY(m_rig->window()->action(TitleBarAction::OK)->isEnabled());
    QVERIFY(m_rig->window()->action(TitleBarAction::Cancel)->isEnabled());
    // Only the "nothing changed" row has the ill pupil with no kind and no reason, so the
    // screenshot is taken once.
    if (pupil == QLatin1String("ill") && kind.isEmpty() && reason.isEmpty())
        m_rig->screenshot(QStringLiteral("8.6-editor"));

    if (!kind.isEmpty())
        chooseKind(kind);
    if (!reason.isEmpty()) {
        editor->absenceReasonEdit()->setFocus();
        // "=" selects all and deletes before typing, "+" types at the end; the first character is
        // dropped in both cases, so "=" alone clears the field.
        if (reason.startsWith(u'=')) {
            editor->absenceReasonEdit()->selectAll();
            QTest::keyClick(editor->absenceReasonEdit(), Qt::Key_Delete);
        } else {
            editor->absenceReasonEdit()->end(false);
        }
        typeText(editor->absenceReasonEdit(), reason.mid(1));
    }
    // Counts taken just before the confirming action.
    const int saves = logCount(SaveMethod);
    const int loads = logCount(PupilsMethod);
    if (how == QLatin1String("button"))
        QTest::mouseClick(editor->okButton(), Qt::LeftButton);
    else if (how == QLatin1String("Enter"))
        key(Qt::Key_Return);
    else
        m_rig->window()->action(TitleBarAction::OK)->trigger();

    // Back on the lesson with the pupil selected; the pupils' load follows any save in the log.
    waitForLesson(loads);
    // Exactly one save for a row that sends, none for the rest.
    QCOMPARE(logCount(SaveMethod), saves + (sent ? 1 : 0));
    QCOMPARE(storedText(pkZak), stored);
    const Stored after = storedAbsence(pkZak);
    // With nothing sent the saved value is unchanged, so no write reached the row.
    if (!sent)
        QCOMPARE(after.saved, before.saved);
    // A save that keeps an absence must update the same row rather than make a new key.
    if (sent && before.absenceKey != 0 && after.absenceKey != 0)
        QCOMPARE(after.absenceKey, before.absenceKey);
    QVERIFY(lesson()->isLessonRecordAbsence());
    // The lesson returns with the selection on the pupil that was edited.
    QCOMPARE(lesson()->absenceListBox()->itemIndex(), row);
    const auto *shownPupil = lesson()->absenceListBox()->itemObject<PupilAbsence>(row);
    QCOMPARE(shownPupil->m_pupilKey, pkZak);
    QCOMPARE(shownPupil->m_absenceKey, after.absenceKey);
    QCOMPARE(shownPupil->m_reason, after.reason.toString());
    // No message box was shown to the teacher.
    QCOMPARE(m_rig->notifier.messages(), QStringList());
}

void TestAbsence::editorCancelChangesNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Storno") << "Storno";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("cancel action") << "action";
}

void TestAbsence::editorCancelChangesNothing() {
    QFETCH(QString, how);
    openLesson();
    const int row = illPupil();
    const int pkZak = pupilAtKey(row);
    openEditor(row);
    // Both the kind and the reason change, so the cancel has changes to throw away.
    chooseKind(QStringLiteral("-"));
    editor()->absenceReasonEdit()->setFocus();
    typeText(editor()->absenceReasonEdit(), QStringLiteral(" a dost"));
    const int saves = logCount(SaveMethod);
    const int loads = logCount(PupilsMethod);
    // The teacher throws the changes away when asked.
    m_rig->notifier.answers = {true};
    if (how == QLatin1String("Storno"))
        QTest::mouseClick(editor()->cancelButton(), Qt::LeftButton);
    else if (how == QLatin1String("Escape"))
        key(Qt::Key_Escape);
    else
        m_rig->window()->action(TitleBarAction::Cancel)->trigger();
    waitForLesson(loads);
    // Exactly one question, answered yes through answers.
    QCOMPARE(m_rig->notifier.questions().size(), 1);
    QCOMPARE(logCount(SaveMethod), saves);
    // The ill pupil's stored absence is untouched.
    QCOMPARE(storedText(pkZak), QStringLiteral("OML|nemoc"));
    QCOMPARE(lesson()->absenceListBox()->itemIndex(), row);
}

// A stored kind the server no longer lists: the editor opens with no kind, and OK keeps the
// absence; "žádná absence" still removes it.
void TestAbsence::unknownStoredKindIsKept() {
    openLesson();
    const int row = illPupil();
    const int pkZak = pupilAtKey(row);
    const Stored before = storedAbsence(pkZak);
    // The store is changed directly before the editor loads, so the editor reads the unknown kind
    // key.
    exec(QStringLiteral("UPDATE absence SET pk_druh = 999 WHERE pk = ?"), {before.absenceKey});
    openEditor(row);
    // -1 means no entry is selected in the kind box.
    QCOMPARE(editor()->absenceKindBox()->currentIndex(), -1);
    QCOMPARE(editor()->absenceReasonEdit()->text(), QStringLiteral("nemoc"));
    int saves = logCount(SaveMethod);
    int loads = logCount(PupilsMethod);
    QTest::mouseClick(editor()->okButton(), Qt::LeftButton);
    waitForLesson(loads);
    // No save was sent: the row keeps kind 999 and its reason, and its saved value stays null.
    QCOMPARE(logCount(SaveMethod), saves);
    const QVariantList kept =
        query(QStringLiteral("SELECT pk_druh, duvod, ulozeno FROM absence WHERE pk = ?"),
              {before.absenceKey})
            .value(0);
    QCOMPARE(kept.value(0).toInt(), 999);
    QCOMPARE(kept.value(1).toString(), QStringLiteral("nemoc"));
    QVERIFY(kept.value(2).isNull());

    // Second round on the same pupil: choosing "-" now removes the absence with one save.
    openEditor(row);
    chooseKind(QStringLiteral("-"));
    saves = logCount(SaveMethod);
    loads = logCount(PupilsMethod);
    key(Qt::Key_Return);
    waitForLesson(loads);
    QCOMPARE(logCount(SaveMethod), saves + 1);
    QCOMPARE(storedText(pkZak), QString());
}

// A stored reason longer than a teacher may type is shown whole and sent only when changed;
// typing stops at 80 characters, and a key stopped there shows the count.
void TestAbsence::longStoredReasonIsKeptWhole() {
    openLesson();
    const int row = illPupil();
    const int pkZak = pupilAtKey(row);
    // The 8 characters of "nemoc – " plus 92 x make 100, which is 20 more than the 80 a teacher
    // may type.
    const QString longReason = QStringLiteral("nemoc – ") + QString(92, u'x');
    QCOMPARE(longReason.size(), 100);
    exec(QStringLiteral("UPDATE absence SET duvod = ? WHERE pk = ?"),
         {longReason, storedAbsence(pkZak).absenceKey});
    openEditor(row);
    QCOMPARE(editor()->absenceReasonEdit()->text(), longReason);
    int saves = logCount(SaveMethod);
    int loads = logCount(PupilsMethod);
    QTest::mouseClick(editor()->okButton(), Qt::LeftButton);
    waitForLesson(loads);
    // The unchanged long reason is not sent, and it is stored whole.
    QCOMPARE(logCount(SaveMethod), saves);
    QCOMPARE(storedText(pkZak), QStringLiteral("OML|") + longReason);

    openEditor(row);
    QLineEdit *edit = editor()->absenceReasonEdit();
    edit->setFocus();
    edit->end(false);
    // At 100 characters the y is refused and the tooltip shows 100/80.
    typeText(edit, QStringLiteral("y"));
    QCOMPARE(edit->text(), longReason);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Nejvýše 80 znaků (100/80)"));
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    // 25 backspaces leave 75 characters; abcde brings the text to 80 with no tooltip, and fghij is
    // refused at 80, shown as 80/80.
    for (int i = 0; i < 25; ++i)
        QTest::keyClick(edit, Qt::Key_Backspace);
    typeText(edit, QStringLiteral("abcde"));
    QVERIFY(!QToolTip::isVisible());
    typeText(edit, QStringLiteral("fghij"));
    const QString typed = longReason.left(75) + QStringLiteral("abcde");
    QCOMPARE(edit->text(), typed);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Nejvýše 80 znaků (80/80)"));
    saves = logCount(SaveMethod);
    loads = logCount(PupilsMethod);
    key(Qt::Key_Return);
    waitForLesson(loads);
    // The changed reason is sent once and stored as typed.
    QCOMPARE(logCount(SaveMethod), saves + 1);
    QCOMPARE(storedText(pkZak), QStringLiteral("OML|") + typed);
}

// The kinds could not be loaded: OK sends nothing, and the editor does not go back as if it
// had saved. The window's own way after a failed call (to the login screen) is held off, as
// for a failure that leaves the teacher on the screen.
void TestAbsence::editorSavesOnlyAfterALoad() {
    openLesson();
    const int row = illPupil();
    const int pkZak = pupilAtKey(row);
    const QString before = storedText(pkZak);
    QCOMPARE(before, QStringLiteral("OML|nemoc"));
    // Exactly one call outcome, a failure, is expected once the editor opens.
    const RecordingOutcomes outcomes;
    // Renaming the kinds table makes the server's kind query fail.
    exec(QStringLiteral("ALTER TABLE druh_absence RENAME TO druh_absence_jinde"));
    openEditor(row);
    // That one call failed, and one message told the teacher.
    QCOMPARE(outcomes.outcomes.size(), 1);
    QVERIFY(outcomes.outcomes.first() == CallOutcome::Failed);
    QCOMPARE(m_rig->notifier.messages().size(), 1);
    PupilAbsenceEditor *editor = this->editor();
    // The editor shows no kinds and an empty reason after the failed load.
    QCOMPARE(editor->absenceKindBox()->count(), 0);
    QCOMPARE(editor->absenceReasonEdit()->text(), QString());
    const int saves = logCount(SaveMethod);
    QTest::mouseClick(editor->okButton(), Qt::LeftButton);
    processPostedEvents();
    // Compared without reading it: an editor that went back is gone.
    QVERIFY(this->editor() == editor);
    QCOMPARE(logCount(SaveMethod), saves);
    // The name is restored before the store is read, since storedAbsence joins this table.
    exec(QStringLiteral("ALTER TABLE druh_absence_jinde RENAME TO druh_absence"));
    QCOMPARE(storedText(pkZak), before);
}

// --- Absence sheet and picker ----------------------------------------------------------------

void TestAbsence::sheetSavesTheTickedPupilsOnce_data() {
    // ticked: "present0", "present1" (no absence), "ill" (excused, "nemoc"); kind: the kind
    // chosen in the picker, "-" for none. stored: each ticked pupil's absence read back.
    QTest::addColumn<QStringList>("ticked");
    // requests counts the save requests expected: one for any real change, however many pupils are
    // ticked.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("two pupils get one kind")
        << QStringList{"present0", "present1"} << "NEO" << 1 << QStringList{"NEO|", "NEO|"};
    QTest::newRow("nothing ticked") << QStringList{} << "NEO" << 0 << QStringList{};
    // The same kind and reason as stored means no request at all.
    QTest::newRow("the same kind and reason as stored")
        << QStringList{"ill"} << "OML" << 0 << QStringList{"OML|nemoc"};
    QTest::newRow("another kind keeps the reason")
        << QStringList{"ill", "present0"} << "NZ" << 1 << QStringList{"NZ|nemoc", "NZ|"};
    QTest::newRow("žádná absence removes the ticked absences")
        << QStringList{"ill", "present0"} << "-" << 1 << QStringList{"", ""};
}

void TestAbsence::sheetSavesTheTickedPupilsOnce() {
    QFETCH(QStringList, ticked);
    QFETCH(QString, kind);
    QFETCH(int, requests);
    QFETCH(QStringList, stored);
    openLesson();
    QList<int> rows;
    for (const QString &role : ticked)
        rows << (role == QLatin1String("ill") ? illPupil() : presentPupil(role.right(1).toInt()));
    QList<int> pupils;
    QList<Stored> before;
    for (const int row : rows) {
        QVERIFY(row >= 0);
        pupils << pupilAtKey(row);
        before << storedAbsence(pupils.last());
    }
    // The last row is selected before opening, to check that the sheet starts on the lesson's
    // selection.
    const int selected = lesson()->absenceListBox()->count() - 1;
    selectPupil(selected);
    // The entry page must list as many rows as the lesson's.
    const int entryRows = lesson()->entryListBox()->count();
    openSheet();

    // The pupil selected in the lesson, the "Absence" page, no ticks; "Zápis" as in the lesson.
    AbsenceSheet *sheet = this->sheet();
    QVERIFY(sheet->pageControl()->currentWidget()->isAncestorOf(sheet->absenceListBox()));
    QCOMPARE(QApplication::focusWidget(), sheet->absenceListBox());
    QCOMPARE(sheet->absenceListBox()->itemIndex(), selected);
    QCOMPARE(sheet->entryListBox()->count(), entryRows);
    // Every pupil starts unticked.
    for (const auto &zak : sheet->recAZ().pupilsAbsenceList())
        QVERIFY(!zak->m_isPick);

    // Ticks with Space.
    for (const int row : rows) {
        // Home, then Down row times, then Space ticks that row.
        key(Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            key(Qt::Key_Down);
        key(Qt::Key_Space);
        QVERIFY(sheet->recAZ().pupilsAbsenceList()[row]->m_isPick);
    }
    if (kind == QLatin1String("NEO"))
        m_rig->screenshot(QStringLiteral("8.5-sheet"));

    // Enter opens the picker with "žádná absence" selected; its release chooses nothing.
    QTest::keyPress(sheet->absenceListBox(), Qt::Key_Return);
    QTRY_VERIFY(sheet->isPickData());
    QTRY_COMPARE(QApplication::focusWidget(), picker()->listBox());
    // The release of the Return that opened the picker must not choose "žádná absence": no pick
    // message is sent and the chosen kind key stays 0.
    QTest::keyRelease(picker()->listBox(), Qt::Key_Return);
    processPostedEvents();
    QVERIFY(sheet->isPickData());
    QCOMPARE(m_pickMessages, QList<QList<qintptr>>());
    QCOMPARE(picker()->absenceKindKey(), 0);
    // While the picker is shown the sheet's own OK and Cancel buttons are disabled.
    QVERIFY(!sheet->okButton()->isEnabled());
    QVERIFY(!sheet->cancelButton()->isEnabled());
    if (kind == QLatin1String("NEO"))
        m_rig->screenshot(QStringLiteral("8.6-picker"));

    chooseKind(kind);
    const int saves = logCount(SaveMethod);
    const int loads = logCount(PupilsMethod);
    // Return chooses the selected kind and closes the sheet.
    key(Qt::Key_Return);
    waitForLesson(loads);
    // One select message, with parameters 0 and 1 for this key choice, against 0 and 0 for the
    // mouse choice in pickerChoosesByMouse.
    QCOMPARE(m_pickMessages, (QList<QList<qintptr>>{{WM_PICK_SELECT, 0, 1}}));
    QCOMPARE(logCount(SaveMethod), saves + requests);
    QStringList after;
    for (int i = 0; i < pupils.size(); ++i) {
        after << storedText(pupils.at(i));
        const Stored now = storedAbsence(pupils.at(i));
        // A pupil that had an absence and still has one keeps the same row key.
        if (before.at(i).absenceKey != 0 && now.absenceKey != 0)
            QCOMPARE(now.absenceKey, before.at(i).absenceKey);
        // With no request, no row was written.
        if (requests == 0)
            QCOMPARE(now.saved, before.at(i).saved);
    }
    QCOMPARE(after, stored);
    // The lesson shows the stored state, with the pupil selected when the sheet opened.
    QCOMPARE(lesson()->absenceListBox()->itemIndex(), selected);
    // The lesson's rows show the absence keys now in the store.
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(lesson()->absenceListBox()->itemObject<PupilAbsence>(rows.at(i))->m_absenceKey,
                 storedAbsence(pupils.at(i)).absenceKey);
    QCOMPARE(m_rig->notifier.messages(), QStringList());
}

void TestAbsence::pickerChoosesByMouse() {
    openLesson();
    const int row = presentPupil(0);
    const int pupilKey = pupilAtKey(row);
    openSheet();
    AbsenceSheet *sheet = this->sheet();
    OwnerDrawnList *pupils = sheet->absenceListBox();
    // A left click at the row's centre ticks it.
    QTest::mouseClick(pupils->viewport(), Qt::LeftButton, {}, pupils->itemRect(row).center());
    QVERIFY(sheet->recAZ().pupilsAbsenceList()[row]->m_isPick);
    // The right button does not tick.
    QTest::mouseClick(pupils->viewport(), Qt::RightButton, {}, pupils->itemRect(row).center());
    QVERIFY(sheet->recAZ().pupilsAbsenceList()[row]->m_isPick);
    // The sheet's OK button opens the picker.
    QTest::mouseClick(sheet->okButton(), Qt::LeftButton);
    QTRY_VERIFY(sheet->isPickData());
    OwnerDrawnList *kinds = picker()->listBox();
    int oml = -1;
    // The last row with this abbreviation wins; oml must be above 0 because row 0 is the
    // no-absence entry.
    for (int i = 0; i < kinds->count(); ++i)
        if (kinds->itemObject<AbsenceKind>(i)->m_abbrev == QStringLiteral("OML"))
            oml = i;
    QVERIFY(oml > 0);
    const int saves = logCount(SaveMethod);
    const int loads = logCount(PupilsMethod);
    // A left click on a kind chooses it and closes the sheet.
    QTest::mouseClick(kinds->viewport(), Qt::LeftButton, {}, kinds->itemRect(oml).center());
    waitForLesson(loads);
    QCOMPARE(m_pickMessages, (QList<QList<qintptr>>{{WM_PICK_SELECT, 0, 0}}));
    QCOMPARE(logCount(SaveMethod), saves + 1);
    QCOMPARE(storedText(pupilKey), QStringLiteral("OML|"));
}

void TestAbsence::pickerClosesWithoutAChoice_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("a click below the kinds") << "below";
    QTest::newRow("a click on the pupils") << "pupils";
    QTest::newRow("a click on the title bar") << "title";
    QTest::newRow("the cancel action") << "cancel";
}

void TestAbsence::pickerClosesWithoutAChoice() {
    QFETCH(QString, how);
    openLesson();
    const int row = presentPupil(0);
    const int pupilKey = pupilAtKey(row);
    openSheet();
    AbsenceSheet *sheet = this->sheet();
    key(Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        key(Qt::Key_Down);
    key(Qt::Key_Space);
    // The OK action also opens the picker.
    m_rig->window()->action(TitleBarAction::OK)->trigger();
    QTRY_VERIFY(sheet->isPickData());
    // Down moves off the first entry, so the reopening below can show the selection back on "žádná
    // absence".
    key(Qt::Key_Down);
    const int saves = logCount(SaveMethod);
    if (how == QLatin1String("Escape")) {
        key(Qt::Key_Escape);
    } else if (how == QLatin1String("below")) {
        OwnerDrawnList *kinds = picker()->listBox();
        const QRect last = kinds->itemRect(kinds->count() - 1);
        // The point two pixels below the last kind must still lie inside the list's viewport.
        QVERIFY(last.bottom() + 2 < kinds->viewport()->height());
        QTest::mouseClick(kinds->viewport(), Qt::LeftButton, {},
                          QPoint(last.center().x(), last.bottom() + 2));
    } else if (how == QLatin1String("pupils")) {
        OwnerDrawnList *pupils = sheet->absenceListBox();
        // A click near the top left of the pupils' list, outside the picker.
        QTest::mouseClick(pupils->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    } else if (how == QLatin1String("title")) {
        QTest::mouseClick(m_rig->window()->titleLabel(), Qt::LeftButton);
    } else {
        m_rig->window()->action(TitleBarAction::Cancel)->trigger();
    }
    // After any of the five ways the sheet stays current, with its tick, its buttons enabled again
    // and focus on the pupils.
    QTRY_VERIFY(!sheet->isPickData());
    processPostedEvents();
    QCOMPARE(this->sheet(), sheet);
    QVERIFY(sheet->recAZ().pupilsAbsenceList()[row]->m_isPick);
    QVERIFY(sheet->okButton()->isEnabled());
    QVERIFY(sheet->cancelButton()->isEnabled());
    QCOMPARE(QApplication::focusWidget(), sheet->absenceListBox());
    QCOMPARE(logCount(SaveMethod), saves);
    QCOMPARE(storedText(pupilKey), QString());
    // A cancel may send its own message; only a select with parameters 0 and 0 is ruled out.
    QVERIFY(!m_pickMessages.contains(QList<qintptr>{WM_PICK_SELECT, 0, 0}));

    // The picker opens again, with "žádná absence" selected, and chooses.
    m_rig->window()->action(TitleBarAction::OK)->trigger();
    QTRY_VERIFY(sheet->isPickData());
    QCOMPARE(picker()->absenceKindKey(), 0);
    chooseKind(QStringLiteral("NEO"));
    const int loads = logCount(PupilsMethod);
    // Space also chooses the selected kind in the picker.
    key(Qt::Key_Space);
    waitForLesson(loads);
    QCOMPARE(logCount(SaveMethod), saves + 1);
    QCOMPARE(storedText(pupilKey), QStringLiteral("NEO|"));
}

void TestAbsence::pickerHeight_data() {
    QTest::addColumn<int>("extraKinds");
    QTest::newRow("the school's kinds") << 0;
    QTest::newRow("more kinds than fit") << 20;
}

void TestAbsence::pickerHeight() {
    QFETCH(int, extraKinds);
    // Extra kinds are inserted before the login, so the picker loads them.
    for (int i = 0; i < extraKinds; ++i)
        exec(QStringLiteral("INSERT INTO druh_absence (zkratka, nazev, typ, absence_ov) VALUES "
                            "(?, ?, 7, 2)"),
             {QStringLiteral("X%1").arg(i), QStringLiteral("druh číslo %1").arg(i)});
    openLesson();
    openSheet();
    m_rig->window()->action(TitleBarAction::OK)->trigger();
    QTRY_VERIFY(sheet()->isPickData());
    AbsenceKindPicker *picker = this->picker();
    const QSize client = m_rig->window()->size();
    const int kinds = picker->listBox()->count();
    // One entry per stored kind, plus the no-absence entry.
    QCOMPARE(kinds,
             query(QStringLiteral("SELECT count(*) FROM druh_absence")).value(0).value(0).toInt() +
                 1);
    // Height as it would be: one item height per entry, plus 4, plus the 40-pixel info panel, so
    // 10 entries of 20 pixels give 244; when that is not below the window's height the picker is
    // 50 pixels shorter than the window.
    const int natural = kinds * picker->listBox()->itemHeight() + 4 + 40;
    QCOMPARE(picker->height(), natural < client.height() ? natural : client.height() - 50);
    QCOMPARE(picker->width(), 300);
    // 300 pixels wide, centred across and down the window.
    QCOMPARE(picker->x(), (client.width() - 300) / 2);
    QCOMPARE(picker->y(), (client.height() - picker->height()) / 2);
    QCOMPARE(picker->infoPanel()->geometry(), QRect(0, 0, 300, 40));
    // A kind of an unknown type has no type text.
    if (extraKinds > 0)
        QCOMPARE(picker->listBox()->itemObject<AbsenceKind>(kinds - 1)->typeStr(), QString());
}

// A save the server refuses: while its error is shown the sheet still has the teacher's ticks
// and every pupil's kind as loaded; nothing was written.
void TestAbsence::refusedSaveKeepsTheLoadedKinds() {
    openLesson();
    const int ill = illPupil();
    const int present = presentPupil(0);
    const int illKey = pupilAtKey(ill);
    const int presentKey = pupilAtKey(present);
    openSheet();
    AbsenceSheet *sheet = this->sheet();
    for (const int row : {ill, present}) {
        key(Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            key(Qt::Key_Down);
        key(Qt::Key_Space);
    }
    QTest::mouseClick(sheet->okButton(), Qt::LeftButton);
    QTRY_VERIFY(sheet->isPickData());
    chooseKind(QStringLiteral("NEO"));
    // The lesson passes to another teacher meanwhile.
    exec(QStringLiteral("UPDATE tridni_kniha SET pk_ucitel = (SELECT min(pk) FROM ucitel WHERE "
                        "pk <> tridni_kniha.pk_ucitel) WHERE pk = ?"),
         {m_classBookKey});
    bool checked = false;
    // duringBox runs while the error box is shown; checked makes the checks run on the first box
    // only.
    m_rig->notifier.duringBox = [&] {
        if (checked)
            return;
        checked = true;
        QCOMPARE(m_rig->screen(), sheet);
        QVERIFY(!sheet->isPickData());
        for (const auto &pupil : sheet->recAZ().pupilsAbsenceList()) {
            QCOMPARE(pupil->m_isPick,
                     pupil->m_pupilKey == illKey || pupil->m_pupilKey == presentKey);
            // Every pupil's kind and reason still equal the loaded values, so the chosen kind was
            // not left on the rows.
            QCOMPARE(pupil->m_kindKey, pupil->m_oldKindKey);
            QCOMPARE(pupil->m_reason, pupil->m_oldReason);
        }
    };
    const int saves = logCount(SaveMethod);
    key(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(checked, WaitMs);
    // The refused save still reaches the server's log once.
    QTRY_COMPARE_WITH_TIMEOUT(logCount(SaveMethod), saves + 1, WaitMs);
    QCOMPARE(m_rig->notifier.messages().size(), 1);
    // The one message carries the code 402.
    QVERIFY(m_rig->notifier.messages().first().contains(QStringLiteral("402")));
    QCOMPARE(storedText(illKey), QStringLiteral("OML|nemoc"));
    QCOMPARE(storedText(presentKey), QString());
    // As after every failed call, the login follows.
    QTRY_VERIFY_WITH_TIMEOUT(m_rig->screenAs<LoginScreen>() != nullptr, WaitMs);
}

void TestAbsence::sheetCancelSendsNothing() {
    openLesson();
    const int row = presentPupil(0);
    const int pupilKey = pupilAtKey(row);
    selectPupil(row);
    openSheet();
    // Space ticks the selected pupil, so the cancel has a change to ask about.
    key(Qt::Key_Space);
    const int saves = logCount(SaveMethod);
    const int loads = logCount(PupilsMethod);
    // The teacher confirms throwing the tick away.
    m_rig->notifier.answers = {true};
    QTest::mouseClick(sheet()->cancelButton(), Qt::LeftButton);
    waitForLesson(loads);
    QCOMPARE(m_rig->notifier.questions().size(), 1);
    QCOMPARE(logCount(SaveMethod), saves);
    QCOMPARE(storedText(pupilKey), QString());
    QCOMPARE(lesson()->absenceListBox()->itemIndex(), row);
}

// --- Press on one row, release on another ---------------------------------------------------

void TestAbsence::releaseOverAnotherRowDoesNothing_data() {
    QTest::addColumn<QString>("list");
    QTest::newRow("day overview") << "day";
    QTest::newRow("lesson record") << "lesson";
    QTest::newRow("absence sheet") << "sheet";
    QTest::newRow("absence kind picker") << "picker";
}

// A mouse button pressed on one row and released on another acts on neither; a click on the
// other row then acts on that row.
void TestAbsence::releaseOverAnotherRowDoesNothing() {
    QFETCH(QString, list);
    if (list == QLatin1String("day")) {
        m_rig->startToDashboard(m_server->port());
        m_rig->openDay(QStringLiteral("Dnes vyučuji"));
        auto *day = m_rig->screenAs<DayOverview>();
        QVERIFY(day != nullptr);
        QList<int> records;
        // Only rows that carry a class book are lessons that can be opened.
        for (int i = 0; i < day->objectList().count(); ++i)
            if (day->objectList()[i]->classBook() != nullptr)
                records << i;
        QVERIFY(records.size() >= 2);
        OwnerDrawnList *rows = day->scrollBox();
        // Pressed on the first lesson and released on the second: no lesson opens, and the
        // selection stays on the first.
        pressAndRelease(rows, records.at(0), records.at(1));
        if (QTest::currentTestFailed())
            return;
        processPostedEvents();
        QVERIFY(m_rig->screenAs<DayOverview>() == day);
        QCOMPARE(rows->itemIndex(), records.at(0));
        // The key is read before the click, while the day's objects can still be read.
        const int classBookKey = day->objectList()[records.at(1)]->classBook()->m_classBookKey;
        clickItem(rows, records.at(1));
        QTRY_VERIFY_WITH_TIMEOUT(lesson() != nullptr, WaitMs);
        QCOMPARE(dynamic_cast<const LessonRecordContext *>(g_navigation->current())->classBookKey(),
                 classBookKey);
        return;
    }

    openLesson();
    if (QTest::currentTestFailed())
        return;
    const int ill = illPupil();
    QVERIFY(ill >= 0 && lesson()->absenceListBox()->count() >= 2);
    // The row above the ill pupil, or the row below when the ill pupil is first.
    const int other = ill > 0 ? ill - 1 : ill + 1;
    const int illKey = pupilAtKey(ill);
    const QString illBefore = storedText(illKey);
    const int saves = logCount(SaveMethod);
    if (list == QLatin1String("lesson")) {
        OwnerDrawnList *pupils = lesson()->absenceListBox();
        // Brings the ill row into view so that it and its neighbour can be hit.
        pupils->scrollIntoView(ill);
        // The count of created screens shows that the press and release opened no editor.
        const int created = m_rig->createdScreens.size();
        pressAndRelease(pupils, ill, other);
        if (QTest::currentTestFailed())
            return;
        processPostedEvents();
        QVERIFY(lesson() != nullptr);
        QCOMPARE(m_rig->createdScreens.size(), created);
        // The key is read before the click, while the lesson is still current.
        const int otherKey = pupilAtKey(other);
        clickItem(pupils, other);
        QTRY_VERIFY_WITH_TIMEOUT(editor() != nullptr, WaitMs);
        QCOMPARE(
            dynamic_cast<const PupilAbsenceContext *>(g_navigation->current())->recZA()->m_pupilKey,
            otherKey);
        return;
    }

    openSheet();
    AbsenceSheet *sheet = this->sheet();
    OwnerDrawnList *pupils = sheet->absenceListBox();
    const auto ticked = [sheet](int row) {
        return sheet->recAZ().pupilsAbsenceList()[row]->m_isPick;
    };
    pupils->scrollIntoView(ill);
    if (list == QLatin1String("sheet")) {
        pressAndRelease(pupils, ill, other);
        if (QTest::currentTestFailed())
            return;
        processPostedEvents();
        // A press on one row and a release on another ticks neither.
        QVERIFY(!ticked(ill));
        QVERIFY(!ticked(other));
        clickItem(pupils, other);
        QVERIFY(ticked(other));
        QVERIFY(!ticked(ill));
        return;
    }

    // The ill pupil ticked; in the picker pressed on "žádná absence", released on another
    // kind: nothing is chosen, and the absence stays.
    clickItem(pupils, ill);
    QVERIFY(ticked(ill));
    QTest::mouseClick(sheet->okButton(), Qt::LeftButton);
    QTRY_VERIFY(sheet->isPickData());
    OwnerDrawnList *kinds = picker()->listBox();
    int neo = -1;
    for (int i = 0; i < kinds->count(); ++i)
        if (kinds->itemObject<AbsenceKind>(i)->m_abbrev == QStringLiteral("NEO"))
            neo = i;
    QVERIFY(neo > 0);
    // Row 0 is the no-absence entry, with kind key 0.
    QCOMPARE(kinds->itemObject<AbsenceKind>(0)->m_absenceKindKey, 0);
    // Pressed on "žádná absence", released on NEO.
    pressAndRelease(kinds, 0, neo);
    if (QTest::currentTestFailed())
        return;
    processPostedEvents();
    // Still the sheet (compared without reading it: a sheet that saved is gone).
    QVERIFY(this->sheet() == sheet);
    QVERIFY(sheet->isPickData());
    QCOMPARE(m_pickMessages, QList<QList<qintptr>>());
    QCOMPARE(logCount(SaveMethod), saves);
    QCOMPARE(storedText(illKey), illBefore);
    // A click on a kind chooses that kind.
    const int loads = logCount(PupilsMethod);
    // A plain click on NEO chooses it, keeping the ill pupil's reason.
    clickItem(kinds, neo);
    waitForLesson(loads);
    QCOMPARE(storedText(illKey), QStringLiteral("NEO|nemoc"));
}

// Creates the application and runs every slot; the moc include is needed because the Q_OBJECT
// class is declared in this file.
QTEST_MAIN(TestAbsence)
#include "TestAbsence.moc"
