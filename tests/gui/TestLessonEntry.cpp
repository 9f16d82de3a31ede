/*
 * Drives the lesson entry editor and the subject history through a ClientRig against one tarveld
 * server, which initTestCase starts once for the whole run with its day and time set to SchoolDay
 * at 10:00, the same moment the client clock gets. Each test builds a fresh ClientRig in init and
 * drops it in cleanup, while query and exec read and change the server's database file directly,
 * so data one test changes stays for the next unless it is put back. The usual path is
 * startToDashboard, open a lesson of the teacher's day, move to its Téma row, press F2, then type,
 * save or cancel. The tests then compare the store, the log's save count and the notifier's
 * questions and messages. Waits on the screen accessors becoming non-null mark when a screen
 * change has finished.
 */
#include "support/ClientRig.h"
#include "support/StoreAccess.h"
#include "support/TarveldProcess.h"
#include "support/TypeText.h"
#include "support/Wait.h"

#include "core/Clock.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/ClassBookItems.h"
#include "data/ClassBookQueries.h"
#include "data/DataModule.h"
#include "data/LessonRecordContext.h"
#include "data/Navigation.h"
#include "data/NavigationContext.h"
#include "data/UserAccess.h"
#include "screens/Dashboard.h"
#include "screens/DayOverview.h"
#include "screens/LessonEntryEditor.h"
#include "screens/LessonRecord.h"
#include "screens/SpinEdit.h"
#include "screens/SubjectHistory.h"
#include "screens/SuggestionEdit.h"
#include "ui/MainWindow.h"
#include "ui/OwnerDrawnList.h"
#include "ui/TitleBar.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

// The lesson's entry editor with its topic suggestions, and the subject's history, in the real
// window against the demo school on a fixed school day: what the editor loads, what it sends
// (checked on the server's store), Storno, a save the server does not take, and the history's
// rows and empty text.
class TestLessonEntry : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void editorShowsTheStoredEntry_data();
    void editorShowsTheStoredEntry();
    void typingOffersTheTaughtTopics();
    void savingTrimsAndTheLessonAndDayShowIt_data();
    void savingTrimsAndTheLessonAndDayShowIt();
    void cancelSendsNothing_data();
    void cancelSendsNothing();
    void refusedSaveKeepsTheEditorOpen();
    void longStoredTopicSurvivesASave();
    void historyListsTheSubjectsLessons();
    void historyOfASubjectWithoutLessons();
    void historyOfTenThousandLessons();
    void classDayLessonIsEditedOnlyByItsTeacher_data();
    void classDayLessonIsEditedOnlyByItsTeacher();

private:
    // Each returns the current screen cast to its type, or nullptr while another screen shows,
    // which is what the QTRY waits below poll.
    DayOverview *day() const { return m_rig->screenAs<DayOverview>(); }
    LessonRecord *lesson() const { return m_rig->screenAs<LessonRecord>(); }
    LessonEntryEditor *editor() const { return m_rig->screenAs<LessonEntryEditor>(); }
    SubjectHistory *history() const { return m_rig->screenAs<SubjectHistory>(); }
    // The navigation's current context, or nullptr when the current step is not a lesson record;
    // openEditor fails with the notifier's messages in that case.
    const LessonRecordContext *lessonContext() const {
        return dynamic_cast<const LessonRecordContext *>(g_navigation->current());
    }
    // The teacher's day, then its first record row for which which holds (all: the first).
    void openLesson(const std::function<bool(const ClassBookEntry &)> &which = {});
    // The lesson's "Téma" row, then the editor (F2).
    void openEditor(const std::function<bool(const ClassBookEntry &)> &which = {});
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    int saveCount();
    // Both run SQL on the server's own database file, not through the server; exec fails the test
    // with the store's error text.
    QList<QVariantList> query(const QString &sql, const QVariantList &values = {}) const;
    void exec(const QString &sql, const QVariantList &values = {}) const;
    // The stored columns of entry APK that a save writes, quoted.
    QString storedRow(int key) const;

    // One server for the whole run, so a change made by one test is seen by the tests after it.
    TarveldProcess m_server;
    // Recreated in init for each test and also replaced mid-test where the client must load data
    // changed after it started.
    std::unique_ptr<ClientRig> m_rig;
};

namespace {

// Upper bound for QTRY waits on screen changes and server round trips; a wait ends as soon as its
// condition holds.
constexpr int WaitMs = 60000;
// The one day given to both client and server, so today's lessons and the proposed order are the
// same on every run.
const QDate SchoolDay(2026, 11, 18);
// What a history row shows in place of an empty or NULL topic.
const QString TopicNotGiven = QStringLiteral("Téma dosud nebylo zadáno");

// A lesson with a nonzero grading group key, which the history test needs because its expected
// rows are found through klas_skupina by that key.
bool isGroupLesson(const ClassBookEntry &classBookEntry) {
    return classBookEntry.m_gradingGroupKey != 0;
}

} // namespace

// Client and server agree on SchoolDay at 10:00; the server is started here only, not per test.
void TestLessonEntry::initTestCase() {
    Clock::set(QDateTime(SchoolDay, QTime(10, 0)));
    QString error;
    QVERIFY2(m_server.start(error, {QStringLiteral("--today"), SchoolDay.toString(Qt::ISODate),
                                    QStringLiteral("--time"), QStringLiteral("10:00")}),
             qPrintable(error));
}

// A fresh client per test, with the same fixed moment as the server.
void TestLessonEntry::init() {
    m_rig = std::make_unique<ClientRig>(QDateTime(SchoolDay, QTime(10, 0)));
}

void TestLessonEntry::cleanup() {
    m_rig.reset();
    // Removes the lock trigger of refusedSaveKeepsTheEditorOpen even when that test stopped before
    // dropping it, so later saves on the shared server are not ignored; IF EXISTS makes it a no-op
    // otherwise.
    exec(QStringLiteral("DROP TRIGGER IF EXISTS zamceno"));
}

QList<QVariantList> TestLessonEntry::query(const QString &sql, const QVariantList &values) const {
    return queryStore(m_server.databasePath(), sql, values);
}

void TestLessonEntry::exec(const QString &sql, const QVariantList &values) const {
    QString error;
    QVERIFY2(execStore(m_server.databasePath(), sql, values, error), qPrintable(error));
}

// SQLite's quote() writes NULL as NULL and text in single quotes, so a row with order 17 and topic
// Téma reads 17|'Téma'|… and NULL stays distinct from an empty string; with no such row, value(0)
// gives an empty QVariant and the result is an empty string.
QString TestLessonEntry::storedRow(int key) const {
    return query(QStringLiteral("SELECT quote(poradi) || '|' || quote(tema) || '|' || "
                                "quote(poznamka) || '|' || quote(zapisnik) || '|' || "
                                "quote(ulozeno) FROM tridni_kniha WHERE pk = ?"),
                 {key})
        .value(0)
        .value(0)
        .toString();
}

// Counts every save request in the server log since the server started, so tests compare it with a
// count taken before acting, never with a fixed number.
int TestLessonEntry::saveCount() {
    return static_cast<int>(m_server.log().count(QStringLiteral("TK_ZAZNAM_UPRAVIT_SAVE")));
}

// The tests call it as this->key where a local variable named key hides it.
void TestLessonEntry::key(int key, Qt::KeyboardModifiers modifiers) {
    m_rig->pressKey(key, modifiers);
}

// Logs the client through to the dashboard on the shared server, then opens the first of today's
// lessons for which which holds; an empty which takes the first.
void TestLessonEntry::openLesson(const std::function<bool(const ClassBookEntry &)> &which) {
    m_rig->startToDashboard(m_server.port());
    m_rig->openTodaysLesson(which, true);
}

void TestLessonEntry::openEditor(const std::function<bool(const ClassBookEntry &)> &which) {
    openLesson(which);
    if (QTest::currentTestFailed())
        return;
    // The last Téma row wins, since the loop keeps overwriting topic; with none, topic stays -1
    // and no Down is pressed.
    int topic = -1;
    for (int i = 0; i < lesson()->entryList().count(); ++i)
        if (lesson()->entryList()[i]->m_type == EntryRowKind::tzdTema)
            topic = i;
    while (lesson()->entryListBox()->itemIndex() < topic)
        key(Qt::Key_Down);
    // F2 opens the editor for the selected row; the new screen comes asynchronously, hence the
    // wait.
    key(Qt::Key_F2);
    QTRY_VERIFY_WITH_TIMEOUT(editor() != nullptr, WaitMs);
    // Lets queued events finish so the editor is set up before callers check focus or the context.
    processPostedEvents();
    QVERIFY2(lessonContext() != nullptr, qPrintable(m_rig->notifier.messages().join(u'\n')));
}

// --- Loading --------------------------------------------------------------------------------

void TestLessonEntry::editorShowsTheStoredEntry_data() {
    // stored: the entry has order 17; proposed: no stored order, so the editor proposes one from
    // earlier lessons; neither: no stored order and vyuka set to 3, where the editor shows no
    // order.
    QTest::addColumn<QString>("order");
    QTest::newRow("stored order") << "stored";
    QTest::newRow("proposed order only") << "proposed";
    QTest::newRow("neither") << "neither";
}

void TestLessonEntry::editorShowsTheStoredEntry() {
    QFETCH(QString, order);
    m_rig->startToDashboard(m_server.port());
    // The teacher's first lesson of the day, set up on the server before it is opened.
    const QList<QVariantList> first =
        query(QStringLiteral("SELECT t.pk, t.pk_skupina, t.pk_predmet, h.zacatek_hod * 60 + "
                             "h.zacatek_min FROM tridni_kniha t JOIN vyuc_hodina h ON h.pk = "
                             "t.pk_hodina JOIN ucitel u ON u.pk = t.pk_ucitel JOIN uzivatel z ON "
                             "z.pk_ucitel = u.pk WHERE t.datum = ? AND z.znacka = ? ORDER BY "
                             "h.zacatek_hod, h.zacatek_min, t.pk LIMIT 1"),
              {SchoolDay.toString(Qt::ISODate), DemoUser});
    // The query takes DemoUser's earliest lesson on SchoolDay by start minute (hour * 60 +
    // minute), then pk, and returns its key, group, subject and start minute for the proposal
    // query below.
    QCOMPARE(first.size(), 1);
    const int pk = first[0][0].toInt();
    // The memo is written with CR LF between its lines; poradi is 17 only for stored and NULL
    // otherwise, vyuka is 3 only for neither.
    exec(QStringLiteral("UPDATE tridni_kniha SET poradi = ?, tema = ?, poznamka = ?, zapisnik = "
                        "?, vyuka = ? WHERE pk = ?"),
         {order == QLatin1String("stored") ? QVariant(17) : QVariant(),
          QStringLiteral("Přídavná jména"), QStringLiteral("Pomůcky"),
          QStringLiteral("První řádek\r\nDruhý řádek"), order == QLatin1String("neither") ? 3 : 0,
          pk});
    // The proposal the editor should show: the highest order among other lessons of the same group
    // and subject taught before this one (an earlier day, or the same day with an earlier start),
    // plus one; earlier orders up to 12 give 13, none at all gives 1.
    const int proposed =
        query(QStringLiteral("SELECT coalesce(max(t.poradi), 0) + 1 FROM tridni_kniha t JOIN "
                             "vyuc_hodina h ON h.pk = t.pk_hodina WHERE t.pk_skupina = ? AND "
                             "t.pk_predmet = ? AND t.pk <> ? AND (t.datum < ? OR (t.datum = ? "
                             "AND h.zacatek_hod * 60 + h.zacatek_min < ?))"),
              {first[0][1], first[0][2], pk, SchoolDay.toString(Qt::ISODate),
               SchoolDay.toString(Qt::ISODate), first[0][3]})
            .value(0)
            .value(0)
            .toInt();
    // Above 1 means some earlier lesson has an order, so the proposed row checks a real proposal
    // and not the empty default.
    QVERIFY(proposed > 1);
    // A new client, which reads the entry as it is now.
    m_rig.reset();
    m_rig = std::make_unique<ClientRig>(QDateTime(SchoolDay, QTime(10, 0)));
    openEditor();
    if (QTest::currentTestFailed())
        return;
    // The editor opened by default is the same entry the query picked.
    QCOMPARE(lessonContext()->classBookKey(), pk);

    LessonEntryEditor *editor = this->editor();
    QCOMPARE(editor->topicEdit()->text(), QStringLiteral("Přídavná jména"));
    // stored shows 17, proposed the computed number, neither an empty order.
    const QString expectedOrder = order == QLatin1String("stored")     ? QStringLiteral("17")
                                  : order == QLatin1String("proposed") ? QString::number(proposed)
                                                                       : QString();
    QCOMPARE(editor->orderEdit()->text(), expectedOrder);
    QCOMPARE(editor->noteEdit()->text(), QStringLiteral("Pomůcky"));
    // The stored CR LF shows as one line break in the memo.
    QCOMPARE(editor->notebookMemo()->toPlainText(), QStringLiteral("První řádek\nDruhý řádek"));
    // The editor opens with focus in the topic and its offers closed; OK and Cancel are active,
    // Back is not.
    QCOMPARE(QApplication::focusWidget(), editor->topicEdit());
    QVERIFY(!editor->topicListBox()->isVisible());
    QVERIFY(m_rig->window()->action(TitleBarAction::OK)->isEnabled());
    QVERIFY(m_rig->window()->action(TitleBarAction::Cancel)->isEnabled());
    QVERIFY(!m_rig->window()->action(TitleBarAction::Back)->isEnabled());
    // Labels above their editors, the buttons below the memo ending at its right edge.
    QCOMPARE(editor->topicEdit()->y(),
             editor->topicLabel()->y() + editor->topicLabel()->height() + 2);
    // In pixels: the topic edit starts 2 px below its label (y plus height is one past the label's
    // bottom), the order label 21 px below the topic edit, and OK ends 10 px left of Storno.
    QCOMPARE(editor->orderLabel()->y(), editor->topicEdit()->geometry().bottom() + 1 + 21);
    QCOMPARE(editor->cancelButton()->geometry().right(),
             editor->notebookMemo()->geometry().right());
    QCOMPARE(editor->okButton()->geometry().right() + 1 + 10, editor->cancelButton()->x());
    // Fixed sizes: OK is 120 by 35, the memo 150 high.
    QCOMPARE(editor->okButton()->size(), QSize(120, 35));
    QCOMPARE(editor->notebookMemo()->height(), 150);

    // Saved unchanged: the order shown goes back (none stays none), the lines with CR LF.
    key(Qt::Key_Return);
    // Enter in the topic saves; the lesson screen showing again means the save round trip has
    // ended.
    QTRY_VERIFY_WITH_TIMEOUT(lesson() != nullptr, WaitMs);
    const QList<QVariantList> stored =
        query(QStringLiteral("SELECT poradi, tema, zapisnik FROM tridni_kniha WHERE pk = ?"), {pk});
    // Only neither stores NULL; the others store the order the editor showed, so a proposed order
    // becomes a stored one on save.
    QCOMPARE(stored[0][0].isNull(), order == QLatin1String("neither"));
    if (order != QLatin1String("neither"))
        QCOMPARE(stored[0][0].toString(), expectedOrder);
    QCOMPARE(stored[0][2].toString(), QStringLiteral("První řádek\r\nDruhý řádek"));
    // Clears the entry again, because the shared server keeps it and later tests open this same
    // first lesson.
    exec(QStringLiteral("UPDATE tridni_kniha SET poradi = NULL, tema = NULL, poznamka = NULL, "
                        "zapisnik = NULL, vyuka = 0 WHERE pk = ?"),
         {pk});
}

// --- Suggestions ----------------------------------------------------------------------------

void TestLessonEntry::typingOffersTheTaughtTopics() {
    // A lesson of Czech, whose topics share words and have Czech letters.
    openEditor([](const ClassBookEntry &classBookEntry) {
        // Matches on the code list's subject name, so this is the first of today's lessons in
        // Český jazyk.
        return g_dataModule->codeLists().schoolSubjectName(classBookEntry.m_subjectKey) ==
               QStringLiteral("Český jazyk");
    });
    if (QTest::currentTestFailed())
        return;
    LessonEntryEditor *editor = this->editor();
    const int pk = lessonContext()->classBookKey();
    // The topics taught to the lesson's group in its subject up to today, in the server's order.
    QStringList taught;
    // Same group and subject, not this entry, up to and including SchoolDay, with a non-empty
    // topic, in date and start order: the whole offer list before anything is typed.
    for (const QVariantList &row :
         query(QStringLiteral("SELECT t.tema FROM tridni_kniha t JOIN tridni_kniha l ON l.pk = ? "
                              "JOIN vyuc_hodina h ON h.pk = t.pk_hodina WHERE t.pk_skupina = "
                              "l.pk_skupina AND t.pk_predmet = l.pk_predmet AND t.pk <> l.pk AND "
                              "t.datum <= ? AND coalesce(t.tema, '') <> '' ORDER BY t.datum, "
                              "h.zacatek_hod, h.zacatek_min"),
               {pk, SchoolDay.toString(Qt::ISODate)}))
        taught << row[0].toString();
    // More than 8 topics make it likely a word shared by some but not all of them exists; the
    // search below asserts one was found.
    QVERIFY(taught.size() > 8);
    QCOMPARE(editor->topicSuggestionEdit()->offerList().count(), taught.size());

    // A word that several taught topics share; the list shows exactly those containing it.
    QString word;
    // Takes the first word over 3 characters that occurs, as a case-sensitive substring the way
    // QStringList::filter matches, in more than one topic but not all, so typing it visibly
    // narrows the list.
    for (const QString &topic : taught)
        for (const QString &candidate : topic.split(u' '))
            if (word.isEmpty() && candidate.size() > 3 && taught.filter(candidate).size() > 1 &&
                taught.filter(candidate).size() < taught.size())
                word = candidate;
    QVERIFY(!word.isEmpty());
    typeText(editor->topicEdit(), word);
    QTRY_VERIFY(editor->topicListBox()->isVisible());
    QStringList shown;
    for (int i = 0; i < editor->topicListBox()->count(); ++i)
        shown << editor->topicListBox()->itemText(i);
    // The shown offers equal the substring filter of the server's order, so the editor keeps that
    // order and matches anywhere in a topic.
    QCOMPARE(shown, taught.filter(word));
    QVERIFY(!editor->isPickData());
    // The rows: topic above the date it was taught.
    const auto *topic = editor->topicListBox()->itemObject<Topic>(0);
    // Each offer carries the date it was taught, never after SchoolDay.
    QVERIFY(topic != nullptr && topic->date().isValid() && topic->date() <= SchoolDay);
    // A row is the topic line plus the date line plus 13 px.
    QCOMPARE(editor->topicListBox()->itemHeight(),
             editor->topicHeight() + editor->dateHeight() + 13);
    // Two Downs land on the second offer (shown[1], checked below), so the first Down selects the
    // first offer.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    m_rig->screenshot(QStringLiteral("8.3-editor-suggestions"));

    // Enter takes the selected one.
    key(Qt::Key_Return);
    // value(1) yields an empty string when fewer than two offers show, which fails the compare
    // instead of reading out of range.
    QCOMPARE(editor->topicEdit()->text(), shown.value(1));
    QVERIFY(!editor->topicListBox()->isVisible());
    QCOMPARE(QApplication::focusWidget(), editor->topicEdit());
    // Taking an offer with Enter keeps the editor open; it does not also save.
    QCOMPARE(this->editor(), editor);

    // Escape closes the list first, then leaves the editor without saving.
    editor->topicEdit()->clear();
    // Typing the word again into the cleared topic reopens the same filtered list.
    typeText(editor->topicEdit(), word);
    QTRY_VERIFY(editor->topicListBox()->isVisible());
    key(Qt::Key_Escape);
    QVERIFY(!editor->topicListBox()->isVisible());
    // Posted events are flushed so a leave triggered by this Escape would already have happened
    // before the check.
    processPostedEvents();
    QCOMPARE(this->editor(), editor);
    QCOMPARE(QApplication::focusWidget(), editor->topicEdit());

    // A click on the screen's background hides it too; a double click takes an offer.
    QTest::keyClick(editor->topicEdit(), Qt::Key_Backspace);
    // Removing the last letter changes the text, which reopens the list.
    QTRY_VERIFY(editor->topicListBox()->isVisible());
    // The click lands on the scroll area's content widget 5 px in from the right edge and 5 px
    // above OK, away from any control.
    QTest::mouseClick(editor->scrollBox()->widget(), Qt::LeftButton, {},
                      QPoint(editor->width() - 5, editor->okButton()->y() - 5));
    QVERIFY(!editor->topicListBox()->isVisible());
    // Typing the removed letter back restores the word, so row 0 of the reopened list is shown[0]
    // again.
    typeText(editor->topicEdit(), word.right(1));
    QTRY_VERIFY(editor->topicListBox()->isVisible());
    OwnerDrawnList *list = editor->topicListBox();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->itemRect(0).center());
    QCOMPARE(editor->topicEdit()->text(), shown.value(0));
    // Another control taking the focus hides it.
    QTest::keyClick(editor->topicEdit(), Qt::Key_Backspace);
    QTRY_VERIFY(list->isVisible());
    // Focus moved to the note by code is enough to hide the list.
    editor->noteEdit()->setFocus();
    QTRY_VERIFY(!list->isVisible());

    // Tab from the topic goes to the order with the list closed, the order's value not
    // selected for overwriting; the next Tab reaches the note.
    editor->topicEdit()->setFocus();
    // Backspace again reopens the list before Tab is tried.
    QTest::keyClick(editor->topicEdit(), Qt::Key_Backspace);
    QTRY_VERIFY(list->isVisible());
    key(Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), editor->orderEdit());
    QVERIFY(!list->isVisible());
    // The order control's text sits in a child QLineEdit; a cursor at text().size() means the
    // caret is at the end.
    const auto *orderText = editor->orderEdit()->findChild<QLineEdit *>();
    QVERIFY(orderText != nullptr && !orderText->hasSelectedText());
    QCOMPARE(orderText->cursorPosition(), orderText->text().size());
    key(Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), editor->noteEdit());
    // Two Shift+Tabs go from the note through the order to the topic; reaching the topic by
    // keyboard does not reopen the list.
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_COMPARE(QApplication::focusWidget(), editor->topicEdit());
    QVERIFY(!list->isVisible());
}

// --- Saving ---------------------------------------------------------------------------------

void TestLessonEntry::savingTrimsAndTheLessonAndDayShowIt_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Enter") << "enter";
    QTest::newRow("OK button") << "button";
    QTest::newRow("OK action (Ctrl+Enter)") << "action";
}

void TestLessonEntry::savingTrimsAndTheLessonAndDayShowIt() {
    QFETCH(QString, how);
    openEditor();
    if (QTest::currentTestFailed())
        return;
    const int key = lessonContext()->classBookKey();
    LessonEntryEditor *editor = this->editor();
    // Each row's topic carries its name, so each row stores a different topic and the day check
    // finds this row's own value.
    const QString topic = QStringLiteral("Vyjmenovaná slova po %1").arg(how);
    editor->topicEdit()->selectAll();
    typeText(editor->topicEdit(), QStringLiteral("  ") + topic + QStringLiteral("  "));
    // Clearing the order sends none.
    editor->orderEdit()->setFocus();
    editor->orderEdit()->selectAll();
    // Delete on the fully selected order leaves it empty.
    this->key(Qt::Key_Delete);
    QCOMPARE(editor->orderEdit()->text(), QString());
    editor->noteEdit()->setFocus();
    editor->noteEdit()->selectAll();
    typeText(editor->noteEdit(), QStringLiteral("  diktát "));
    editor->notebookMemo()->setFocus();
    editor->notebookMemo()->selectAll();
    typeText(editor->notebookMemo(), QStringLiteral("  řádek 1"));
    // Return inside the memo adds a line break instead of saving, which the unchanged editor
    // pointer two lines down confirms.
    this->key(Qt::Key_Return);
    typeText(editor->notebookMemo(), QStringLiteral("řádek 2  "));
    QCOMPARE(this->editor(), editor);
    // Three ways to confirm: Return from the topic, a click on OK, or Ctrl+Return, named in the
    // row as the OK action's shortcut.
    if (how == QLatin1String("enter")) {
        editor->topicEdit()->setFocus();
        this->key(Qt::Key_Return);
    } else if (how == QLatin1String("button")) {
        QTest::mouseClick(editor->okButton(), Qt::LeftButton);
    } else {
        this->key(Qt::Key_Return, Qt::ControlModifier);
    }
    QTRY_VERIFY_WITH_TIMEOUT(lesson() != nullptr, WaitMs);
    processPostedEvents();
    const QList<QVariantList> stored = query(
        QStringLiteral("SELECT poradi, tema, poznamka, zapisnik FROM tridni_kniha WHERE pk = ?"),
        {key});
    // An emptied order is stored as NULL, not 0 or an empty string.
    QVERIFY(stored[0][0].isNull());
    QCOMPARE(stored[0][1].toString(), topic);
    QCOMPARE(stored[0][2].toString(), QStringLiteral("diktát"));
    // Spaces before the first memo line and after the last are dropped, the inner break becomes CR
    // LF, and the topic and note are trimmed at both ends.
    QCOMPARE(stored[0][3].toString(), QStringLiteral("řádek 1\r\nřádek 2"));
    QVERIFY(m_rig->notifier.messages().isEmpty());

    // The lesson shows the new topic with its row selected again.
    const int selected = lesson()->entryListBox()->itemIndex();
    QCOMPARE(lesson()->entryList()[selected]->m_type, EntryRowKind::tzdTema);
    QCOMPARE(lesson()->entryList()[selected]->m_data, topic);
    // Back goes to the teacher's day, where this entry's row must show the new topic in its column
    // 6.
    m_rig->window()->action(TitleBarAction::Back)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(day() != nullptr, WaitMs);
    processPostedEvents();
    // found catches the entry missing from the day altogether, which the loop alone would pass.
    bool found = false;
    for (int i = 0; i < day()->objectList().count(); ++i)
        if (const ClassBookEntry *record = day()->objectList()[i]->classBook())
            if (record->m_classBookKey == key) {
                QCOMPARE(day()->rowTexts(i).at(6), topic);
                found = true;
            }
    QVERIFY(found);
}

void TestLessonEntry::cancelSendsNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Storno button") << "button";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("Cancel action") << "action";
}

void TestLessonEntry::cancelSendsNothing() {
    QFETCH(QString, how);
    openEditor();
    if (QTest::currentTestFailed())
        return;
    const int key = lessonContext()->classBookKey();
    // The quoted row and the save count, taken before typing, must both be unchanged at the end.
    const QString before = storedRow(key);
    const int saves = saveCount();
    LessonEntryEditor *editor = this->editor();
    editor->noteEdit()->setFocus();
    typeText(editor->noteEdit(), QStringLiteral("ani tohle"));
    // The topic last: its suggestions are open (all of them, none contains the text).
    editor->topicEdit()->setFocus();
    typeText(editor->topicEdit(), QStringLiteral("Nikdy neuloženo"));
    QVERIFY(editor->topicListBox()->isVisible());
    // Asked about the typed values, the teacher throws them away.
    m_rig->notifier.answers = {true};
    // Each way must ask the discard question exactly once; the single queued true answer lets the
    // leave go on.
    if (how == QLatin1String("button")) {
        QTest::mouseClick(editor->cancelButton(), Qt::LeftButton);
    } else if (how == QLatin1String("escape")) {
        // The first Escape closes the suggestions.
        this->key(Qt::Key_Escape);
        QVERIFY(!editor->topicListBox()->isVisible());
        processPostedEvents();
        QCOMPARE(this->editor(), editor);
        // The second Escape, with the list closed, is the one that leaves the editor.
        this->key(Qt::Key_Escape);
    } else {
        m_rig->window()->action(TitleBarAction::Cancel)->trigger();
    }
    QTRY_VERIFY_WITH_TIMEOUT(lesson() != nullptr, WaitMs);
    processPostedEvents();
    // One question in all, so closing the offers did not ask and the leave asked only once.
    QCOMPARE(m_rig->notifier.questions().size(), 1);
    QCOMPARE(storedRow(key), before);
    QCOMPARE(saveCount(), saves);
    // Back on the lesson, the Téma row is selected again, as after a save.
    QCOMPARE(lesson()->entryList()[lesson()->entryListBox()->itemIndex()]->m_type,
             EntryRowKind::tzdTema);
}

void TestLessonEntry::refusedSaveKeepsTheEditorOpen() {
    openEditor();
    if (QTest::currentTestFailed())
        return;
    const int key = lessonContext()->classBookKey();
    const QString before = storedRow(key);
    // The school locked the entry: the server leaves it as it is and says so.
    exec(QStringLiteral("CREATE TRIGGER zamceno BEFORE UPDATE ON tridni_kniha WHEN old.pk = %1 "
                        "BEGIN SELECT RAISE(IGNORE); END")
             .arg(key));
    // The trigger above uses RAISE(IGNORE), which makes SQLite skip the update of that one row
    // without an error, so the save reaches the server but stores nothing.
    LessonEntryEditor *editor = this->editor();
    editor->topicEdit()->selectAll();
    typeText(editor->topicEdit(), QStringLiteral("Zamčené téma"));
    const int saves = saveCount();
    this->key(Qt::Key_Return);
    // The count rising by one shows the request was sent; the refusal then shows as one notifier
    // message.
    QTRY_COMPARE_WITH_TIMEOUT(saveCount(), saves + 1, WaitMs);
    QTRY_COMPARE(m_rig->notifier.messages().size(), 1);
    processPostedEvents();
    // The message carries the error: prefix; the editor stays with the typed topic and the store
    // still holds the old row.
    QCOMPARE(m_rig->notifier.messages().first(),
             QStringLiteral("error:Zápis hodiny nebyl uložen.\r\n"
                            "Server změnu nepřijal, zadané údaje zůstávají."));
    QCOMPARE(this->editor(), editor);
    QCOMPARE(editor->topicEdit()->text(), QStringLiteral("Zamčené téma"));
    QCOMPARE(storedRow(key), before);

    // Unlocked, the same OK saves and goes back.
    exec(QStringLiteral("DROP TRIGGER zamceno"));
    // With the trigger gone this save updates the row; cleanup's DROP IF EXISTS then finds nothing
    // to drop.
    QTest::mouseClick(editor->okButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(lesson() != nullptr, WaitMs);
    QCOMPARE(query(QStringLiteral("SELECT tema FROM tridni_kniha WHERE pk = ?"), {key})[0][0],
             QVariant(QStringLiteral("Zamčené téma")));
}

void TestLessonEntry::longStoredTopicSurvivesASave() {
    m_rig->startToDashboard(m_server.port());
    QString topic;
    // Appends numbered phrases until there are at least 120 characters, then keeps 119 and adds ž,
    // so the topic is exactly 120 characters and ends in a non-ASCII letter.
    for (int i = 0; topic.size() < 120; ++i)
        topic += QStringLiteral("Přímá úměrnost %1, ").arg(i);
    topic = topic.left(119) + QStringLiteral("ž");
    QCOMPARE(topic.size(), 120);
    const int key =
        query(QStringLiteral("SELECT t.pk FROM tridni_kniha t JOIN vyuc_hodina h ON h.pk = "
                             "t.pk_hodina JOIN uzivatel z ON z.pk_ucitel = t.pk_ucitel WHERE "
                             "t.datum = ? AND z.znacka = ? ORDER BY h.zacatek_hod, h.zacatek_min, "
                             "t.pk LIMIT 1"),
              {SchoolDay.toString(Qt::ISODate), DemoUser})[0][0]
            .toInt();
    // Written straight into the store, bypassing the editor.
    exec(QStringLiteral("UPDATE tridni_kniha SET tema = ? WHERE pk = ?"), {topic, key});
    // A new client, which reads the entry as it is now.
    m_rig.reset();
    m_rig = std::make_unique<ClientRig>(QDateTime(SchoolDay, QTime(10, 0)));
    openEditor();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(lessonContext()->classBookKey(), key);
    LessonEntryEditor *editor = this->editor();
    QCOMPARE(editor->topicEdit()->text(), topic);
    // Typing does not lengthen it.
    editor->topicEdit()->end(false);
    typeText(editor->topicEdit(), QStringLiteral("xyz"));
    // At 120 characters the topic edit takes no more input.
    QCOMPARE(editor->topicEdit()->text(), topic);
    this->key(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(lesson() != nullptr, WaitMs);
    // The save sends all 120 characters back unchanged, the final ž included.
    QCOMPARE(query(QStringLiteral("SELECT tema FROM tridni_kniha WHERE pk = ?"), {key})[0][0],
             QVariant(topic));
    // Clears the topic for the later tests on the shared server.
    exec(QStringLiteral("UPDATE tridni_kniha SET tema = NULL WHERE pk = ?"), {key});
}

// --- History --------------------------------------------------------------------------------

void TestLessonEntry::historyListsTheSubjectsLessons() {
    openLesson(isGroupLesson);
    if (QTest::currentTestFailed())
        return;
    const LessonRecordContext *lesson = lessonContext();
    // The grading group key, not the plain group, because the expected query joins klas_skupina by
    // its pk.
    const int pkKlasSkupina = lesson->gradingGroupKey();
    QVERIFY(pkKlasSkupina != 0);
    const int pkPredmet = lesson->subjectKey();
    // Today's lesson, the latest, not written yet.
    exec(QStringLiteral("UPDATE tridni_kniha SET tema = NULL WHERE pk = ?"),
         {lesson->classBookKey()});
    // Ctrl+H opens the subject's history from the lesson.
    key(Qt::Key_H, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(history() != nullptr, WaitMs);
    processPostedEvents();
    SubjectHistory *history = this->history();
    QCOMPARE(m_rig->window()->titleLabel()->text(), QStringLiteral("Historie předmětu"));
    // Unlike the editor, the history offers Back.
    QVERIFY(m_rig->window()->action(TitleBarAction::Back)->isEnabled());

    // The server's lessons of the subject for the group, latest first.
    const QList<QVariantList> expected =
        query(QStringLiteral("SELECT t.pk, coalesce(t.tema, ''), t.poradi FROM tridni_kniha t "
                             "JOIN vyuc_hodina h ON h.pk = t.pk_hodina JOIN klas_skupina k ON "
                             "k.pk_skupina = t.pk_skupina WHERE k.pk = ? AND t.pk_predmet = ? AND "
                             "t.datum <= ? ORDER BY t.datum DESC, h.zacatek_hod DESC, "
                             "h.zacatek_min DESC, t.pk DESC"),
              {pkKlasSkupina, pkPredmet, SchoolDay.toString(Qt::ISODate)});
    // More than 5 rows, so the list and the Down step below have rows to work on.
    QVERIFY(expected.size() > 5);
    OwnerDrawnList *list = history->listBox();
    QCOMPARE(list->count(), expected.size());
    // Per row: 0 the subject name, 1 the order as "(n.)" (7 gives "(7.)") or empty when NULL, 3
    // the group abbreviation, 4 the fixed group kind, 5 the date, 6 the teacher's full name, 7 the
    // topic or TopicNotGiven; column 2 is not checked.
    for (int i = 0; i < expected.size(); ++i) {
        const auto *record = list->itemObject<ClassBookLesson>(i);
        QCOMPARE(record->classBookKey(), expected[i][0].toInt());
        const QStringList texts = history->rowTexts(i);
        QCOMPARE(texts.at(0), g_dataModule->codeLists().schoolSubjectName(pkPredmet));
        QCOMPARE(texts.at(1), expected[i][2].isNull()
                                  ? QString()
                                  : QStringLiteral("(%1.)").arg(expected[i][2].toInt()));
        QCOMPARE(texts.at(3), g_dataModule->codeLists().gradingGroupAbbrev(pkKlasSkupina));
        QCOMPARE(texts.at(4), QStringLiteral("klas. skupina"));
        QCOMPARE(texts.at(5), record->dateStr());
        QVERIFY(!texts.at(5).isEmpty());
        QCOMPARE(texts.at(6), g_dataModule->codeLists().teacherFullName(record->teacherKey()));
        const QString topic = expected[i][1].toString();
        QCOMPARE(texts.at(7), topic.isEmpty() ? TopicNotGiven : topic);
    }
    // Row 0 is today's lesson, latest first, whose topic was set to NULL above.
    QCOMPARE(history->rowTexts(0).at(7), TopicNotGiven);
    // The list opens focused, with its first row selected.
    QCOMPARE(list->itemIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), list);
    // A row is the title line plus two subtitle lines plus 17 px.
    QCOMPARE(list->itemRect(0).height(),
             history->titleHeight() + 2 * history->subTitleHeight() + 17);
    key(Qt::Key_Down);
    QCOMPARE(list->itemIndex(), 1);
    QVERIFY(!history->emptyLabel()->isVisible());
    m_rig->screenshot(QStringLiteral("8.7-history"));

    m_rig->window()->action(TitleBarAction::Back)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(this->lesson() != nullptr, WaitMs);
}

void TestLessonEntry::historyOfASubjectWithoutLessons() {
    openLesson();
    if (QTest::currentTestFailed())
        return;
    const LessonRecordContext *lesson = lessonContext();
    const int pkPredmet = lesson->subjectKey();
    const int key = lesson->classBookKey();
    // The lesson's subject loses its class book meanwhile (kept aside and put back after).
    exec(QStringLiteral("CREATE TABLE odlozeno AS SELECT * FROM tridni_kniha WHERE pk_predmet = ? "
                        "AND pk_skupina = (SELECT pk_skupina FROM tridni_kniha WHERE pk = ?)"),
         {pkPredmet, key});
    // odlozeno holds copies of every entry of this subject and group, the open lesson's own
    // included; deleting them leaves the history nothing to list.
    exec(QStringLiteral("DELETE FROM tridni_kniha WHERE pk IN (SELECT pk FROM odlozeno)"));
    this->key(Qt::Key_H, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(history() != nullptr, WaitMs);
    processPostedEvents();
    SubjectHistory *history = this->history();
    // An empty history hides the list and centres the label with integer division: a 400 px wide
    // screen and a 150 px label give x 125.
    QCOMPARE(history->listBox()->count(), 0);
    QVERIFY(!history->listBox()->isVisible());
    QVERIFY(history->emptyLabel()->isVisible());
    QCOMPARE(history->emptyLabel()->text(), QStringLiteral("Žádné záznamy v historii předmětu"));
    QCOMPARE(history->emptyLabel()->x(), (history->width() - history->emptyLabel()->width()) / 2);
    QCOMPARE(history->emptyLabel()->y(), (history->height() - history->emptyLabel()->height()) / 2);
    QVERIFY(m_rig->notifier.messages().isEmpty());
    m_rig->screenshot(QStringLiteral("8.7-history-empty"));
    // The copies go back with their original keys and the side table is dropped, so later tests
    // see the same rows as before.
    exec(QStringLiteral("INSERT INTO tridni_kniha SELECT * FROM odlozeno"));
    exec(QStringLiteral("DROP TABLE odlozeno"));
}

void TestLessonEntry::historyOfTenThousandLessons() {
    openLesson();
    if (QTest::currentTestFailed())
        return;
    const int key = lessonContext()->classBookKey();
    // Ten thousand earlier lessons of the subject, one a day in a period of the group's own.
    exec(QStringLiteral(
             "INSERT INTO tridni_kniha (datum, pk_hodina, pk_skupina, pk_predmet, pk_ucitel, "
             "poradi, tema) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
             "WHERE i < 10000) SELECT date('2000-01-01', '-' || i || ' days'), l.pk_hodina, "
             "l.pk_skupina, l.pk_predmet, l.pk_ucitel, i, 'Starší téma č. ' || i FROM n, "
             "tridni_kniha l WHERE l.pk = ?"),
         {key});
    // The insert above counts i from 1 to 10000 and adds a lesson i days before 2000-01-01 with
    // order i and topic "Starší téma č. i", copying the open lesson's period, group, subject and
    // teacher, so i = 10000 is the oldest; this count adds the demo's own lessons, hence over
    // 10000.
    const int expected =
        query(QStringLiteral("SELECT count(*) FROM tridni_kniha WHERE pk_predmet = (SELECT "
                             "pk_predmet FROM tridni_kniha WHERE pk = ?) AND pk_skupina = (SELECT "
                             "pk_skupina FROM tridni_kniha WHERE pk = ?) AND datum <= ?"),
              {key, key, SchoolDay.toString(Qt::ISODate)})[0][0]
            .toInt();
    QVERIFY(expected > 10000);
    this->key(Qt::Key_H, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(history() != nullptr, WaitMs);
    processPostedEvents();
    OwnerDrawnList *list = history()->listBox();
    QCOMPARE(list->count(), expected);
    // End jumps to the last row, which latest-first order makes lesson 10000.
    this->key(Qt::Key_End);
    QCOMPARE(list->itemIndex(), expected - 1);
    QCOMPARE(history()->rowTexts(expected - 1).at(7), QStringLiteral("Starší téma č. 10000"));
    const QRect last = list->itemRect(expected - 1);
    // The last row lies wholly inside the viewport, so End scrolled it into view.
    QVERIFY(last.top() >= 0 && last.bottom() <= list->viewport()->height());
    // Every inserted date is before 2000-01-01, since i is at least 1, so this removes exactly
    // those rows unless demo data predates them.
    exec(QStringLiteral("DELETE FROM tridni_kniha WHERE datum < '2000-01-01'"));
}

// --- A lesson of a class's day ---------------------------------------------------------------

void TestLessonEntry::classDayLessonIsEditedOnlyByItsTeacher_data() {
    QTest::addColumn<bool>("own");
    QTest::newRow("her own lesson") << true;
    QTest::newRow("another teacher's lesson") << false;
}

void TestLessonEntry::classDayLessonIsEditedOnlyByItsTeacher() {
    QFETCH(bool, own);
    m_rig->startToDashboard(m_server.port());
    // The day of class 1.A, not the teacher's own day, so it holds other teachers' lessons too.
    m_rig->openDay(QStringLiteral("Třídní kniha 1.A"));
    int row = -1;
    // The first row whose teacher is the logged-in staff member when own is true, or is not when
    // false; rows without a class book entry are skipped.
    for (int i = 0; i < day()->objectList().count() && row < 0; ++i)
        if (const ClassBookEntry *record = day()->objectList()[i]->classBook())
            if ((record->m_teacherKey == g_userAccess->staffMemberKey()) == own)
                row = i;
    QVERIFY(row >= 0);
    const int entryKey = day()->objectList()[row]->classBook()->m_classBookKey;
    OwnerDrawnList *list = day()->scrollBox();
    // Scrolled into view first, so the click at the row's centre lands on it.
    list->scrollIntoView(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->itemRect(row).center());
    QTRY_VERIFY_WITH_TIMEOUT(lesson() != nullptr, WaitMs);
    processPostedEvents();

    // Only the lesson's own teacher gets Edit; for anyone else the read-only label shows instead.
    QCOMPARE(m_rig->window()->action(TitleBarAction::Edit)->isEnabled(), own);
    QCOMPARE(lesson()->readOnlyLabel()->isVisible(), !own);
    // The label's text is checked in both rows, so it is set even while hidden.
    QCOMPARE(lesson()->readOnlyLabel()->text(), QStringLiteral("Hodinu vyučuje jiný učitel."));
    if (!own)
        QVERIFY(lesson()->pageControl()->geometry().bottom() < lesson()->readOnlyLabel()->y());
    // Ctrl+Tab goes to the absence page, where MultiChoice follows the same rule, and the next
    // Ctrl+Tab back to the entry page.
    key(Qt::Key_Tab, Qt::ControlModifier);
    QTRY_VERIFY(lesson()->isLessonRecordAbsence());
    QTRY_COMPARE(m_rig->window()->action(TitleBarAction::MultiChoice)->isEnabled(), own);
    key(Qt::Key_Tab, Qt::ControlModifier);
    QTRY_VERIFY(lesson()->isLessonRecordEntry());
    QTRY_COMPARE(m_rig->window()->action(TitleBarAction::Edit)->isEnabled(), own);
    m_rig->screenshot(own ? QStringLiteral("24-own-lesson-of-a-class")
                          : QStringLiteral("24-others-lesson-of-a-class"));

    // As in openEditor, the last Téma row is the target.
    int topic = -1;
    for (int i = 0; i < lesson()->entryList().count(); ++i)
        if (lesson()->entryList()[i]->m_type == EntryRowKind::tzdTema)
            topic = i;
    // The list gets focus so the Down keys move its selection.
    lesson()->entryListBox()->setFocus();
    while (lesson()->entryListBox()->itemIndex() < topic)
        key(Qt::Key_Down);
    // The number of screens made so far tells whether F2 opened anything.
    const int created = m_rig->createdScreens.size();
    key(Qt::Key_F2);
    // For another teacher's lesson F2 creates no screen at all.
    if (!own) {
        processPostedEvents();
        QCOMPARE(m_rig->createdScreens.size(), created);
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(editor() != nullptr, WaitMs);
    processPostedEvents();
    // The editor opened from a class's day is recorded as WM_ENTRY_CLASS.
    QCOMPARE(m_rig->createdScreens.last(), unsigned(WM_ENTRY_CLASS));
    editor()->topicEdit()->setFocus();
    editor()->topicEdit()->selectAll();
    typeText(editor()->topicEdit(), QStringLiteral("Sčítání do dvaceti"));
    key(Qt::Key_Return, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(lesson() != nullptr, WaitMs);
    // quote() wraps text in single quotes, hence the quotes around the topic looked for.
    QTRY_VERIFY_WITH_TIMEOUT(storedRow(entryKey).contains(QStringLiteral("'Sčítání do dvaceti'")),
                             WaitMs);
    QCOMPARE(m_rig->notifier.messages(), QStringList());
}

// Runs each private slot in turn, with init before and cleanup after each test function.
QTEST_MAIN(TestLessonEntry)
#include "TestLessonEntry.moc"
