#include "ProbeScreen.h"
#include "support/ClientRig.h"
#include "support/StoreAccess.h"
#include "support/TarveldProcess.h"
#include "support/Wait.h"

#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/AbsenceQueries.h"
#include "data/AbsenceSheetContext.h"
#include "data/ClassBookItems.h"
#include "data/ClassBookQueries.h"
#include "data/CodeListItems.h"
#include "data/DataModule.h"
#include "data/LessonRecordContext.h"
#include "data/Navigation.h"
#include "data/NavigationContext.h"
#include "data/PupilAbsenceContext.h"
#include "data/UserAccess.h"
#include "screens/Dashboard.h"
#include "screens/DayOverview.h"
#include "screens/LessonRecord.h"
#include "ui/MainWindow.h"
#include "ui/OwnerDrawnList.h"
#include "ui/TitleBar.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

// The class book's day overview and lesson record view in the real window against the demo
// school: the day as the server has it, the keys, opening a lesson and coming back, both pages
// of the lesson, refresh, the key-up guard and the empty state.
class TestClassBook : public QObject {
    Q_OBJECT

private slots:
    // If the server fails to start here, Qt Test skips every test function, because they all
    // connect to it.
    void initTestCase();
    void init();
    void cleanup();
    void dayShowsTheServersLessons_data();
    void dayShowsTheServersLessons();
    void keysMoveOverTheRows_data();
    void keysMoveOverTheRows();
    void pagesWalkToBothEnds();
    void openingALessonAndComingBack_data();
    void openingALessonAndComingBack();
    void refreshKeepsTheSelectedRecord();
    void lessonShowsBothPages();
    void lessonActionsOpenTheirScreens_data();
    void lessonActionsOpenTheirScreens();
    void lessonRefreshKeepsPageAndPupil();
    void enterThatOpenedAScreenDoesNotActOnIt();
    void emptyTimetableShowsTheEmptyText();
    void otherDaysOfTheClassBook();
    void dayFromTheCalendar_data();
    void dayFromTheCalendar();
    void dayButtonsBesideTheDate();

private:
    // Tests poll this for non-null to wait until the day overview is the rig's screen again.
    DayOverview *day() const { return m_rig->screenAs<DayOverview>(); }
    LessonRecord *lesson() const { return m_rig->screenAs<LessonRecord>(); }
    // dynamic_cast gives null whenever the context on top is not a LessonRecordContext, for
    // example while a day overview's context is current.
    LessonRecordContext *lessonContext() const {
        return dynamic_cast<LessonRecordContext *>(g_navigation->current());
    }
    // From the dashboard, the tile whose first line is tile.
    void openDay(const QString &tile);
    // Selects row index of the day with the keys (Home, then Down).
    void selectRow(int index);
    // The first record row of the day for which which holds; -1 for none.
    int findRecord(const std::function<bool(const ClassBookEntry &)> &which) const;
    // Fails at once on -1, which is what findRecord returns when no row matches. It then waits up
    // to WaitMs for the lesson screen.
    void openLesson(int row);
    // Presses Ctrl with key on the day overview; returns when the day day is shown.
    void moveToDay(int key, const QDate &day);
    // Forwards to the rig's pressKey, so every key in these tests goes through one path.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The rows of the day day as the server has them, in its order (by start of the slot,
    // group, key), written as rowKind does; each record's key, slot, topic and group into
    // records.
    QStringList serverDay(unsigned message, const QDate &day, int classKey,
                          QHash<int, QVariantList> *records = nullptr) const;
    // The rows the day overview shows, written as rowKind does.
    QStringList shownDay() const;
    // Rows of sql on the server's store, each as a list of its columns.
    QList<QVariantList> query(const QString &sql, const QVariantList &values = {}) const;

    // Every test connects to this server except emptyTimetableShowsTheEmptyText, which deletes
    // rows and so starts its own.
    TarveldProcess m_server;
    // Held by pointer so that init can create a new rig and cleanup can destroy it around each
    // test.
    std::unique_ptr<ClientRig> m_rig;
    // Keyed by window message. enterThatOpenedAScreenDoesNotActOnIt reads a probe's log of keys
    // from here.
    QMap<unsigned, std::shared_ptr<ProbeSetup>> m_probes;
    // The context each stand-in screen found on top of the stack when it loaded.
    QList<std::shared_ptr<NavigationContext>> m_seen;
};

namespace {

// Upper bound, in milliseconds (60 s), for the QTRY waits on screens that load their data from the
// server.
constexpr int WaitMs = 60000;
// The text a record row shows in column 6 when its tema is empty.
const QString TopicNotWritten = QStringLiteral("Téma dosud nebylo zapsáno");
// The screens the lesson opens, played by stand-ins.
const QList<unsigned> NextScreens{
    WM_ENTRY_TEACHER, WM_HISTORY_TEACHER, WM_PUPIL_ABSENCE_TEACHER, WM_ABSENCE_TEACHER,
    WM_ENTRY_CLASS,   WM_HISTORY_CLASS,   WM_PUPIL_ABSENCE_CLASS,   WM_ABSENCE_CLASS};

// A row of the day as the test compares it: "H 1." for a slot, "R <key>" for a record, "E" for
// "Žádný záznam".
QString rowKind(const DayOverviewRow &row) {
    // Slot headers are checked first and records second. Anything else is the placeholder row of a
    // slot without records.
    if (const LessonSlot *slot = row.lessonSlot())
        return QStringLiteral("H ") + slot->abbrev();
    if (const ClassBookEntry *record = row.classBook())
        return QStringLiteral("R %1").arg(record->m_classBookKey);
    return QStringLiteral("E");
}

} // namespace

// Any failure here leaves all tests unrun, so its error text is passed to QVERIFY2.
void TestClassBook::initTestCase() {
    QString error;
    QVERIFY2(m_server.start(error), qPrintable(error));
}

// The rig is new for each test, and m_seen is emptied so that counts such as m_seen.size() == 1
// refer to this test only.
void TestClassBook::init() {
    m_rig = std::make_unique<ClientRig>();
    m_seen.clear();
    m_probes = registerProbes(*m_rig, NextScreens, [this](Screen *) {
        const NavigationContext *top = g_navigation->current();
        std::shared_ptr<NavigationContext> seen;
        if (dynamic_cast<const AbsenceSheetContext *>(top) != nullptr)
            seen = std::make_shared<AbsenceSheetContext>();
        else if (dynamic_cast<const PupilAbsenceContext *>(top) != nullptr)
            seen = std::make_shared<PupilAbsenceContext>();
        else
            seen = std::make_shared<LessonRecordContext>();
        seen->assign(top);
        m_seen << seen;
    });
}

void TestClassBook::cleanup() {
    m_rig.reset();
}

// Reads the server's database file directly through queryStore, so expected values do not depend
// on what the client loaded.
QList<QVariantList> TestClassBook::query(const QString &sql, const QVariantList &values) const {
    return queryStore(m_server.databasePath(), sql, values);
}

// The query returns, per record, pk, pk_hodina, tema or '' and the group's zkratka or ''. The
// teacher's day filters by the logged-in staff member. Any other message filters by groups that
// hold a pupil of classKey.
QStringList TestClassBook::serverDay(unsigned message, const QDate &day, int classKey,
                                     QHash<int, QVariantList> *givenRecords) const {
    const QString select = QStringLiteral(
        "SELECT t.pk, t.pk_hodina, coalesce(t.tema, ''), coalesce(k.zkratka, '') "
        "FROM tridni_kniha t JOIN vyuc_hodina h ON h.pk = t.pk_hodina "
        "LEFT JOIN klas_skupina k ON k.pk_skupina = t.pk_skupina WHERE t.datum = ? AND ");
    // Within one start time, records sort by group abbreviation and then by key, which is the
    // order the overview must match.
    const QString order = QStringLiteral(" ORDER BY h.zacatek_hod, h.zacatek_min, k.zkratka, t.pk");
    // Only the teacher branch ignores classKey, which is why callers for the teacher's day pass 0.
    const QList<QVariantList> records =
        message == WM_OVERVIEW_TEACHER
            ? query(select + QStringLiteral("t.pk_ucitel = ?") + order,
                    {day.toString(Qt::ISODate), g_userAccess->staffMemberKey()})
            : query(select +
                        QStringLiteral("t.pk_skupina IN (SELECT sz.pk_skupina FROM skupina_zak sz "
                                       "JOIN zak z ON z.pk = sz.pk_zak WHERE z.pk_trida = ?)") +
                        order,
                    {day.toString(Qt::ISODate), classKey});
    QStringList expected;
    // Rows are built slot by slot from the code lists. Example: slots "1." and "2." with record 41
    // in slot 1 only give "H 1.", "R 41", "H 2.", "E". A record whose pk_hodina matches no slot
    // never appears.
    for (const auto &slot : g_dataModule->codeLists().lessonSlotsList()) {
        expected << QStringLiteral("H ") + slot->abbrev();
        int inSlot = 0;
        for (const QVariantList &record : records)
            if (record.at(1).toInt() == slot->lessonKey()) {
                expected << QStringLiteral("R %1").arg(record.at(0).toInt());
                // Records are stored by key, so the caller can look up each shown record's
                // expected topic and group.
                if (givenRecords != nullptr)
                    givenRecords->insert(record.at(0).toInt(), record);
                ++inSlot;
            }
        // A slot with no record gets exactly one "E" row, matching the overview's "Žádný záznam"
        // row.
        if (inSlot == 0)
            expected << QStringLiteral("E");
    }
    return expected;
}

// Requires a day overview on screen; day() is dereferenced without a check.
QStringList TestClassBook::shownDay() const {
    QStringList shown;
    for (const auto &row : this->day()->objectList())
        shown << rowKind(*row);
    return shown;
}

void TestClassBook::key(int key, Qt::KeyboardModifiers modifiers) {
    m_rig->pressKey(key, modifiers);
}

void TestClassBook::openDay(const QString &tile) {
    m_rig->startToDashboard(m_server.port());
    m_rig->openDay(tile);
}

// Home goes to the first selectable row, then Down repeats until the index is reached. The guard
// stops after 100 presses in case Down stops moving. If Down skips past index, for example when
// index is a slot header, the loop ends and the QCOMPARE fails.
void TestClassBook::selectRow(int index) {
    key(Qt::Key_Home);
    for (int guard = 0; this->day()->itemIndex() < index && guard < 100; ++guard)
        key(Qt::Key_Down);
    QCOMPARE(this->day()->itemIndex(), index);
}

// Scans in row order and skips slot headers and "E" rows, whose classBook() is null. The result is
// therefore always a record row or -1.
int TestClassBook::findRecord(const std::function<bool(const ClassBookEntry &)> &which) const {
    for (int i = 0; i < this->day()->objectList().count(); ++i)
        if (const ClassBookEntry *record = this->day()->objectList()[i]->classBook())
            if (which(*record))
                return i;
    return -1;
}

// Return on a selected record opens the lesson. Posted events are processed after it appears, so
// layout and focus are settled before the caller checks the screen.
void TestClassBook::openLesson(int row) {
    QVERIFY(row >= 0);
    selectRow(row);
    key(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(lesson() != nullptr, WaitMs);
    processPostedEvents();
}

// --- The day --------------------------------------------------------------------------------

void TestClassBook::dayShowsTheServersLessons_data() {
    // tile is the first line of the dashboard tile to open; message and title are what that day
    // must carry.
    QTest::addColumn<QString>("tile");
    QTest::addColumn<unsigned>("message");
    QTest::addColumn<QString>("title");
    QTest::newRow("teacher's day")
        << "Dnes vyučuji" << unsigned(WM_OVERVIEW_TEACHER) << "Třídní kniha učitele";
    QTest::newRow("class book") << "Třídní kniha 1.A" << unsigned(WM_OVERVIEW_CLASS)
                                << "Třídní kniha 1.A";
}

// Opens the tile, then checks the context, title and subtitle, the row structure against
// serverDay, each record's texts, and the first selection and header height.
void TestClassBook::dayShowsTheServersLessons() {
    QFETCH(QString, tile);
    QFETCH(unsigned, message);
    QFETCH(QString, title);
    openDay(tile);
    // The overview's context is on top of the navigation stack right after the tile opens.
    const NavigationContext *context = g_navigation->current();
    QCOMPARE(context->message(), quint32(message));
    const QDate day = context->date();
    // A day opened from the dashboard is the demo "now".
    QCOMPARE(day, demoNow().date());
    QCOMPARE(m_rig->window()->titleLabel()->text(), title);
    // The class book's subtitle carries "celá třída, " and the context's day. The teacher's day
    // shows the settings' date alone.
    QCOMPARE(m_rig->window()->subTitleLabel()->text(),
             message == WM_OVERVIEW_CLASS ? QStringLiteral("celá třída, %1").arg(shortDateText(day))
                                          : shortDateText(g_settings->date()));

    // The server's records of the day, in its order.
    QHash<int, QVariantList> byKey;
    // byKey is filled with every record of the day, keyed by pk, for the per-row checks below.
    const QStringList expected = serverDay(message, day, context->classKey(), &byKey);
    // At least two records are needed, so the order within the day is actually compared.
    QVERIFY(byKey.size() >= 2);
    const QStringList shown = shownDay();
    QCOMPARE(shown, expected);
    // At least one empty slot, so the "E" row is covered too.
    QVERIFY(shown.contains(QStringLiteral("E")));

    // Slot times and the record texts.
    QCOMPARE(this->day()->rowTexts(0),
             (QStringList{QStringLiteral("1."), QStringLiteral("8"), QStringLiteral("00"),
                          QStringLiteral("8"), QStringLiteral("45")}));
    // Becomes true once any record belongs to a group, so the group-abbreviation branch is known
    // to have run.
    bool group = false;
    for (int i = 0; i < this->day()->objectList().count(); ++i) {
        const ClassBookEntry *record = this->day()->objectList()[i]->classBook();
        if (record == nullptr)
            continue;
        // Every shown record must be among the server's records, or the lookup gives an empty list
        // and at() fails.
        const QVariantList expectedRecord = byKey.value(record->m_classBookKey);
        const QStringList texts = this->day()->rowTexts(i);
        const QString topic = expectedRecord.at(2).toString();
        const QString skupina = expectedRecord.at(3).toString();
        // Row text columns: 6 is the topic, 4 the group, 0 the subject name, 5 the teacher's full
        // name, and 3 the class.
        QCOMPARE(texts.at(6), topic.isEmpty() ? TopicNotWritten : topic);
        QCOMPARE(texts.at(4), skupina.isEmpty() ? QStringLiteral("celá třída") : skupina);
        QCOMPARE(texts.at(0), g_dataModule->codeLists().schoolSubjectName(record->m_subjectKey));
        QCOMPARE(texts.at(5), g_dataModule->codeLists().teacherFullName(record->m_teacherKey));
        // In the class book every row is class 1.A. The teacher's day only checks that the class
        // is filled.
        if (message == WM_OVERVIEW_CLASS)
            QCOMPARE(texts.at(3), QStringLiteral("1.A"));
        else
            QVERIFY(!texts.at(3).isEmpty());
        group = group || !skupina.isEmpty();
    }
    // At least one group lesson among the day's records.
    QVERIFY(group);
    // The first record row is selected, and the rows' heights are the measured ones.
    QCOMPARE(this->day()->itemIndex(), 1);
    // Row 0 is a slot header and must be exactly the measured header height.
    QCOMPARE(this->day()->scrollBox()->itemRect(0).height(), this->day()->headerHeight());
    // Each day kind gets its own screenshot name.
    m_rig->screenshot(message == WM_OVERVIEW_TEACHER ? QStringLiteral("8.1-teacher-day")
                                                     : QStringLiteral("8.1-class-day"));
}

// Rows without a modifier move the selection. Rows with Shift, Ctrl or Alt expect the selection to
// stay where it is.
void TestClassBook::keysMoveOverTheRows_data() {
    // from: the row selected first, "first" (Home) or "last" (End).
    // to: "same", "next" or "previous" enabled row, "first" or "last" enabled row.
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("to");
    QTest::newRow("Down") << "first" << int(Qt::Key_Down) << 0 << "next";
    QTest::newRow("Right") << "first" << int(Qt::Key_Right) << 0 << "next";
    QTest::newRow("Up") << "last" << int(Qt::Key_Up) << 0 << "previous";
    QTest::newRow("Left") << "last" << int(Qt::Key_Left) << 0 << "previous";
    QTest::newRow("Up at the top") << "first" << int(Qt::Key_Up) << 0 << "same";
    QTest::newRow("Left at the top") << "first" << int(Qt::Key_Left) << 0 << "same";
    QTest::newRow("Down at the bottom") << "last" << int(Qt::Key_Down) << 0 << "same";
    QTest::newRow("Right at the bottom") << "last" << int(Qt::Key_Right) << 0 << "same";
    QTest::newRow("Home") << "last" << int(Qt::Key_Home) << 0 << "first";
    QTest::newRow("End") << "first" << int(Qt::Key_End) << 0 << "last";
    QTest::newRow("Shift+Down") << "first" << int(Qt::Key_Down) << int(Qt::ShiftModifier) << "same";
    QTest::newRow("Ctrl+End") << "first" << int(Qt::Key_End) << int(Qt::ControlModifier) << "same";
    QTest::newRow("Alt+Home") << "last" << int(Qt::Key_Home) << int(Qt::AltModifier) << "same";
}

// Each row starts at the first or last enabled row, presses one key, and checks the new selection,
// that it is in view, and that Enter opens nothing where it should not.
void TestClassBook::keysMoveOverTheRows() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, to);
    openDay(QStringLiteral("Dnes vyučuji"));
    const auto &rows = this->day()->objectList();
    // Walks from start by step and returns the first enabled index, or -1 when it runs off either
    // end. Example: if row 0 is a disabled slot header and row 1 a record, enabled(0, 1) gives 1.
    const auto enabled = [&](int start, int step) {
        for (int i = start; i >= 0 && i < rows.count(); i += step)
            if (rows[i]->isEnabled())
                return i;
        return -1;
    };
    // first and last are the ends that Home and End must reach. Slot headers are skipped because
    // they are not enabled.
    const int first = enabled(0, 1);
    const int last = enabled(rows.count() - 1, -1);
    this->key(from == QLatin1String("first") ? Qt::Key_Home : Qt::Key_End);
    const int start = from == QLatin1String("first") ? first : last;
    QCOMPARE(this->day()->itemIndex(), start);

    // modifiers is stored as an int in the data and cast back to flags here.
    this->key(key, Qt::KeyboardModifiers(modifiers));
    // For "same", expected stays at start.
    int expected = start;
    if (to == QLatin1String("next"))
        expected = enabled(start + 1, 1);
    else if (to == QLatin1String("previous"))
        expected = enabled(start - 1, -1);
    else if (to == QLatin1String("first"))
        expected = first;
    else if (to == QLatin1String("last"))
        expected = last;
    QCOMPARE(this->day()->itemIndex(), expected);
    // The selection never rests on a slot header, whichever key was pressed.
    QVERIFY(!rows[expected]->isLessonSlot());
    // Moving up to a row below a slot header shows the header too.
    const OwnerDrawnList *list = this->day()->scrollBox();
    // If Up or Home, without modifiers, lands just below a header, that header must be scrolled
    // into view as well. Otherwise only the selected row must be.
    const int shown = expected > 0 && rows[expected - 1]->isLessonSlot() &&
                              (key == Qt::Key_Up || key == Qt::Key_Home) && modifiers == 0
                          ? expected - 1
                          : expected;
    // The top of the row that must show is not above the viewport, and the bottom of the selected
    // row is not below it.
    QVERIFY(list->itemRect(shown).top() >= 0);
    QVERIFY(list->itemRect(expected).bottom() <= list->viewport()->height());
    // Enter on "Žádný záznam" or with a modifier opens nothing.
    const int created = m_rig->createdScreens.size();
    // Enter is only tried on "E" rows or with a modifier, where it must create no screen. A plain
    // Enter on a record would open the lesson.
    if (rows[expected]->classBook() == nullptr || modifiers != 0) {
        this->key(Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
        processPostedEvents();
        QCOMPARE(m_rig->createdScreens.size(), created);
    }
}

// The window is made small so the class book needs several pages.
void TestClassBook::pagesWalkToBothEnds() {
    openDay(QStringLiteral("Třídní kniha 1.A"));
    m_rig->window()->resize(620, 480);
    processPostedEvents();
    const auto &rows = this->day()->objectList();
    // A page never moves further than the screen is high, and repeated pages reach the end.
    int previous = this->day()->itemIndex();
    // Bounded by the row count, because each PageDown either moves forward or ends the loop.
    for (int guard = 0; guard < rows.count(); ++guard) {
        key(Qt::Key_PageDown);
        const int now = this->day()->itemIndex();
        QVERIFY(now >= previous);
        // One page moves the selected row's top by no more than the screen's height plus its
        // overview height.
        QVERIFY(this->day()->scrollBox()->itemRect(now).top() -
                    this->day()->scrollBox()->itemRect(previous).top() <=
                this->day()->height() + this->day()->overviewHeight());
        // PageDown no longer moving means the last row has been reached.
        if (now == previous)
            break;
        previous = now;
    }
    // The day ends with a record or "E" row, never a header, so End-of-paging can select it.
    QVERIFY(!rows[rows.count() - 1]->isLessonSlot());
    QCOMPARE(this->day()->itemIndex(), rows.count() - 1);
    // Row 1 is the first record under the first slot header.
    for (int guard = 0; guard < rows.count() && this->day()->itemIndex() != 1; ++guard)
        key(Qt::Key_PageUp);
    QCOMPARE(this->day()->itemIndex(), 1);
    // The first record's slot header is in view at the top.
    QCOMPARE(this->day()->scrollBox()->verticalScrollBar()->value(), 0);
}

// --- Opening a lesson -----------------------------------------------------------------------

void TestClassBook::openingALessonAndComingBack_data() {
    // how picks the input: 0 clicks, 1 presses Enter, 2 presses Space. message is the lesson
    // screen that tile's rows open.
    QTest::addColumn<QString>("tile");
    QTest::addColumn<int>("how");
    QTest::addColumn<unsigned>("message");
    // how: 0 mouse click, 1 Enter, 2 Space
    QTest::newRow("teacher's day, click") << "Dnes vyučuji" << 0 << unsigned(WM_RECORD_TEACHER);
    QTest::newRow("teacher's day, Enter") << "Dnes vyučuji" << 1 << unsigned(WM_RECORD_TEACHER);
    QTest::newRow("class book, Space") << "Třídní kniha 1.A" << 2 << unsigned(WM_RECORD_CLASS);
    QTest::newRow("class book, click") << "Třídní kniha 1.A" << 0 << unsigned(WM_RECORD_CLASS);
}

// Opens a record from the day, checks the lesson's context and title, then goes Back and checks
// that the same row is selected and visible.
void TestClassBook::openingALessonAndComingBack() {
    QFETCH(QString, tile);
    QFETCH(int, how);
    QFETCH(unsigned, message);
    openDay(tile);
    const quint32 dayMessage = g_navigation->current()->message();
    const QDate day = g_navigation->current()->date();
    // The last record of the day, a group's lesson where there is one.
    int row = -1;
    // Ends on the last record row of the day.
    for (int i = 0; i < this->day()->objectList().count(); ++i)
        if (this->day()->objectList()[i]->classBook() != nullptr)
            row = i;
    // Only the click rows switch to a group lesson, so the group title is checked at least once
    // when the day has one.
    const int groupRow = findRecord([](const auto &rec) { return rec.m_gradingGroupKey != 0; });
    if (how == 0 && groupRow >= 0)
        row = groupRow;
    // Copied before opening, because once the lesson is shown day() no longer gives the overview
    // whose rows hold the record.
    const auto copy = this->day()->objectList()[row]->classBook()->duplicate();
    const ClassBookEntry &record = *copy;

    // The row is scrolled into view first, so the centre of its rectangle lies inside the viewport
    // when clicked.
    if (how == 0) {
        OwnerDrawnList *list = this->day()->scrollBox();
        list->scrollIntoView(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->itemRect(row).center());
    } else {
        selectRow(row);
        key(how == 1 ? Qt::Key_Return : Qt::Key_Space);
    }
    // Opening goes through the server, so the wait uses the long timeout.
    QTRY_VERIFY_WITH_TIMEOUT(lesson() != nullptr, WaitMs);
    processPostedEvents();
    const LessonRecordContext *lesson = lessonContext();
    QVERIFY(lesson != nullptr);
    QCOMPARE(lesson->message(), quint32(message));
    QCOMPARE(lesson->classBookKey(), record.m_classBookKey);
    QCOMPARE(lesson->lessonKey(), record.m_lessonKey);
    QCOMPARE(lesson->subjectKey(), record.m_subjectKey);
    QCOMPARE(lesson->gradingGroupKey(), record.m_gradingGroupKey);
    QCOMPARE(lesson->subjectName(),
             g_dataModule->codeLists().schoolSubjectName(record.m_subjectKey));
    QCOMPARE(lesson->date(), day);
    if (record.m_gradingGroupKey != 0) {
        // From the class book, a group's lesson carries class key 0. The title then names the
        // group by its abbreviation.
        QCOMPARE(lesson->classKey(), message == WM_RECORD_CLASS ? 0 : lesson->classKey());
        QCOMPARE(m_rig->window()->titleLabel()->text(),
                 QStringLiteral("Třídní kniha ") + record.m_gradingGroupAbbrev);
    }
    // The lesson must have loaded its entry rows.
    QVERIFY(!this->lesson()->entryList().isEmpty());

    // Back pops the lesson and rebuilds the day overview.
    m_rig->window()->action(TitleBarAction::Back)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(this->day() != nullptr, WaitMs);
    processPostedEvents();
    QCOMPARE(g_navigation->current()->message(), dayMessage);
    // The row that was opened is selected again after coming back.
    QCOMPARE(this->day()->itemIndex(), row);
    // The selected row lies fully within the viewport.
    const QRect shown = this->day()->scrollBox()->itemRect(row);
    QVERIFY(shown.top() >= 0 && shown.bottom() <= this->day()->scrollBox()->viewport()->height());
}

// Selects the last record, refreshes with F5, and expects exactly one newly created screen, a
// teacher's overview, with the same row selected.
void TestClassBook::refreshKeepsTheSelectedRecord() {
    openDay(QStringLiteral("Dnes vyučuji"));
    int row = -1;
    for (int i = 0; i < this->day()->objectList().count(); ++i)
        if (this->day()->objectList()[i]->classBook() != nullptr)
            row = i;
    selectRow(row);
    const int created = m_rig->createdScreens.size();
    key(Qt::Key_F5);
    // Waiting on the count of created screens distinguishes the refreshed overview from the one
    // already shown.
    QTRY_COMPARE_WITH_TIMEOUT(m_rig->createdScreens.size(), created + 1, WaitMs);
    QTRY_VERIFY(this->day() != nullptr);
    processPostedEvents();
    QCOMPARE(m_rig->createdScreens.last(), unsigned(WM_OVERVIEW_TEACHER));
    QCOMPARE(this->day()->itemIndex(), row);
}

// Checks the first page of a whole-class lesson against the server's record, then the absence page
// against the server's pupils, including the title bar's actions on each page.
void TestClassBook::lessonShowsBothPages() {
    openDay(QStringLiteral("Dnes vyučuji"));
    const QDate day = g_navigation->current()->date();
    // A lesson of the whole class: no group row.
    openLesson(findRecord([](const auto &rec) { return rec.m_gradingGroupKey == 0; }));
    LessonRecord *lesson = this->lesson();
    const LessonRecordContext *context = lessonContext();
    // Columns: 0 subject name, 1 tema, 2 poznamka, 3 zapisnik, 4 teacher key.
    const QList<QVariantList> entry = query(
        QStringLiteral("SELECT p.nazev, coalesce(t.tema, ''), coalesce(t.poznamka, ''), "
                       "coalesce(t.zapisnik, ''), t.pk_ucitel FROM tridni_kniha t JOIN predmet p "
                       "ON p.pk = t.pk_predmet WHERE t.pk = ?"),
        {context->classBookKey()});
    // The key must match exactly one record.
    QCOMPARE(entry.size(), 1);
    QStringList titles;
    QStringList data;
    // Titles and data are collected row by row, so their indices line up with the expected titles
    // below.
    for (const auto &row : lesson->entryList()) {
        titles << row->title();
        data << row->m_data;
    }
    // The expected data: 0 is the subject, 2 the class, 3 the topic, 5 the teacher, 6 poznamka and
    // 7 zapisnik. Rows 1 and 4 are not compared.
    QCOMPARE(titles, (QStringList{"Předmět", "Pořadí hodiny v předmětu", "Třída", "Téma", "Výuka",
                                  "Učitel", "Poznámka", "Doplňující informace"}));
    QCOMPARE(data.at(0), entry.first().at(0).toString());
    QCOMPARE(data.at(2), context->classAbbrev());
    QVERIFY(!data.at(2).isEmpty());
    QCOMPARE(data.at(3), entry.first().at(1).toString());
    QCOMPARE(data.at(5), g_dataModule->codeLists().teacherFullName(entry.first().at(4).toInt()));
    QCOMPARE(data.at(6), entry.first().at(2).toString());
    QCOMPARE(data.at(7), entry.first().at(3).toString());
    // The first row is selected and the entry list holds the focus.
    QCOMPARE(lesson->entryListBox()->itemIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), lesson->entryListBox());
    // The additional information's row is three text lines high.
    const int last = lesson->entryListBox()->count() - 1;
    // The last row is two data lines taller than the first. For example, with a 20 px data line
    // the difference is 40.
    QCOMPARE(lesson->entryListBox()->itemRect(last).height() -
                 lesson->entryListBox()->itemRect(0).height(),
             2 * lesson->entryRowPainter().entryDataHeight());
    // On the first page Edit and History are enabled and MultiChoice is not.
    QVERIFY(m_rig->window()->action(TitleBarAction::Edit)->isEnabled());
    QVERIFY(m_rig->window()->action(TitleBarAction::History)->isEnabled());
    QVERIFY(!m_rig->window()->action(TitleBarAction::MultiChoice)->isEnabled());
    m_rig->screenshot(QStringLiteral("8.2-zapis"));

    // The pupils in the server's order with their absence today; some absent, most not.
    const QList<QVariantList> pupils = query(
        QStringLiteral("SELECT z.pk, coalesce(d.nazev, '') FROM tridni_kniha t "
                       "JOIN skupina_zak sz ON sz.pk_skupina = t.pk_skupina "
                       "JOIN zak z ON z.pk = sz.pk_zak JOIN trida tr ON tr.pk = z.pk_trida "
                       "LEFT JOIN absence a ON a.pk_zak = z.pk AND a.datum = t.datum AND "
                       "a.pk_hodina = t.pk_hodina LEFT JOIN druh_absence d ON d.pk = a.pk_druh "
                       "WHERE t.pk = ? ORDER BY tr.zkratka, z.katalogove_cislo, z.pk"),
        {context->classBookKey()});
    // One pupil per list item, in the query's order.
    QCOMPARE(lesson->absenceListBox()->count(), pupils.size());
    int absent = 0;
    for (int i = 0; i < pupils.size(); ++i) {
        // m_name holds the absence kind's name, empty when the pupil is present. The list shows
        // the pupil's full name.
        const auto *pupil = lesson->absenceListBox()->itemObject<PupilAbsence>(i);
        QCOMPARE(pupil->m_pupilKey, pupils.at(i).at(0).toInt());
        QCOMPARE(pupil->m_name, pupils.at(i).at(1).toString());
        QCOMPARE(lesson->absenceListBox()->itemText(i), pupil->m_fullName);
        absent += pupil->m_name.isEmpty() ? 0 : 1;
    }
    // The demo data must have some absent and some present pupils for this lesson.
    QVERIFY(absent > 0 && absent < pupils.size());
    QCOMPARE(day, context->date());

    // The title bar follows the page.
    key(Qt::Key_Tab, Qt::ControlModifier);
    // Ctrl+Tab moves to the absence page. The actions then flip: MultiChoice is on, and Edit and
    // History are off.
    QTRY_VERIFY(lesson->isLessonRecordAbsence());
    QTRY_VERIFY(m_rig->window()->action(TitleBarAction::MultiChoice)->isEnabled());
    QVERIFY(!m_rig->window()->action(TitleBarAction::Edit)->isEnabled());
    QVERIFY(!m_rig->window()->action(TitleBarAction::History)->isEnabled());
    QCOMPARE(QApplication::focusWidget(), lesson->absenceListBox());
    QCOMPARE(lesson->absenceListBox()->itemIndex(), 0);
    // A pupil row is as high as its title and subtitle lines plus 14 px.
    QCOMPARE(lesson->absenceListBox()->itemRect(0).height(),
             lesson->absenceTitleHeight() + lesson->absenceSubTitleHeight() + 14);
    m_rig->screenshot(QStringLiteral("8.2-absence"));
}

// typAktivni is the activeKind expected after coming back: 8 for the rows on the first page and 9
// for the rows on the absence page.
void TestClassBook::lessonActionsOpenTheirScreens_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("absencePage");
    QTest::addColumn<unsigned>("message");
    QTest::addColumn<int>("typAktivni");
    QTest::newRow("F2 edits the topic")
        << int(Qt::Key_F2) << 0 << false << unsigned(WM_ENTRY_TEACHER) << 8;
    QTest::newRow("Ctrl+H opens the history")
        << int(Qt::Key_H) << int(Qt::ControlModifier) << false << unsigned(WM_HISTORY_TEACHER) << 8;
    QTest::newRow("Ctrl+M opens the absence sheet")
        << int(Qt::Key_M) << int(Qt::ControlModifier) << true << unsigned(WM_ABSENCE_TEACHER) << 9;
    QTest::newRow("Enter opens a pupil's absence")
        << int(Qt::Key_Return) << 0 << true << unsigned(WM_PUPIL_ABSENCE_TEACHER) << 9;
    QTest::newRow("Delete opens a pupil's absence")
        << int(Qt::Key_Delete) << 0 << true << unsigned(WM_PUPIL_ABSENCE_TEACHER) << 9;
}

void TestClassBook::lessonActionsOpenTheirScreens() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, absencePage);
    QFETCH(unsigned, message);
    QFETCH(int, typAktivni);
    openDay(QStringLiteral("Dnes vyučuji"));
    // A group lesson, so row 3 is the group row checked next.
    openLesson(findRecord([](const auto &rec) { return rec.m_gradingGroupKey != 0; }));
    QCOMPARE(lesson()->entryList()[3]->m_type, EntryRowKind::tzdKlasSkupina);
    const int pkTridniKniha = lessonContext()->classBookKey();
    if (absencePage)
        this->key(Qt::Key_Tab, Qt::ControlModifier);
    QTRY_COMPARE(lesson()->isLessonRecordAbsence(), absencePage);
    QTRY_COMPARE(m_rig->window()->action(TitleBarAction::MultiChoice)->isEnabled(), absencePage);
    // The fifth row ("Téma") or the third pupil.
    for (int i = 0; i < (absencePage ? 2 : 4); ++i)
        this->key(Qt::Key_Down);
    // The third pupil's key on the absence page. It stays 0 on the first page, where no pupil is
    // chosen.
    int chosen = 0;
    if (absencePage)
        chosen = lesson()->absenceListBox()->itemObject<PupilAbsence>(2)->m_pupilKey;
    else
        QCOMPARE(lesson()->entryList()[4]->m_type, EntryRowKind::tzdTema);

    // The key is pressed on the selected row of the shown page.
    this->key(key, Qt::KeyboardModifiers(modifiers));
    QTRY_COMPARE_WITH_TIMEOUT(m_rig->createdScreens.last(), message, WaitMs);
    processPostedEvents();
    QCOMPARE(m_seen.size(), 1);
    const NavigationContext &seen = *m_seen.first();
    QCOMPARE(seen.message(), quint32(message));
    // Every next screen receives the lesson's class book key.
    QCOMPARE(static_cast<const LessonRecordContext &>(seen).classBookKey(), pkTridniKniha);
    // A pupil's absence screen receives the pupil chosen in the list.
    if (const auto *pupil = dynamic_cast<const PupilAbsenceContext *>(&seen))
        QCOMPARE(pupil->recZA()->m_pupilKey, chosen);
    // The absence sheet receives more than two pupils, one overview, and the chosen pupil as its
    // active key.
    if (const auto *sheet = dynamic_cast<const AbsenceSheetContext *>(&seen)) {
        QVERIFY(sheet->recAZ()->pupilsAbsenceList().count() > 2);
        QCOMPARE(sheet->recPD()->overviewList().count(), 1);
        QCOMPARE(sheet->activeKey1(), chosen);
    }

    // Back (the editors' Storno): the same page with the same row.
    postWindowMessage(m_rig->window(), WM_ACTION_BACK);
    // WM_ACTION_BACK returns to the lesson, which is rebuilt from its context.
    QTRY_VERIFY_WITH_TIMEOUT(lesson() != nullptr, WaitMs);
    processPostedEvents();
    // The page and the selected row are restored from the context: entry row 4 or pupil 2.
    QCOMPARE(lessonContext()->activeKind(), typAktivni);
    QCOMPARE(lesson()->isLessonRecordAbsence(), absencePage);
    if (absencePage)
        QCOMPARE(lesson()->absenceListBox()->itemIndex(), 2);
    else
        QCOMPARE(lesson()->entryListBox()->itemIndex(), 4);
}

// A class book lesson: Edit is off and History on; the absence page turns History off and keeps
// MultiChoice off. F5 must then keep the page, the last pupil and the focus.
void TestClassBook::lessonRefreshKeepsPageAndPupil() {
    openDay(QStringLiteral("Třídní kniha 1.A"));
    openLesson(findRecord([](const auto &) { return true; }));
    QVERIFY(!m_rig->window()->action(TitleBarAction::Edit)->isEnabled());
    QVERIFY(m_rig->window()->action(TitleBarAction::History)->isEnabled());
    key(Qt::Key_Tab, Qt::ControlModifier);
    QTRY_VERIFY(lesson()->isLessonRecordAbsence());
    QTRY_VERIFY(!m_rig->window()->action(TitleBarAction::History)->isEnabled());
    QVERIFY(!m_rig->window()->action(TitleBarAction::MultiChoice)->isEnabled());
    // End selects the last pupil, whose index is checked after the refresh.
    key(Qt::Key_End);
    const int last = lesson()->absenceListBox()->count() - 1;
    QCOMPARE(lesson()->absenceListBox()->itemIndex(), last);
    const int created = m_rig->createdScreens.size();
    // F5 counts as one created screen, like the day's refresh.
    key(Qt::Key_F5);
    QTRY_COMPARE_WITH_TIMEOUT(m_rig->createdScreens.size(), created + 1, WaitMs);
    QTRY_VERIFY(lesson() != nullptr);
    processPostedEvents();
    // Page, row and focus all survive the rebuild.
    QVERIFY(lesson()->isLessonRecordAbsence());
    QCOMPARE(lesson()->absenceListBox()->itemIndex(), last);
    QCOMPARE(QApplication::focusWidget(), lesson()->absenceListBox());
}

// The Enter that confirms a pupil's absence goes down on the editor and comes up on the lesson
// record shown after it: that release must not open the editor again.
void TestClassBook::enterThatOpenedAScreenDoesNotActOnIt() {
    // Opens a whole-class lesson on its absence page and opens the second pupil's absence with
    // Enter.
    openDay(QStringLiteral("Dnes vyučuji"));
    openLesson(findRecord([](const auto &rec) { return rec.m_gradingGroupKey == 0; }));
    key(Qt::Key_Tab, Qt::ControlModifier);
    QTRY_VERIFY(lesson()->isLessonRecordAbsence());
    key(Qt::Key_Down);
    // The second pupil, index 1, is the one selected again after coming back.
    key(Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(m_rig->createdScreens.last(), unsigned(WM_PUPIL_ABSENCE_TEACHER),
                              WaitMs);
    processPostedEvents();
    const int created = m_rig->createdScreens.size();

    // In the editor the key goes down and confirms; the window goes back meanwhile.
    QTest::keyPress(m_rig->window(), Qt::Key_Return);
    QCOMPARE(m_probes[WM_PUPIL_ABSENCE_TEACHER]->log.last(),
             QStringLiteral("key %1").arg(int(Qt::Key_Return)));
    m_rig->window()->action(TitleBarAction::Cancel)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(lesson() != nullptr, WaitMs);
    processPostedEvents();
    QVERIFY(lesson()->isLessonRecordAbsence());
    // Back on the same pupil, with the list focused, so the release below reaches the list itself.
    QCOMPARE(lesson()->absenceListBox()->itemIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), lesson()->absenceListBox());
    // A release with no press seen by this list.
    QTest::keyRelease(lesson()->absenceListBox(), Qt::Key_Return);
    processPostedEvents();
    // The only new screen is the lesson itself. The release opened no pupil's absence.
    QCOMPARE(m_rig->createdScreens.size(), created + 1);
    QCOMPARE(m_rig->createdScreens.last(), unsigned(WM_RECORD_TEACHER));

    // A whole press in the list still opens it.
    key(Qt::Key_Return);
    // A full press and release in the list still opens the pupil's absence.
    QTRY_COMPARE_WITH_TIMEOUT(m_rig->createdScreens.last(), unsigned(WM_PUPIL_ABSENCE_TEACHER),
                              WaitMs);
}

// Uses its own server, stopped so its store can be changed and then restarted on the same port
// with no vyuc_hodina rows.
void TestClassBook::emptyTimetableShowsTheEmptyText() {
    TarveldProcess server;
    QString error;
    QVERIFY2(server.start(error), qPrintable(error));
    const quint16 port = server.port();
    server.stop();
    QVERIFY2(changeStore(server.databasePath(), {QStringLiteral("DELETE FROM vyuc_hodina")}, error),
             qPrintable(error));
    QVERIFY2(server.start(error, {}, port), qPrintable(error));

    // Both steps use the rig directly, because openDay would use the shared server's port.
    m_rig->startToDashboard(port);
    m_rig->openDay(QStringLiteral("Dnes vyučuji"));
    // With no slots there are no rows, not even headers or "E" rows.
    QVERIFY(this->day()->objectList().isEmpty());
    // The list is hidden and only the empty label shows, with the exact text.
    QVERIFY(!this->day()->scrollBox()->isVisible());
    QVERIFY(this->day()->emptyLabel()->isVisible());
    QCOMPARE(this->day()->emptyLabel()->text(), QStringLiteral("Žádné položky"));
    // Centred horizontally: x = (screen width − label width) / 2, for example (600 − 120) / 2 =
    // 240.
    QCOMPARE(this->day()->emptyLabel()->x(),
             (this->day()->width() - this->day()->emptyLabel()->width()) / 2);
    // Nothing is selected, and no key selects anything or raises a notifier message.
    QCOMPARE(this->day()->itemIndex(), -1);
    // Keys on the empty day select nothing and scroll nothing.
    for (const int key : {Qt::Key_Up, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_Down, Qt::Key_End})
        this->key(key);
    QCOMPARE(this->day()->itemIndex(), -1);
    QCOMPARE(m_rig->notifier.messages(), QStringList());
    m_rig->screenshot(QStringLiteral("8.1-empty"));
}

// Each Ctrl move builds one new overview. The check uses the teacher's query, so class key 0 is
// ignored.
void TestClassBook::moveToDay(int key, const QDate &day) {
    const int created = m_rig->createdScreens.size();
    this->key(key, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(m_rig->createdScreens.size(), created + 1, WaitMs);
    QTRY_VERIFY(this->day() != nullptr);
    processPostedEvents();
    QCOMPARE(g_navigation->current()->date(), day);
    QCOMPARE(shownDay(), serverDay(WM_OVERVIEW_TEACHER, day, 0));
}

// The teacher walks to other school days and back; a lesson opened on another day is that
// day's, and a topic saved for it (as the entry editor saves it) goes to that day only.
void TestClassBook::otherDaysOfTheClassBook() {
    // Walks back through the school week with Ctrl+Left, over the weekend to Friday, opens a
    // Friday lesson and saves its topic, comes back, then returns forward to today.
    openDay(QStringLiteral("Dnes vyučuji"));
    const QDate today = demoNow().date();
    // Back to the Monday of the week, one school day at a time.
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    // This needs the demo today to be later than Monday. For a Wednesday, dayOfWeek is 3, so
    // monday is today − 2 and two Ctrl+Left presses are made.
    QVERIFY(monday < today);
    for (QDate day = today.addDays(-1); day >= monday; day = day.addDays(-1))
        moveToDay(Qt::Key_Left, day);
    // From a Monday to the Friday before.
    const QDate friday = monday.addDays(-3);
    // Ctrl+Left from a Monday skips the weekend and lands on monday − 3.
    moveToDay(Qt::Key_Left, friday);
    QCOMPARE(friday.dayOfWeek(), 5);
    // A day other than today is shown with its weekday name before the date.
    QCOMPARE(m_rig->window()->subTitleLabel()->text(),
             QStringLiteral("pátek ") + shortDateText(friday));
    // Row 1, the first record under the first header, is selected on the new day.
    QCOMPARE(this->day()->itemIndex(), 1);
    m_rig->screenshot(QStringLiteral("24-friday"));

    // A lesson of that Friday.
    const int row = findRecord([](const auto &) { return true; });
    // row is kept so the same selection can be checked after coming back.
    openLesson(row);
    const int entry = lessonContext()->classBookKey();
    QCOMPARE(lessonContext()->date(), friday);
    // The record opened is dated Friday in the server's store, not today.
    QCOMPARE(query(QStringLiteral("SELECT datum FROM tridni_kniha WHERE pk = ?"), {entry})
                 .value(0)
                 .value(0)
                 .toString(),
             friday.toString(Qt::ISODate));
    QVERIFY(m_rig->window()->subTitleLabel()->text().contains(QStringLiteral("pátek ")));
    key(Qt::Key_F2);
    QTRY_COMPARE_WITH_TIMEOUT(m_rig->createdScreens.last(), unsigned(WM_ENTRY_TEACHER), WaitMs);
    processPostedEvents();
    const auto *editing = static_cast<const LessonRecordContext *>(m_seen.last().get());
    QCOMPARE(editing->date(), friday);
    QCOMPARE(editing->classBookKey(), entry);
    // The topic is written through the data module, as the entry editor would write it, for the
    // key that the editor's context received.
    LessonEntrySave save;
    save.setClassBookKey(editing->classBookKey());
    save.setOrder(1);
    save.setTopic(QStringLiteral("Doplněno zpětně"));
    save.setUserInetKey(g_userAccess->userKey());
    save.setClient(g_settings->client());
    QVERIFY(g_dataModule->run({&save}));
    // The topic must now exist on exactly one record, and that record is Friday's.
    QCOMPARE(query(QStringLiteral("SELECT datum FROM tridni_kniha WHERE tema = ?"),
                   {QStringLiteral("Doplněno zpětně")}),
             (QList<QVariantList>{{friday.toString(Qt::ISODate)}}));

    // Back to the lesson and to the same Friday, the same lesson selected.
    postWindowMessage(m_rig->window(), WM_ACTION_BACK);
    // First back to the lesson, then Back again to the Friday overview.
    QTRY_VERIFY_WITH_TIMEOUT(lesson() != nullptr, WaitMs);
    m_rig->window()->action(TitleBarAction::Back)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(this->day() != nullptr, WaitMs);
    processPostedEvents();
    // Still the Friday, with the same row selected and showing the new topic in column 6.
    QCOMPARE(g_navigation->current()->date(), friday);
    QCOMPARE(this->day()->itemIndex(), row);
    QCOMPARE(this->day()->rowTexts(row).at(6), QStringLiteral("Doplněno zpětně"));

    // From the Friday to the Monday after, and home to today.
    moveToDay(Qt::Key_Right, monday);
    // Ctrl+Home returns to today, whose subtitle has no weekday name.
    moveToDay(Qt::Key_Home, today);
    QCOMPARE(m_rig->window()->subTitleLabel()->text(), shortDateText(today));
    // The keys without Ctrl still move over the rows.
    const int created = m_rig->createdScreens.size();
    // Shift+Left is not a day move, so no screen is created.
    key(Qt::Key_Left, Qt::ShiftModifier);
    processPostedEvents();
    QCOMPARE(m_rig->createdScreens.size(), created);
}

// Choosing by key or by clicking the date, or cancelling the dialog.
void TestClassBook::dayFromTheCalendar_data() {
    QTest::addColumn<bool>("choose");
    QTest::addColumn<bool>("byClick");
    QTest::newRow("a day chosen") << true << false;
    QTest::newRow("cancelled") << false << false;
    QTest::newRow("a click on the date") << true << true;
}

// Opens the calendar from the class book by Ctrl+D or a click on the date, selects the Monday a
// week back, and accepts or rejects.
void TestClassBook::dayFromTheCalendar() {
    QFETCH(bool, choose);
    QFETCH(bool, byClick);
    openDay(QStringLiteral("Třídní kniha 1.A"));
    QCOMPARE(m_rig->window()->subTitleLabel()->toolTip(),
             QStringLiteral("Vybrat den v kalendáři (Ctrl+D)"));
    // The Monday of the week before.
    const QDate chosen = demoNow().date().addDays(1 - demoNow().date().dayOfWeek() - 7);
    // The created-screen count before the calendar opens: cancelling must leave it unchanged, and
    // choosing must raise it by one.
    const int created = m_rig->createdScreens.size();
    bool seen = false;
    // The calendar opens once the window has handled the request.
    QTimer poll;
    // Every 10 ms the timer looks for a modal dialog. On the first find it stops, so the dialog is
    // handled once, sets the date, and accepts or rejects it.
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        poll.stop();
        seen = true;
        // The date is set even before a reject, so the cancel row shows that a selected but
        // rejected date changes nothing.
        dialog->findChild<QCalendarWidget *>()->setSelectedDate(chosen);
        if (choose)
            dialog->accept();
        else
            dialog->reject();
    });
    poll.start(10);
    if (byClick)
        QTest::mouseClick(m_rig->window()->subTitleLabel(), Qt::LeftButton);
    else
        key(Qt::Key_D, Qt::ControlModifier);
    // seen turns true only once the dialog has been found and handled.
    QTRY_VERIFY_WITH_TIMEOUT(seen, WaitMs);
    // After cancelling, no screen is created and the day is still the demo today.
    if (!choose) {
        processPostedEvents();
        QCOMPARE(m_rig->createdScreens.size(), created);
        QCOMPARE(g_navigation->current()->date(), demoNow().date());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_rig->createdScreens.size(), created + 1, WaitMs);
    QTRY_VERIFY(this->day() != nullptr);
    processPostedEvents();
    const NavigationContext *context = g_navigation->current();
    QCOMPARE(context->date(), chosen);
    // The chosen day's rows match the server's class book for that day.
    QCOMPARE(shownDay(), serverDay(WM_OVERVIEW_CLASS, chosen, context->classKey()));
    // The chosen day is a Monday, so its weekday name precedes the date.
    QCOMPARE(m_rig->window()->subTitleLabel()->text(),
             QStringLiteral("celá třída, pondělí ") + shortDateText(chosen));
}

// A teacher who only uses the mouse reaches yesterday, tomorrow and today from the title.
void TestClassBook::dayButtonsBesideTheDate() {
    // Checks that the day buttons show, their tooltips and their place beside the date, then
    // clicks through days and leaves to the dashboard.
    openDay(QStringLiteral("Dnes vyučuji"));
    MainWindow *window = m_rig->window();
    QToolButton *previous = window->toolButton(TitleBarAction::PreviousDay);
    QToolButton *today = window->toolButton(TitleBarAction::Today);
    QToolButton *next = window->toolButton(TitleBarAction::NextDay);
    for (QToolButton *button : {previous, today, next})
        QVERIFY(button->isVisible());
    QCOMPARE(previous->toolTip(), QStringLiteral("Předchozí den (Ctrl+←)"));
    QCOMPARE(today->toolTip(), QStringLiteral("Dnes (Ctrl+Home)"));
    QCOMPARE(next->toolTip(), QStringLiteral("Další den (Ctrl+→)"));
    QCOMPARE(today->text(), QStringLiteral("dnes"));
    // Beside the date, on its line, and within the title bar.
    const QRect date = window->subTitleLabel()->geometry();
    // One rectangle from the top-left of the previous button to the bottom-right of the next
    // button, in the activity panel's coordinates.
    const QRect buttons(previous->mapTo(window->activityPanel(), QPoint()),
                        next->mapTo(window->activityPanel(), next->rect().bottomRight()));
    // The buttons start right of the date, less than 20 px away, span the date's vertical centre,
    // and lie inside the panel.
    QVERIFY(buttons.left() > date.right());
    QVERIFY(buttons.left() - date.right() < 20);
    QVERIFY(buttons.top() < date.center().y() && buttons.bottom() > date.center().y());
    QVERIFY(window->activityPanel()->rect().contains(buttons));
    m_rig->screenshot(QStringLiteral("24-day-buttons"));

    const QDate day = demoNow().date();
    // Each click must build one new overview, on the expected day, with the server's rows for that
    // day.
    const auto click = [&](QToolButton *button, const QDate &expected) {
        const int created = m_rig->createdScreens.size();
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_rig->createdScreens.size(), created + 1, WaitMs);
        QTRY_VERIFY(this->day() != nullptr);
        processPostedEvents();
        QCOMPARE(g_navigation->current()->date(), expected);
        QCOMPARE(shownDay(), serverDay(WM_OVERVIEW_TEACHER, expected, 0));
    };
    // From Tuesday to Monday, over the weekend to Friday, and back to Monday.
    click(previous, day.addDays(-1));
    // From day − 1 back to day − 4, which skips the weekend.
    click(previous, day.addDays(-4));
    // Next from that Friday goes to day − 1 again, past the weekend.
    click(next, day.addDays(-1));
    click(today, day);
    // Next from today goes to tomorrow, whose subtitle is dayText's form, and the next button
    // stays visible.
    click(next, day.addDays(1));
    QCOMPARE(window->subTitleLabel()->text(), dayText(day.addDays(1)));
    QVERIFY(window->toolButton(TitleBarAction::NextDay)->isVisible());

    // Other screens have no day buttons.
    window->action(TitleBarAction::Back)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(m_rig->screenAs<Dashboard>() != nullptr, WaitMs);
    processPostedEvents();
    // The dashboard hides the day buttons and clears the date's calendar tooltip.
    QVERIFY(!window->toolButton(TitleBarAction::PreviousDay)->isVisible());
    QVERIFY(window->subTitleLabel()->toolTip().isEmpty());
}

// Generates main() for the test object, running initTestCase, then init, each test and cleanup
// around every test.
QTEST_MAIN(TestClassBook)
#include "TestClassBook.moc"
