/*
 * Exercises editor drafts end to end against a server started per test with a fixed day and time,
 * and a client logged in to its dashboard. Each test drives the window with key presses, mouse
 * clicks and title bar actions to reach an editor, types values, and lets DraftSteps make the save
 * fail. It then reopens the same record to check the restored values and notice, and reads the
 * server's store through SQL to see what OK or Storno actually wrote. The private helpers find
 * rows in owner-drawn lists and step the keyboard to them. init builds the server, client rig and
 * DraftSteps in that order because each later one needs the earlier ones, and cleanup tears them
 * down in reverse.
 */
#include "DraftSteps.h"
#include "GradingSteps.h"
#include "support/ClientRig.h"
#include "support/StoreAccess.h"
#include "support/TarveldProcess.h"
#include "support/TypeText.h"
#include "support/Wait.h"

#include "core/Clock.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/AbsenceQueries.h"
#include "data/ClassBookItems.h"
#include "data/CodeLists.h"
#include "data/DataModule.h"
#include "data/GradeEditContext.h"
#include "data/GradingItems.h"
#include "data/LessonRecordContext.h"
#include "data/Navigation.h"
#include "data/NavigationContext.h"
#include "data/RecordFormatting.h"
#include "screens/AbsenceKindBox.h"
#include "screens/AbsenceKindPicker.h"
#include "screens/AbsenceSheet.h"
#include "screens/AddColumnEditor.h"
#include "screens/EditorDraft.h"
#include "screens/GradeColumnList.h"
#include "screens/GradeEditor.h"
#include "screens/GradePicker.h"
#include "screens/GradeSheet.h"
#include "screens/LessonEntryEditor.h"
#include "screens/LessonRecord.h"
#include "screens/OwnerDrawnBox.h"
#include "screens/PupilAbsenceEditor.h"
#include "screens/SpinEdit.h"
#include "ui/MainWindow.h"
#include "ui/OwnerDrawnList.h"
#include "ui/TitleBar.h"
#include "ui/WindowMessageEvent.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// Drafts of the editors in the real window against the demo school: a save that fails (the
// server has forgotten the login, or is not there) sends the teacher to the login screen; after
// logging in again the same editor of the same record shows the typed values over the server's
// with the notice, OK saves them (read back from the server's store) and Storno drops them.
class TestDrafts : public QObject {
    Q_OBJECT

private slots:
    // Runs once: pins the client's clock and the server's start arguments to the same school day
    // and hour, so lesson lists and notice texts are the same on every run.
    void initTestCase();
    void init();
    void cleanup();
    void entryComesBackAfterAFailedSave_data();
    void entryComesBackAfterAFailedSave();
    void cancelDropsARestoredEntry_data();
    void cancelDropsARestoredEntry();
    void draftOutlivesTheProgram();
    void leavingWithChangesAsks_data();
    void leavingWithChangesAsks();
    void closingTheWindowKeepsTheChanges();
    void draftOfAnotherRecordOrUserIsNotShown();
    void damagedDraftsFileIsSetAside();
    void pupilAbsenceComesBack_data();
    void pupilAbsenceComesBack();
    void absenceSheetComesBack_data();
    void absenceSheetComesBack();
    void gradeComesBack_data();
    void gradeComesBack();
    void newColumnComesBack_data();
    void newColumnComesBack();
    void quickGradeComesBack_data();
    void quickGradeComesBack();

private:
    // The tests wait on these becoming non-null or null, so each one yields null while a screen of
    // another type is shown.
    LessonRecord *lesson() const { return m_rig->screenAs<LessonRecord>(); }
    LessonEntryEditor *entry() const { return m_rig->screenAs<LessonEntryEditor>(); }
    PupilAbsenceEditor *pupilEditor() const { return m_rig->screenAs<PupilAbsenceEditor>(); }
    AbsenceSheet *sheet() const { return m_rig->screenAs<AbsenceSheet>(); }
    GradeColumnList *columns() const { return m_rig->screenAs<GradeColumnList>(); }
    GradeSheet *grades() const { return m_rig->screenAs<GradeSheet>(); }
    GradeEditor *gradeEditor() const { return m_rig->screenAs<GradeEditor>(); }
    AddColumnEditor *addColumn() const { return m_rig->screenAs<AddColumnEditor>(); }
    // From the dashboard, the grade editor of pupil pupilKey in the class's column columnKey;
    // with 0s, the first pupil without a grade in the first column of individually set grades.
    void openGradeEditor(int columnKey = 0, int pupilKey = 0);
    // From the dashboard, the sheet of the class's first column of quick grading (or of
    // columnKey).
    void openQuickColumn(int columnKey = 0);
    // From the dashboard, the add-column screen of the class's first subject.
    void openAddColumn();
    // Sends the key through the rig to the focused widget of the client window.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Reads the server's database file directly, bypassing the client, so assertions see what was
    // really stored.
    QList<QVariantList> query(const QString &sql, const QVariantList &values = {}) const;

    // The first lesson of a whole class today; with classBookKey, that lesson.
    void openLesson(int classBookKey = 0);
    // The lesson's entry editor (its "Téma" row, F2).
    void openEntry(int classBookKey = 0);
    void editEntryFromLesson();
    // The lesson's "Absence" page.
    void openAbsencePage(int classBookKey = 0);
    // The row of pupilKey on the lesson's absence list, or -1 when that pupil is not listed.
    int pupilRow(int pupilKey) const;
    // The pupil editor of pupilKey, from the "Absence" page.
    void openPupil(int pupilKey);
    // The kind abbrev chosen with the keys in the focused kind list.
    void chooseKind(const QString &abbrev);
    // The key of the absence kind with that abbreviation, or 0 when none matches, because value(0)
    // of an empty list yields an invalid QVariant.
    int kindKey(const QString &abbrev) const;
    // The class book key of the lesson on top of the context stack.
    int currentLesson() const;
    // From the lesson's "Absence" page, the absence sheet (Ctrl+M).
    void openSheet();
    // On the sheet, the kind picker by Enter, which comes up on the picker.
    void openKindPicker();
    // The pupils of the lesson without absence.
    QList<int> presentPupils() const;

    // Types new values into the entry editor, saves them into a failure and comes back; APK
    // is the lesson's key.
    void leaveEntryDraft(int &key, const QString &how = QStringLiteral("session"));
    // The class book row of key as one quoted string; empty when no row matches.
    QString storedEntry(int key) const;

    // Rebuilt for every test in init, so each test starts with a fresh database.
    std::unique_ptr<TarveldProcess> m_server;
    std::unique_ptr<ClientRig> m_rig;
    std::unique_ptr<DraftSteps> m_steps;
    // Set once in initTestCase and handed to DraftSteps, which can then start the server again
    // with the same day and time.
    QStringList m_serverArguments;
};

namespace {

// Upper bound in milliseconds for every wait that depends on the server's answer.
constexpr int WaitMs = 60000;
// A Wednesday in the school year: the demo teacher has lessons of whole classes.
const QDate SchoolDay(2026, 3, 11);
// Also the time the draft notice is expected to show, since drafts are written under this pinned
// clock.
const QTime SchoolTime(10, 0);
// The spaces are deliberate: the restored editor must show them as typed, while the saved topic is
// read back without them.
const QString TypedTopic = QStringLiteral("  Slovní druhy  ");
const QString Note = QStringLiteral("diktát");
// Typed as two lines with Return between them; the store holds the line break as CRLF.
const QString Notebook = QStringLiteral("řádek 1\nřádek 2");

QString expectedNotice() {
    // Built from the pinned day through shortDateStr, so it matches the client's own date format.
    return QStringLiteral("Obnoveny neuložené změny z %1 10:00").arg(shortDateStr(SchoolDay));
}

} // namespace

void TestDrafts::initTestCase() {
    // Only the client reads Clock; the server gets the same day and time through --today and
    // --time.
    Clock::set(QDateTime(SchoolDay, SchoolTime));
    m_serverArguments = {QStringLiteral("--today"), SchoolDay.toString(Qt::ISODate),
                         QStringLiteral("--time"), SchoolTime.toString(u"HH:mm")};
}

void TestDrafts::init() {
    m_server = std::make_unique<TarveldProcess>();
    QString error;
    QVERIFY2(m_server->start(error, m_serverArguments), qPrintable(error));
    // The rig needs the server's port to log in, so the server must be running first.
    m_rig = std::make_unique<ClientRig>(QDateTime(SchoolDay, SchoolTime));
    m_rig->startToDashboard(m_server->port());
    // DraftSteps holds references to both the server and the rig, so it must go before either in
    // cleanup.
    m_steps = std::make_unique<DraftSteps>(*m_server, *m_rig, m_serverArguments,
                                           QDateTime(SchoolDay, SchoolTime), expectedNotice());
}

void TestDrafts::cleanup() {
    // Reverse of init, so nothing outlives what it refers to.
    m_steps.reset();
    m_rig.reset();
    m_server.reset();
}

// --- Helpers --------------------------------------------------------------------------------

void TestDrafts::key(int key, Qt::KeyboardModifiers modifiers) {
    m_rig->pressKey(key, modifiers);
}

QList<QVariantList> TestDrafts::query(const QString &sql, const QVariantList &values) const {
    return queryStore(m_server->databasePath(), sql, values);
}

void TestDrafts::openLesson(int classBookKey) {
    // With classBookKey 0, picks a lesson with no grading group, that is, a lesson of a whole
    // class; otherwise exactly that class book record.
    m_rig->openTodaysLesson([classBookKey](const ClassBookEntry &classBookEntry) {
        return classBookKey != 0 ? classBookEntry.m_classBookKey == classBookKey
                                 : classBookEntry.m_gradingGroupKey == 0;
    });
}

void TestDrafts::openEntry(int classBookKey) {
    openLesson(classBookKey);
    // A failed QVERIFY inside openLesson only returns from it, so the test's failure state is
    // checked before going on.
    if (!QTest::currentTestFailed())
        editEntryFromLesson();
}

void TestDrafts::editEntryFromLesson() {
    QVERIFY(lesson() != nullptr);
    // Index of the last topic row; it stays -1 when the lesson has none.
    int topic = -1;
    for (int i = 0; i < lesson()->entryList().count(); ++i)
        if (lesson()->entryList()[i]->m_type == EntryRowKind::tzdTema)
            topic = i;
    QVERIFY(topic >= 0);
    lesson()->entryListBox()->setFocus();
    // Home, then Down until the topic row is current, then F2 opens its editor, as a teacher would
    // do from the keyboard.
    key(Qt::Key_Home);
    while (lesson()->entryListBox()->itemIndex() < topic)
        key(Qt::Key_Down);
    key(Qt::Key_F2);
    QTRY_VERIFY_WITH_TIMEOUT(entry() != nullptr, WaitMs);
    // Runs events the new screen posted while opening, so the checks see it fully set up.
    processPostedEvents();
}

void TestDrafts::openAbsencePage(int classBookKey) {
    openLesson(classBookKey);
    if (QTest::currentTestFailed())
        return;
    // Ctrl+Tab switches to the Absence page; the MultiChoice action turning enabled shows the page
    // is ready for Ctrl+M.
    key(Qt::Key_Tab, Qt::ControlModifier);
    QTRY_VERIFY(lesson()->isLessonRecordAbsence());
    QTRY_VERIFY(m_rig->window()->action(TitleBarAction::MultiChoice)->isEnabled());
}

int TestDrafts::pupilRow(int pupilKey) const {
    const OwnerDrawnList *list = lesson()->absenceListBox();
    for (int i = 0; i < list->count(); ++i)
        if (list->itemObject<PupilAbsence>(i)->m_pupilKey == pupilKey)
            return i;
    return -1;
}

int TestDrafts::currentLesson() const {
    // Requires the top of the navigation stack to be a LessonRecordContext.
    return dynamic_cast<const LessonRecordContext *>(g_navigation->current())->classBookKey();
}

void TestDrafts::openSheet() {
    key(Qt::Key_M, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(sheet() != nullptr, WaitMs);
    processPostedEvents();
}

void TestDrafts::openKindPicker() {
    // The press goes to the sheet's list and opens the picker. The release is sent to the picker's
    // list only after it has taken focus, so the key is not also handled there as a fresh press.
    QTest::keyPress(sheet()->absenceListBox(), Qt::Key_Return);
    QTRY_VERIFY(sheet()->isPickData());
    QTRY_COMPARE(QApplication::focusWidget(), sheet()->absenceKindPickerScreen()->listBox());
    QTest::keyRelease(sheet()->absenceKindPickerScreen()->listBox(), Qt::Key_Return);
}

QList<int> TestDrafts::presentPupils() const {
    QList<int> pupils;
    const OwnerDrawnList *list = lesson()->absenceListBox();
    for (int i = 0; i < list->count(); ++i)
        if (list->itemObject<PupilAbsence>(i)->m_absenceKey == 0)
            pupils << list->itemObject<PupilAbsence>(i)->m_pupilKey;
    return pupils;
}

void TestDrafts::openPupil(int pupilKey) {
    const int row = pupilRow(pupilKey);
    QVERIFY(row >= 0);
    lesson()->absenceListBox()->setFocus();
    key(Qt::Key_Home);
    // At most 100 Down presses; the comparison that follows reports a list that never reached the
    // row.
    for (int guard = 0; lesson()->absenceListBox()->itemIndex() < row && guard < 100; ++guard)
        key(Qt::Key_Down);
    QCOMPARE(lesson()->absenceListBox()->itemIndex(), row);
    key(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(pupilEditor() != nullptr, WaitMs);
    processPostedEvents();
}

// Works in both places a kind list appears: the pupil editor's box or, with no pupil editor shown,
// the sheet's picker. It starts at the top and moves down until the current kind has the
// abbreviation.
void TestDrafts::chooseKind(const QString &abbrev) {
    key(Qt::Key_Home);
    for (int guard = 0; guard < 50; ++guard) {
        const AbsenceKind *kind = nullptr;
        if (pupilEditor() != nullptr) {
            const AbsenceKindBox *box = pupilEditor()->absenceKindBox();
            kind = box->itemKind(box->currentIndex());
        } else {
            const OwnerDrawnList *list = sheet()->absenceKindPickerScreen()->listBox();
            kind = list->itemObject<AbsenceKind>(list->itemIndex());
        }
        QVERIFY(kind != nullptr);
        if (kind->m_abbrev == abbrev)
            return;
        key(Qt::Key_Down);
    }
    // Reached only when 50 steps passed without a match.
    QFAIL(qPrintable(QStringLiteral("no kind %1").arg(abbrev)));
}

int TestDrafts::kindKey(const QString &abbrev) const {
    return query(QStringLiteral("SELECT pk FROM druh_absence WHERE zkratka = ?"), {abbrev})
        .value(0)
        .value(0)
        .toInt();
}

void TestDrafts::leaveEntryDraft(int &givenKey, const QString &how) {
    openEntry();
    if (QTest::currentTestFailed())
        return;
    // The stored row is taken before typing so the failure path can show that nothing arrived.
    const int pk = currentLesson();
    const QString before = storedEntry(pk);
    LessonEntryEditor *editor = entry();
    // A draft visible before any typing would mean an earlier test left one behind.
    QVERIFY2(!editor->draftNotice()->isVisible(), "a draft before anything was typed");
    editor->topicEdit()->selectAll();
    typeText(editor->topicEdit(), TypedTopic);
    editor->orderEdit()->setFocus();
    editor->orderEdit()->selectAll();
    typeText(editor->orderEdit(), QStringLiteral("12"));
    editor->noteEdit()->setFocus();
    editor->noteEdit()->selectAll();
    typeText(editor->noteEdit(), Note);
    editor->notebookMemo()->setFocus();
    editor->notebookMemo()->selectAll();
    typeText(editor->notebookMemo(), QStringLiteral("řádek 1"));
    // Return inside the memo starts a new line instead of confirming the editor.
    key(Qt::Key_Return);
    typeText(editor->notebookMemo(), QStringLiteral("řádek 2"));
    // how chooses the failure: "session" or "server", as in the rows of
    // entryComesBackAfterAFailedSave.
    m_steps->saveIntoFailure(editor->okButton(), how);
    // Nothing reached the server.
    if (how == QLatin1String("session"))
        QCOMPARE(storedEntry(pk), before);
    // The key is handed back only after every step passed; callers still check the test's failure
    // state.
    givenKey = pk;
}

QString TestDrafts::storedEntry(int key) const {
    // SQLite's quote renders null as NULL and text in single quotes, joined by "|", e.g.
    // 12|'Slovní druhy'|'diktát'|'řádek 1\r\nřádek 2'.
    return query(QStringLiteral("SELECT quote(poradi) || '|' || quote(tema) || '|' || "
                                "quote(poznamka) || '|' || quote(zapisnik) FROM tridni_kniha "
                                "WHERE pk = ?"),
                 {key})
        .value(0)
        .value(0)
        .toString();
}

// --- Lesson entry editor --------------------------------------------------------------------

void TestDrafts::entryComesBackAfterAFailedSave_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("session ended") << "session";
    QTest::newRow("server stopped") << "server";
}

void TestDrafts::entryComesBackAfterAFailedSave() {
    QFETCH(QString, how);
    int pk = 0;
    leaveEntryDraft(pk, how);
    if (QTest::currentTestFailed())
        return;
    // The failed save left exactly one drafts file in the client's directory.
    QCOMPARE(m_steps->draftFiles().size(), 1);

    openEntry(pk);
    if (QTest::currentTestFailed())
        return;
    LessonEntryEditor *editor = entry();
    QCOMPARE(editor->topicEdit()->text(), TypedTopic);
    QCOMPARE(editor->orderEdit()->text(), QStringLiteral("12"));
    QCOMPARE(editor->noteEdit()->text(), Note);
    QCOMPARE(editor->notebookMemo()->toPlainText(), Notebook);
    m_steps->checkNotice(editor);
    // On the buttons' row.
    QCOMPARE(editor->draftNotice()->y(), editor->okButton()->y());
    // Restoring a draft shows the inline notice only, never a message box.
    QCOMPARE(m_rig->notifier.messages(), QStringList());
    m_rig->screenshot(QStringLiteral("drafts-entry-") + how);

    // Nothing was sent for the draft by itself; OK sends it as always.
    QCOMPARE(storedEntry(pk).contains(QStringLiteral("Slovní druhy")), false);
    // Ctrl+Return confirms the editor like OK.
    key(Qt::Key_Return, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(lesson() != nullptr, WaitMs);
    processPostedEvents();
    // The order is stored as the number 12, the topic without its outer spaces and the notebook
    // lines joined by CRLF.
    QCOMPARE(storedEntry(pk), QStringLiteral("12|'Slovní druhy'|'diktát'|'řádek 1\r\nřádek 2'"));
    // A successful save removes the draft and its file.
    QCOMPARE(m_steps->draftFiles(), QStringList());

    // Opened again, the editor shows the server's values only.
    editEntryFromLesson();
    QVERIFY(!entry()->draftNotice()->isVisible());
    QCOMPARE(entry()->topicEdit()->text(), QStringLiteral("Slovní druhy"));
}

void TestDrafts::cancelDropsARestoredEntry_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Storno button") << "button";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("Cancel action") << "action";
}

void TestDrafts::cancelDropsARestoredEntry() {
    QFETCH(QString, how);
    int pk = 0;
    leaveEntryDraft(pk);
    if (QTest::currentTestFailed())
        return;
    const QString stored = storedEntry(pk);
    openEntry(pk);
    QVERIFY(entry()->draftNotice()->isVisible());
    // A restored draft is a change: the teacher confirms throwing it away.
    m_rig->notifier.answers = {true};
    if (how == QLatin1String("button"))
        QTest::mouseClick(entry()->cancelButton(), Qt::LeftButton);
    else if (how == QLatin1String("escape"))
        key(Qt::Key_Escape);
    else
        m_rig->window()->action(TitleBarAction::Cancel)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(lesson() != nullptr, WaitMs);
    processPostedEvents();
    // Exactly one question was asked, whichever of the three ways cancelled.
    QCOMPARE(m_rig->notifier.questions().size(), 1);
    QCOMPARE(storedEntry(pk), stored);
    QCOMPARE(m_steps->draftFiles(), QStringList());
    editEntryFromLesson();
    QVERIFY(!entry()->draftNotice()->isVisible());
    QVERIFY(entry()->topicEdit()->text() != TypedTopic);
}

// Closing the program and starting it again over the same configuration folder.
void TestDrafts::draftOutlivesTheProgram() {
    int pk = 0;
    leaveEntryDraft(pk);
    if (QTest::currentTestFailed())
        return;
    const QStringList files = m_steps->draftFiles();
    QCOMPARE(files.size(), 1);
    const QFileInfo file(QDir(m_rig->directory()).filePath(files.first()));
    // The current-user bits are masked out; every other bit must be the owner's read and write, so
    // nobody else can read the drafts.
    QCOMPARE(file.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // finish tears the client down to the point of clearing g_settings, and start builds it again
    // over the same directory, as a restart of the program would.
    m_rig->finish();
    QVERIFY(g_settings == nullptr);
    m_rig->start();
    m_rig->logInToDashboard();
    openEntry(pk);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(entry()->topicEdit()->text(), TypedTopic);
    QCOMPARE(entry()->notebookMemo()->toPlainText(), Notebook);
    QCOMPARE(entry()->draftNotice()->text(), expectedNotice());
}

void TestDrafts::leavingWithChangesAsks_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("discard");
    QTest::newRow("Escape, thrown away") << "escape" << true;
    QTest::newRow("Escape, kept") << "escape" << false;
    QTest::newRow("Storno button, thrown away") << "button" << true;
    QTest::newRow("Cancel action, kept") << "action" << false;
}

// A teacher who presses Escape by habit is asked before the typed entry goes; going on keeps
// the editor as it was, throwing away goes back with nothing sent and no draft.
void TestDrafts::leavingWithChangesAsks() {
    QFETCH(QString, how);
    QFETCH(bool, discard);
    openEntry();
    if (QTest::currentTestFailed())
        return;
    const int pk = currentLesson();
    const QString stored = storedEntry(pk);
    LessonEntryEditor *editor = entry();
    // The note: the topic's suggestions would take the first Escape.
    editor->noteEdit()->setFocus();
    editor->noteEdit()->selectAll();
    typeText(editor->noteEdit(), QStringLiteral("Vyjmenovaná slova"));
    // Counted so the "kept" case can show that no new screen was created.
    const int created = m_rig->createdScreens.size();
    m_rig->notifier.answers = {discard};
    if (how == QLatin1String("button"))
        QTest::mouseClick(editor->cancelButton(), Qt::LeftButton);
    else if (how == QLatin1String("escape"))
        key(Qt::Key_Escape);
    else
        m_rig->window()->action(TitleBarAction::Cancel)->trigger();
    // The notifier records the question with its two buttons; the first answers "discard".
    QTRY_COMPARE_WITH_TIMEOUT(m_rig->notifier.questions(),
                              QStringList{QStringLiteral("question:Zahodit neuložené změny? "
                                                         "[Zahodit|Pokračovat v úpravách]")},
                              WaitMs);
    processPostedEvents();
    if (discard) {
        QTRY_VERIFY_WITH_TIMEOUT(lesson() != nullptr, WaitMs);
        QCOMPARE(m_steps->draftFiles(), QStringList());
    } else {
        QCOMPARE(m_rig->createdScreens.size(), created);
        QCOMPARE(entry(), editor);
        QCOMPARE(editor->noteEdit()->text(), QStringLiteral("Vyjmenovaná slova"));
    }
    QCOMPARE(storedEntry(pk), stored);
    QCOMPARE(m_rig->notifier.messages(), QStringList());
}

// Closing the window keeps what was typed without a question, and the next start offers it.
void TestDrafts::closingTheWindowKeepsTheChanges() {
    openEntry();
    if (QTest::currentTestFailed())
        return;
    const int pk = currentLesson();
    const QString stored = storedEntry(pk);
    entry()->topicEdit()->setFocus();
    entry()->topicEdit()->selectAll();
    typeText(entry()->topicEdit(), TypedTopic);
    // Finishing the client stands for closing the window: no question may come and nothing reaches
    // the server.
    m_rig->finish();
    QCOMPARE(m_rig->notifier.questions(), QStringList());
    QCOMPARE(storedEntry(pk), stored);

    m_rig->start();
    m_rig->logInToDashboard();
    openEntry(pk);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(entry()->topicEdit()->text(), TypedTopic);
    QVERIFY(entry()->draftNotice()->isVisible());
    QCOMPARE(storedEntry(pk), stored);
}

void TestDrafts::draftOfAnotherRecordOrUserIsNotShown() {
    int pk = 0;
    leaveEntryDraft(pk);
    if (QTest::currentTestFailed())
        return;

    // Another lesson of the same teacher.
    m_rig->openTodaysLesson(
        [pk](const ClassBookEntry &classBookEntry) { return classBookEntry.m_classBookKey != pk; });
    editEntryFromLesson();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!entry()->draftNotice()->isVisible());
    QVERIFY(entry()->topicEdit()->text() != TypedTopic);

    // Another teacher opening the very lesson of the draft.
    postWindowMessage(m_rig->window(), WM_LOGIN_ERROR);
    m_rig->logInToDashboard(SecondUser, SecondPassword);
    // The context copies the current one, then is pointed at the draft's lesson and pushed, so
    // WM_ENTRY_TEACHER opens that lesson's entry editor directly.
    auto context = std::make_unique<LessonRecordContext>();
    QVERIFY(context->assign(g_navigation->current()));
    context->setMessage(WM_ENTRY_TEACHER);
    context->setClassBookKey(pk);
    QVERIFY(g_navigation->push(std::move(context)));
    postWindowMessage(m_rig->window(), WM_ENTRY_TEACHER);
    QTRY_VERIFY_WITH_TIMEOUT(entry() != nullptr, WaitMs);
    processPostedEvents();
    QCOMPARE(m_rig->notifier.messages(), QStringList());
    QVERIFY(!entry()->draftNotice()->isVisible());
    QVERIFY(entry()->topicEdit()->text() != TypedTopic);
    // That teacher's Storno leaves the first teacher's draft alone.
    QTest::mouseClick(entry()->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(entry() == nullptr, WaitMs);

    postWindowMessage(m_rig->window(), WM_LOGIN_ERROR);
    m_rig->logInToDashboard();
    openEntry(pk);
    QCOMPARE(entry()->topicEdit()->text(), TypedTopic);
    QVERIFY(entry()->draftNotice()->isVisible());
}

void TestDrafts::damagedDraftsFileIsSetAside() {
    int pk = 0;
    leaveEntryDraft(pk);
    if (QTest::currentTestFailed())
        return;
    const QString stored = storedEntry(pk);
    QCOMPARE(m_steps->draftFiles().size(), 1);
    const QString path = QDir(m_rig->directory()).filePath(m_steps->draftFiles().first());
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A truncated JSON text, so the drafts file can no longer be read.
        file.write("{\"format\": 1, \"drafts\": {\"zapis/");
    }

    openEntry(pk);
    if (QTest::currentTestFailed())
        return;
    // The editor as loaded from the server, and one box about the file.
    QVERIFY(!entry()->draftNotice()->isVisible());
    QVERIFY(entry()->topicEdit()->text() != TypedTopic);
    QCOMPARE(m_rig->notifier.messages().size(), 1);
    QVERIFY(m_rig->notifier.messages().first().startsWith(
        QStringLiteral("error:Soubor s neuloženými změnami byl poškozen")));
    const QStringList aside =
        QDir(m_rig->directory()).entryList({QStringLiteral("vmw-drafts-*.damaged-*")});
    QCOMPARE(aside.size(), 1);
    QVERIFY(!QFileInfo::exists(path));

    // It works on as ever: OK saves, and nothing more is reported.
    key(Qt::Key_Return, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(lesson() != nullptr, WaitMs);
    // Still the single message from the damaged file; the save adds none.
    QCOMPARE(m_rig->notifier.messages().size(), 1);
    // Only emptiness is compared, since the OK has just saved the loaded values back.
    QCOMPARE(storedEntry(pk).isEmpty(), stored.isEmpty());
}

// --- Pupil absence editor -------------------------------------------------------------------

void TestDrafts::pupilAbsenceComesBack_data() {
    // DraftSteps supplies the "then" column: "ok" saves the restored draft, any other value
    // discards it.
    DraftSteps::addThenRows();
}

void TestDrafts::pupilAbsenceComesBack() {
    QFETCH(QString, then);
    openAbsencePage();
    if (QTest::currentTestFailed())
        return;
    const int classBookKey = currentLesson();
    const QList<int> present = presentPupils();
    QVERIFY(!present.isEmpty());
    const int pupilKey = present.first();
    openPupil(pupilKey);
    chooseKind(QStringLiteral("NEO"));
    pupilEditor()->absenceReasonEdit()->setFocus();
    // The spaces are kept in the restored editor but stored trimmed, as the "ok" branch shows.
    typeText(pupilEditor()->absenceReasonEdit(), QStringLiteral(" u lékaře "));
    m_steps->saveIntoFailure(pupilEditor()->okButton());
    // Finds the pupil's absence for the lesson's date and lesson slot; the LEFT JOIN keeps an
    // absence without a kind, shown as an empty abbreviation.
    const QString absence = QStringLiteral(
        "SELECT coalesce(d.zkratka, ''), a.duvod FROM tridni_kniha t JOIN absence a ON a.datum = "
        "t.datum AND a.pk_hodina = t.pk_hodina AND a.pk_zak = ? LEFT JOIN druh_absence d ON "
        "d.pk = a.pk_druh WHERE t.pk = ?");
    QCOMPARE(query(absence, {pupilKey, classBookKey}).size(), 0);

    // Another pupil of the lesson has no draft.
    openAbsencePage(classBookKey);
    // A pupil of the same lesson who has no draft opens with an empty reason.
    openPupil(present.value(1));
    QVERIFY(!pupilEditor()->draftNotice()->isVisible());
    QCOMPARE(pupilEditor()->absenceReasonEdit()->text(), QString());
    m_steps->clickTo<LessonRecord>(pupilEditor()->cancelButton());

    // Reopened after the other pupil, the drafted pupil still gets the draft back.
    openPupil(pupilKey);
    PupilAbsenceEditor *editor = pupilEditor();
    QCOMPARE(editor->absenceKindBox()
                 ->itemKind(editor->absenceKindBox()->currentIndex())
                 ->m_absenceKindKey,
             kindKey(QStringLiteral("NEO")));
    QCOMPARE(editor->absenceReasonEdit()->text(), QStringLiteral(" u lékaře "));
    m_steps->checkNotice(editor);
    if (then == QLatin1String("ok")) {
        m_rig->screenshot(QStringLiteral("drafts-pupil"));
        m_steps->clickTo<LessonRecord>(editor->okButton());
        QCOMPARE(query(absence, {pupilKey, classBookKey}),
                 (QList<QVariantList>{{QStringLiteral("NEO"), QStringLiteral("u lékaře")}}));
    } else {
        m_steps->discardTo<LessonRecord>(editor->cancelButton());
        QCOMPARE(query(absence, {pupilKey, classBookKey}).size(), 0);
        openPupil(pupilKey);
        QVERIFY(!pupilEditor()->draftNotice()->isVisible());
        QCOMPARE(pupilEditor()->absenceReasonEdit()->text(), QString());
    }
    m_steps->checkNothingLeft();
}

// --- Absence sheet --------------------------------------------------------------------------

void TestDrafts::absenceSheetComesBack_data() {
    DraftSteps::addThenRows();
}

void TestDrafts::absenceSheetComesBack() {
    QFETCH(QString, then);
    openAbsencePage();
    if (QTest::currentTestFailed())
        return;
    const int classBookKey = currentLesson();
    const QList<int> present = presentPupils();
    QVERIFY(present.size() >= 3);
    // Pupils 0 and 2 leave an unticked pupil between them, so the restored ticks must land on the
    // right rows.
    const QList<int> ticked{present.at(0), present.at(2)};
    const auto tickedRows = [&] {
        QList<int> result;
        for (const auto &pupil : sheet()->recAZ().pupilsAbsenceList())
            if (pupil->m_isPick)
                result << pupil->m_pupilKey;
        return result;
    };
    openSheet();
    // For each pupil to tick: Home, Down to the row, then Space toggles the tick.
    for (int i = 0; i < sheet()->recAZ().pupilsAbsenceList().count(); ++i)
        if (ticked.contains(sheet()->recAZ().pupilsAbsenceList()[i]->m_pupilKey)) {
            key(Qt::Key_Home);
            for (int j = 0; j < i; ++j)
                key(Qt::Key_Down);
            key(Qt::Key_Space);
        }
    QCOMPARE(tickedRows(), ticked);
    openKindPicker();
    chooseKind(QStringLiteral("NEO"));
    // Return in the picker confirms the kind, and that save is the one made to fail.
    m_steps->saveIntoFailure([this] { key(Qt::Key_Return); });
    const QString absences = QStringLiteral(
        "SELECT a.pk_zak, coalesce(d.zkratka, '') FROM tridni_kniha t JOIN absence a ON "
        "a.datum = t.datum AND a.pk_hodina = t.pk_hodina LEFT JOIN druh_absence d ON d.pk = "
        "a.pk_druh WHERE t.pk = ? AND a.pk_zak IN (?, ?) ORDER BY a.pk_zak");
    // The IN list holds exactly the two ticked pupils, so no row may exist before a successful
    // save.
    QCOMPARE(query(absences, {classBookKey, ticked.at(0), ticked.at(1)}).size(), 0);

    openAbsencePage(classBookKey);
    openSheet();
    AbsenceSheet *sheet = this->sheet();
    QCOMPARE(tickedRows(), ticked);
    m_steps->checkNotice(sheet);
    QCOMPARE(sheet->draftNotice()->y(), sheet->okButton()->y());
    if (then == QLatin1String("ok")) {
        m_rig->screenshot(QStringLiteral("drafts-sheet"));
        // The picker offers the kind of the draft first.
        openKindPicker();
        QCOMPARE(sheet->absenceKindPickerScreen()->absenceKindKey(),
                 kindKey(QStringLiteral("NEO")));
        key(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(lesson() != nullptr, WaitMs);
        QCOMPARE(query(absences, {classBookKey, ticked.at(0), ticked.at(1)}),
                 (QList<QVariantList>{{ticked.at(0), QStringLiteral("NEO")},
                                      {ticked.at(1), QStringLiteral("NEO")}}));
    } else {
        m_steps->discardTo<LessonRecord>(sheet->cancelButton());
        openSheet();
        // After the discard the sheet opens with no ticks and no notice.
        QCOMPARE(tickedRows(), QList<int>());
        QVERIFY(!this->sheet()->draftNotice()->isVisible());
        QCOMPARE(query(absences, {classBookKey, ticked.at(0), ticked.at(1)}).size(), 0);
    }
    m_steps->checkNothingLeft();
}

// --- Grading --------------------------------------------------------------------------------

void TestDrafts::openGradeEditor(int columnKey, int pupilKey) {
    // Picks the column with columnKey, or the first column flagged m_isGradeChange; then the pupil
    // with pupilKey, or the first pupil without a grade.
    GradingSteps::openGrading(*m_rig, false);
    QVERIFY(columns() != nullptr);
    OwnerDrawnList *columns = this->columns()->listBox();
    int column = -1;
    for (int i = 0; i < columns->count() && column < 0; ++i) {
        const auto *rec = columns->itemObject<GradeColumn>(i);
        if (columnKey != 0 ? rec->m_columnKey == columnKey : rec->m_isGradeChange)
            column = i;
    }
    GradingSteps::openRow(*m_rig, columns, column);
    QTRY_VERIFY_WITH_TIMEOUT(grades() != nullptr, WaitMs);
    processPostedEvents();
    OwnerDrawnList *pupils = grades()->listBox();
    int row = -1;
    for (int i = 0; i < pupils->count() && row < 0; ++i) {
        const auto *pupil = pupils->itemObject<PupilGrade>(i);
        if (pupilKey != 0 ? pupil->m_pupilKey == pupilKey : pupil->m_gradeKey == 0)
            row = i;
    }
    GradingSteps::openRow(*m_rig, pupils, row);
    QTRY_VERIFY_WITH_TIMEOUT(gradeEditor() != nullptr, WaitMs);
    processPostedEvents();
}

void TestDrafts::openQuickColumn(int columnKey) {
    GradingSteps::openGrading(*m_rig, false);
    QVERIFY(columns() != nullptr);
    OwnerDrawnList *columns = this->columns()->listBox();
    int column = -1;
    for (int i = 0; i < columns->count() && column < 0; ++i) {
        const auto *rec = columns->itemObject<GradeColumn>(i);
        if (columnKey != 0 ? rec->m_columnKey == columnKey : !rec->m_isGradeChange)
            column = i;
    }
    GradingSteps::openRow(*m_rig, columns, column);
    QTRY_VERIFY_WITH_TIMEOUT(grades() != nullptr, WaitMs);
    processPostedEvents();
}

void TestDrafts::openAddColumn() {
    GradingSteps::openGrading(*m_rig, false);
    QVERIFY(columns() != nullptr);
    m_rig->window()->action(TitleBarAction::AddColumn)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(addColumn() != nullptr, WaitMs);
    processPostedEvents();
}

void TestDrafts::gradeComesBack_data() {
    DraftSteps::addThenRows();
}

void TestDrafts::gradeComesBack() {
    QFETCH(QString, then);
    openGradeEditor();
    if (QTest::currentTestFailed())
        return;
    GradeEditor *editor = gradeEditor();
    // Column and pupil are taken from the editor's context so the same grade can be reopened
    // later.
    const int column =
        dynamic_cast<const GradeEditContext *>(g_navigation->current())->recSS()->m_columnKey;
    const int pupil =
        dynamic_cast<const GradeEditContext *>(g_navigation->current())->recSPZ()->m_pupilKey;
    QVERIFY(!editor->draftNotice()->isVisible());
    // Two Down presses move the grade choice to a real grade; the next check requires a non-zero
    // key.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    GradeEditor::ValueSet typed = editor->editedValues();
    QVERIFY(typed.gradeKey != 0);
    // A date three days back, distinct from the default, shows that the date is restored too.
    typed.date = SchoolDay.addDays(-3);
    typed.note = QStringLiteral("opravená písemka");
    editor->datePicker()->setDate(typed.date);
    editor->noteMemo()->setFocus();
    editor->noteMemo()->selectAll();
    typeText(editor->noteMemo(), typed.note);
    m_steps->saveIntoFailure(editor->okButton());
    const QString grade = QStringLiteral(
        "SELECT pk_znamka, datum, coalesce(poznamka, '') FROM klasifikace WHERE pk_sloupec = ? "
        "AND pk_zak = ?");
    QCOMPARE(query(grade, {column, pupil}).size(), 0);

    openGradeEditor(column, pupil);
    if (QTest::currentTestFailed())
        return;
    editor = gradeEditor();
    const GradeEditor::ValueSet shown = editor->editedValues();
    QCOMPARE(shown.gradeKey, typed.gradeKey);
    QCOMPARE(shown.date, typed.date);
    QCOMPARE(shown.note, typed.note);
    m_steps->checkNotice(editor);
    if (then == QLatin1String("ok")) {
        m_rig->screenshot(QStringLiteral("drafts-grade"));
        m_steps->clickTo<GradeSheet>(editor->okButton());
        const QList<QVariantList> stored = query(grade, {column, pupil});
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0][0].toInt(), typed.gradeKey);
        QCOMPARE(stored[0][2].toString(), typed.note);
    } else {
        m_steps->discardTo<GradeSheet>(editor->cancelButton());
        QCOMPARE(query(grade, {column, pupil}).size(), 0);
        // Back twice reaches the dashboard, where openGradeEditor must start.
        m_rig->window()->action(TitleBarAction::Back)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(columns() != nullptr, WaitMs);
        processPostedEvents();
        m_rig->window()->action(TitleBarAction::Back)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(m_rig->window()->screenType() == WM_DASHBOARD, WaitMs);
        processPostedEvents();
        openGradeEditor(column, pupil);
        QVERIFY(!gradeEditor()->draftNotice()->isVisible());
        // Without the draft the pupil has no grade selected.
        QCOMPARE(gradeEditor()->editedValues().gradeKey, 0);
    }
    m_steps->checkNothingLeft();
}

void TestDrafts::newColumnComesBack_data() {
    DraftSteps::addThenRows();
}

void TestDrafts::newColumnComesBack() {
    QFETCH(QString, then);
    openAddColumn();
    if (QTest::currentTestFailed())
        return;
    const NavigationContext *context = g_navigation->current();
    // Group and subject of the current context select the columns this screen would add to.
    const QVariantList group{context->groupKey(), context->subjectKey()};
    const QString columns = QStringLiteral(
        "SELECT pk_zkouseni, znamka_zmena, datum, coalesce(poznamka, '') FROM sloupec WHERE "
        "pk_skupina = ? AND pk_predmet = ? ORDER BY pk");
    const QList<QVariantList> before = query(columns, group);
    AddColumnEditor *screen = addColumn();
    QVERIFY(!screen->draftNotice()->isVisible());
    key(Qt::Key_Down);
    // The radio button makes the new column one of quick grading, so isGradeChange must be false.
    QTest::mouseClick(screen->gradeSameRadioButton(), Qt::LeftButton);
    screen->datePicker()->setDate(SchoolDay.addDays(-1));
    screen->noteMemo()->setFocus();
    typeText(screen->noteMemo(), QStringLiteral("čtvrtletní práce"));
    const AddColumnEditor::ValueSet typed = screen->editedValues();
    QVERIFY(typed.examinationKey != 0);
    QVERIFY(!typed.isGradeChange);
    m_steps->saveIntoFailure(screen->okButton());
    QCOMPARE(query(columns, group), before);

    openAddColumn();
    if (QTest::currentTestFailed())
        return;
    screen = addColumn();
    const AddColumnEditor::ValueSet shown = screen->editedValues();
    QCOMPARE(shown.examinationKey, typed.examinationKey);
    QCOMPARE(shown.isGradeChange, false);
    QCOMPARE(shown.date, typed.date);
    QCOMPARE(shown.teacherKey, typed.teacherKey);
    QCOMPARE(shown.note, typed.note);
    QVERIFY(screen->datePicker()->isVisible());
    m_steps->checkNotice(screen);
    if (then == QLatin1String("ok")) {
        m_rig->screenshot(QStringLiteral("drafts-column"));
        m_steps->clickTo<GradeColumnList>(screen->okButton());
        const QList<QVariantList> after = query(columns, group);
        QCOMPARE(after.size(), before.size() + 1);
        QCOMPARE(after.last()[0].toInt(), typed.examinationKey);
        // znamka_zmena 0 matches the quick-grading choice made above.
        QCOMPARE(after.last()[1].toInt(), 0);
        QCOMPARE(after.last()[3].toString(), typed.note);
    } else {
        m_steps->discardTo<GradeColumnList>(screen->cancelButton());
        QCOMPARE(query(columns, group), before);
        // The add-column screen is opened again straight from the column list it returned to.
        m_rig->window()->action(TitleBarAction::AddColumn)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(addColumn() != nullptr, WaitMs);
        processPostedEvents();
        QVERIFY(!addColumn()->draftNotice()->isVisible());
        QCOMPARE(addColumn()->editedValues().note, QString());
    }
    m_steps->checkNothingLeft();
}

// --- Quick grade ------------------------------------------------------------------------------

void TestDrafts::quickGradeComesBack_data() {
    QTest::addColumn<bool>("drop");
    QTest::newRow("saved by Enter") << false;
    QTest::newRow("thrown away") << true;
}

// A grade given with the picker while the server is gone is named when the column's sheet
// opens again after the login, and saved with one key (or thrown away on the teacher's word).
void TestDrafts::quickGradeComesBack() {
    QFETCH(bool, drop);
    openQuickColumn();
    if (QTest::currentTestFailed())
        return;
    const int column = grades()->recIS().columnKey();
    // A pupil row chosen by GradingSteps; -1 means none suits.
    const int row = GradingSteps::findPupil(grades(), false);
    QVERIFY(row >= 0);
    const int pupil = grades()->listBox()->itemObject<PupilGrade>(row)->m_pupilKey;
    const QString name = grades()->listBox()->itemObject<PupilGrade>(row)->m_fullName;
    GradingSteps::openRow(*m_rig, grades()->listBox(), row);
    QTRY_VERIFY_WITH_TIMEOUT(grades()->isPickData(), WaitMs);
    // One Down in the picker selects a grade, whose key must be non-zero.
    key(Qt::Key_Down);
    const int gradeKey = grades()->pickGradesScreen()->gradeKey();
    QVERIFY(gradeKey != 0);
    // Only the stopped-server failure is used here.
    m_steps->saveIntoFailure([this] { key(Qt::Key_Return); }, QStringLiteral("server"));
    const QString grade =
        QStringLiteral("SELECT pk_znamka FROM klasifikace WHERE pk_sloupec = ? AND pk_zak = ?");
    QCOMPARE(query(grade, {column, pupil}).size(), 0);

    // true answers "Zahodit" and drops the grade; false saves it.
    m_rig->notifier.answers = {drop};
    openQuickColumn(column);
    QTRY_COMPARE_WITH_TIMEOUT(m_rig->notifier.questions().size(), 1, WaitMs);
    const QString question = m_rig->notifier.questions().first();
    // The question names the grade by its abbreviation from the code lists and the pupil by full
    // name.
    QVERIFY2(question.startsWith(
                 QStringLiteral("question:Známka %1 pro %2 nebyla uložena.\nUložit ji nyní?")
                     .arg(g_dataModule->codeLists().gradeAbbrev(gradeKey), name)),
             qPrintable(question));
    QVERIFY(question.endsWith(QStringLiteral("[Zahodit|Uložit]")));
    processPostedEvents();
    // The answer alone decides the store: no row when dropped, the picked grade when saved. Either
    // way the draft file is gone.
    QCOMPARE(query(grade, {column, pupil}),
             drop ? QList<QVariantList>() : QList<QVariantList>{{gradeKey}});
    QCOMPARE(m_steps->draftFiles(), QStringList());

    // Nothing is offered again.
    m_rig->window()->action(TitleBarAction::Back)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(columns() != nullptr, WaitMs);
    processPostedEvents();
    // Opening the same column again must not ask a second time.
    GradingSteps::openRow(*m_rig, columns()->listBox(), columns()->listBox()->itemIndex());
    QTRY_VERIFY_WITH_TIMEOUT(grades() != nullptr, WaitMs);
    processPostedEvents();
    QCOMPARE(m_rig->notifier.questions().size(), 1);
}

QTEST_MAIN(TestDrafts)
#include "TestDrafts.moc"
