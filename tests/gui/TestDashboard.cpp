/*
 * Tests the dashboard screen from start to finish against a local server process. Each test gets a
 * new client rig in init, logs in and lands on the dashboard, then resizes the window or sends
 * keys, clicks or wheel events. It then checks tile geometry, the selected index and the
 * navigation stack. Screens the dashboard opens are replaced by probes registered for NextScreens,
 * and each probe copies the context it finds on top of the stack into m_seen. That lets a test
 * compare what a tile handed over with a context built from the tile's own record.
 */
#include "ProbeScreen.h"
#include "support/ClientRig.h"
#include "support/StoreAccess.h"
#include "support/TarveldProcess.h"
#include "support/Wait.h"

#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/DashboardQueries.h"
#include "data/LessonRecordContext.h"
#include "data/Navigation.h"
#include "data/NavigationContext.h"
#include "data/UserAccess.h"
#include "screens/Dashboard.h"
#include "screens/LoginScreen.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

// The dashboard against the demo school: layout in columns, keyboard moves, opening each kind
// of tile into the next screen's context, reselection on the way back, and the empty state.
class TestDashboard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tilesFillColumns();
    void keyboardMoves();
    void modifiedKeysDoNothing();
    void openingATileAndComingBack_data();
    void openingATileAndComingBack();
    void wheelScrollsTheTiles();
    void teacherWithoutAssignmentsSeesOnlyTheEmptyText();

private:
    // Processing posted events after login lets the first layout and selection settle before any
    // test measures them.
    void startToDashboard(quint16 port, const QString &user = DemoUser);
    Dashboard *dashboard() const { return m_rig->screenAs<Dashboard>(); }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The index of the tile (the nth, counting from 0) whose first line is firstLine or, when
    // firstLine ends in a blank, starts with it; -1 when there is none.
    int indexOfTile(const QString &firstLine, int nth = 0) const;

    // Started once in initTestCase and shared by every test except the empty-teacher test, which
    // runs its own server.
    TarveldProcess m_server;
    std::unique_ptr<ClientRig> m_rig;
    // The context each stand-in screen found on top of the stack when it loaded.
    std::shared_ptr<LessonRecordContext> m_seen;
    // True only when the probe found a LessonRecordContext, not a plain NavigationContext, on top.
    bool m_seenLesson = false;
};

namespace {

// The messages whose screens are replaced by probes; opening any tile must create one of these.
const QList<unsigned> NextScreens{WM_RECORD_NOW, WM_OVERVIEW_TEACHER, WM_OVERVIEW_CLASS,
                                  WM_COLUMNS_CLASS, WM_COLUMNS_GROUP};

} // namespace

void TestDashboard::initTestCase() {
    QString error;
    QVERIFY2(m_server.start(error), qPrintable(error));
}

void TestDashboard::init() {
    m_rig = std::make_unique<ClientRig>();
    // A fresh context per test, so a probe copy from an earlier data row cannot satisfy a later
    // comparison.
    m_seen = std::make_shared<LessonRecordContext>();
    m_seenLesson = false;
    registerProbes(*m_rig, NextScreens, [this](Screen *) {
        const NavigationContext *top = g_navigation->current();
        // Clearing first makes each probe load start from an empty copy before the top context is
        // assigned into it.
        m_seen->clear();
        m_seen->assign(top);
        m_seenLesson = dynamic_cast<const LessonRecordContext *>(top) != nullptr;
    });
}

void TestDashboard::cleanup() {
    m_rig.reset();
}

void TestDashboard::startToDashboard(quint16 port, const QString &user) {
    m_rig->startToDashboard(port, user);
    processPostedEvents();
}

void TestDashboard::key(int key, Qt::KeyboardModifiers modifiers) {
    m_rig->pressKey(key, modifiers);
}

int TestDashboard::indexOfTile(const QString &firstLine, int nth) const {
    for (int i = 0; i < dashboard()->objectList().count(); ++i) {
        const QString line = dashboard()->tileLines(i).value(0);
        // A trailing blank switches to prefix matching: "Právě vyučuji " finds a tile whose first
        // line continues after it, while "2.A" needs an exact first line.
        const bool match =
            firstLine.endsWith(u' ') ? line.startsWith(firstLine) : line == firstLine;
        // With nth 1, the first match decrements nth to 0 and is skipped, and the second match
        // returns.
        if (match && nth-- == 0)
            return i;
    }
    return -1;
}

void TestDashboard::tilesFillColumns() {
    startToDashboard(m_server.port());
    // 615 px and more give two tiles a row, each (W - 5) div 2 - 5 wide. (Coming from a wider
    // window, two columns of the demo teacher's tiles need no scroll bar at this height, so the
    // scroll box keeps the whole width.)
    m_rig->window()->resize(700, 700);
    // Posted events must run after each resize, because the layout is recomputed from them.
    processPostedEvents();
    // At 615 the tile width is (615 - 5) div 2 - 5 = 300, so columns start at x 5 and 5 + 305 =
    // 310.
    m_rig->window()->resize(615, 700);
    processPostedEvents();
    const QWidget *viewport = dashboard()->scrollBox()->viewport();
    QCOMPARE(viewport->width(), 615);
    QCOMPARE(dashboard()->column(), 2);
    const auto &tiles = dashboard()->objectList();
    // One row step is a tile's height plus the 5 px gap below it.
    const int step = dashboard()->flagHeight() + 5;
    // Tile i sits in column i % 2 and row i / 2; for example, tile 3 is at (310, 5 + step).
    for (int i = 0; i < tiles.count(); ++i)
        QCOMPARE(tiles[i]->m_panel->geometry(),
                 QRect(5 + (i % 2) * 305, 5 + (i / 2) * step, 300, dashboard()->flagHeight()));

    // Less gives one a row, W - 10 wide; the scroll bar takes its room from W.
    m_rig->window()->resize(614, 700);
    processPostedEvents();
    QCOMPARE(dashboard()->column(), 1);
    // Read after the resize, since the vertical scroll bar now narrows the viewport below 614.
    const int width = viewport->width();
    QVERIFY(width < 614);
    for (int i = 0; i < tiles.count(); ++i)
        QCOMPARE(tiles[i]->m_panel->geometry(),
                 QRect(5, 5 + i * step, width - 10, dashboard()->flagHeight()));
    // The content height is the top margin plus one step per tile, so the last tile has a 5 px gap
    // beneath it.
    QCOMPARE(dashboard()->scrollBox()->widget()->height(), 5 + tiles.count() * step);

    // Wide enough for three.
    m_rig->window()->resize(1000, 700);
    processPostedEvents();
    QCOMPARE(dashboard()->column(), 3);
    // (1000 - 5) / 3 - 5 = 326 px for each of three columns.
    QCOMPARE(tiles[0]->m_panel->width(), (1000 - 5) / 3 - 5);
    m_rig->screenshot(QStringLiteral("7-dashboard-wide"));
}

void TestDashboard::keyboardMoves() {
    startToDashboard(m_server.port());
    // A width of 700 keeps two columns; the height of 611 is what the page size below is derived
    // from.
    m_rig->window()->resize(700, 611);
    processPostedEvents();
    QCOMPARE(dashboard()->column(), 2);
    const int last = dashboard()->objectList().count() - 1;
    // At least seven tiles means four rows, enough for the row and page moves below.
    QVERIFY(last >= 6);
    QCOMPARE(dashboard()->itemIndex(), 0);
    key(Qt::Key_Up);
    QCOMPARE(dashboard()->itemIndex(), 0);
    key(Qt::Key_Left);
    QCOMPARE(dashboard()->itemIndex(), 0);
    key(Qt::Key_Right);
    QCOMPARE(dashboard()->itemIndex(), 1);
    key(Qt::Key_Down);
    // Down moves by the column count, so 1 becomes 3.
    QCOMPARE(dashboard()->itemIndex(), 3);
    key(Qt::Key_End);
    QCOMPARE(dashboard()->itemIndex(), last);
    key(Qt::Key_Right);
    QCOMPARE(dashboard()->itemIndex(), last);
    key(Qt::Key_Up);
    // Up from the last tile goes back one row, two indexes.
    QCOMPARE(dashboard()->itemIndex(), last - 2);
    // A shorter last row cannot be entered from a column beyond its end.
    if (last % 2 == 0) {
        key(Qt::Key_Right);
        QCOMPARE(dashboard()->itemIndex(), last - 1);
        key(Qt::Key_Down);
        QCOMPARE(dashboard()->itemIndex(), last - 1);
    }
    key(Qt::Key_Home);
    QCOMPARE(dashboard()->itemIndex(), 0);
    // A page is as many rows as the screen's height holds.
    const int rows = dashboard()->height() / (dashboard()->flagHeight() + 5);
    key(Qt::Key_PageDown);
    // PageDown moves down rows rows in column 0, clamped to the start of the last row; for
    // example, last 6 and rows 5 give min(5, 3) * 2 = 6.
    QCOMPARE(dashboard()->itemIndex(), qMin(rows, last / 2) * 2);
    key(Qt::Key_PageUp);
    QCOMPARE(dashboard()->itemIndex(), 0);
}

void TestDashboard::modifiedKeysDoNothing() {
    startToDashboard(m_server.port());
    // Counting created screens shows that the modified Return and Space opened nothing.
    const int created = m_rig->createdScreens.size();
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_End, Qt::ControlModifier);
    key(Qt::Key_Return, Qt::ControlModifier);
    key(Qt::Key_Space, Qt::AltModifier);
    processPostedEvents();
    QCOMPARE(dashboard()->itemIndex(), 0);
    QCOMPARE(m_rig->createdScreens.size(), created);
    // The dashboard stays on top with no active tile recorded.
    QCOMPARE(g_navigation->current()->message(), quint32(WM_DASHBOARD));
    QCOMPARE(g_navigation->current()->activeKind(), 0);
}

void TestDashboard::openingATileAndComingBack_data() {
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<int>("nth");
    QTest::addColumn<int>("how");
    QTest::addColumn<unsigned>("message");
    // The activeKind the dashboard context must hold after coming back from the tile.
    QTest::addColumn<int>("typAktivni");
    // how: 0 mouse click, 1 Enter, 2 Space
    // nth: which of the tiles with that first line
    QTest::newRow("lesson now") << "Právě vyučuji " << 0 << 0 << unsigned(WM_RECORD_NOW) << 1;
    QTest::newRow("today") << "Dnes vyučuji" << 0 << 1 << unsigned(WM_OVERVIEW_TEACHER) << 2;
    QTest::newRow("class book") << "Třídní kniha 2.A" << 0 << 2 << unsigned(WM_OVERVIEW_CLASS) << 5;
    QTest::newRow("class grading") << "2.A" << 0 << 0 << unsigned(WM_COLUMNS_CLASS) << 6;
    // The demo teacher grades two subjects in 3.A: coming back selects the second, not the
    // first tile of the class.
    QTest::newRow("class grading, second subject of the class")
        << "3.A" << 1 << 2 << unsigned(WM_COLUMNS_CLASS) << 6;
    QTest::newRow("group grading") << "AJ1" << 0 << 1 << unsigned(WM_COLUMNS_GROUP) << 7;
}

void TestDashboard::openingATileAndComingBack() {
    QFETCH(QString, firstLine);
    QFETCH(int, nth);
    QFETCH(int, how);
    QFETCH(unsigned, message);
    QFETCH(int, typAktivni);

    startToDashboard(m_server.port());
    const int index = indexOfTile(firstLine, nth);
    QVERIFY2(index >= 0, qPrintable(firstLine));
    const DashboardTile &tile = *dashboard()->objectList()[index];

    // What the next screen should receive, from the tile's own record.
    auto expected = std::make_unique<LessonRecordContext>();
    int key1 = 0;
    int key2 = 0;
    // Each record kind fills the expected context itself and names the keys the dashboard must
    // remember as the active tile.
    if (const auto *rec = std::get_if<const LessonNow *>(&tile.m_dashboardTile)) {
        (*rec)->assignToContext(expected.get());
        key1 = (*rec)->m_classBookKey;
        QVERIFY(key1 != 0);
    } else if (const auto *rec = std::get_if<const ClassBookTile *>(&tile.m_dashboardTile)) {
        (*rec)->assignToContext(expected.get());
        // The class book context also carries the demo day's date.
        expected->setDate(demoNow().date());
        key1 = (*rec)->m_classKey;
    } else if (const auto *rec = std::get_if<const ClassGradingTile *>(&tile.m_dashboardTile)) {
        (*rec)->assignToContext(expected.get());
        key1 = (*rec)->m_classKey;
        key2 = (*rec)->m_subjectKey;
    } else if (const auto *rec = std::get_if<const GroupGradingTile *>(&tile.m_dashboardTile)) {
        (*rec)->assignToContext(expected.get());
        key1 = (*rec)->m_gradingGroupKey;
        key2 = (*rec)->m_subjectKey;
    } else {
        // Any other tile kind, such as the today tile, carries only the logged-in teacher and the
        // demo date, with both active keys left at 0.
        expected->setTeacherKey(g_userAccess->staffMemberKey());
        expected->setDate(demoNow().date());
    }

    if (how == 0) {
        QTest::mouseClick(tile.m_panel, Qt::LeftButton);
    } else {
        key(Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            key(Qt::Key_Right);
        // The selection is confirmed to be on the tile before the key opens it, so Return and
        // Space act on the right tile.
        QCOMPARE(dashboard()->itemIndex(), index);
        key(how == 1 ? Qt::Key_Return : Qt::Key_Space);
    }
    // Screen creation is asynchronous, so this waits until the probe for the expected message
    // exists.
    QTRY_COMPARE(m_rig->createdScreens.last(), message);
    processPostedEvents();

    QCOMPARE(m_seen->message(), quint32(message));
    // Only the record-now tile pushes a lesson record context; the others push plain navigation
    // contexts.
    QCOMPARE(m_seenLesson, message == WM_RECORD_NOW);
    QCOMPARE(m_seen->groupKey(), expected->groupKey());
    QCOMPARE(m_seen->classKey(), expected->classKey());
    QCOMPARE(m_seen->classAbbrev(), expected->classAbbrev());
    QCOMPARE(m_seen->gradingGroupKey(), expected->gradingGroupKey());
    QCOMPARE(m_seen->gradingGroupAbbrev(), expected->gradingGroupAbbrev());
    QCOMPARE(m_seen->subjectKey(), expected->subjectKey());
    QCOMPARE(m_seen->subjectName(), expected->subjectName());
    QCOMPARE(m_seen->teacherKey(), expected->teacherKey());
    QCOMPARE(m_seen->lessonKey(), expected->lessonKey());
    QCOMPARE(m_seen->classBookKey(), expected->classBookKey());
    QCOMPARE(m_seen->date(), expected->date());

    // Back on the dashboard the same tile is selected again.
    m_rig->window()->action(TitleBarAction::Back)->trigger();
    // Going back rebuilds the dashboard asynchronously, so this waits for it before reading the
    // stack.
    QTRY_VERIFY(dashboard() != nullptr);
    processPostedEvents();
    const NavigationContext *own = g_navigation->current();
    QCOMPARE(own->message(), quint32(WM_DASHBOARD));
    // The kind and the two keys identify the tile. For the second 3.A subject, key2 differs from
    // the first tile's, so the second tile is reselected.
    QCOMPARE(own->activeKind(), typAktivni);
    QCOMPARE(own->activeKey1(), key1);
    QCOMPARE(own->activeKey2(), key2);
    QCOMPARE(dashboard()->itemIndex(), index);
}

void TestDashboard::wheelScrollsTheTiles() {
    startToDashboard(m_server.port());
    QScrollBar *bar = dashboard()->scrollBox()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QWidget *viewport = dashboard()->scrollBox()->viewport();
    const QPointF local(viewport->width() / 2.0, viewport->height() / 2.0);
    // An angle delta of -120 is one notch toward the user, which scrolls the content down.
    QWheelEvent event(local, viewport->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Sent to a tile's panel rather than the viewport, so it checks that tiles pass the wheel on
    // to the scroll box.
    QApplication::sendEvent(dashboard()->objectList()[2]->m_panel, &event);
    // One notch scrolls wheelScrollLines single steps of the bar.
    QCOMPARE(bar->value(), QApplication::wheelScrollLines() * bar->singleStep());
}

void TestDashboard::teacherWithoutAssignmentsSeesOnlyTheEmptyText() {
    // A private server, so the inserted teacher never reaches the shared server used by the other
    // tests.
    TarveldProcess server;
    QString error;
    QVERIFY2(server.start(error), qPrintable(error));
    const quint16 port = server.port();
    // The server is stopped before its store is changed and restarted on the same port afterwards.
    server.stop();
    // A new teacher with the demo password and nothing to teach.
    QVERIFY2(changeStore(server.databasePath(),
                         {QStringLiteral("INSERT INTO ucitel (pk, zkratka, titul, jmeno, prijmeni) "
                                         "VALUES (900, 'NEW', '', 'Nový', 'Učitel')"),
                          QStringLiteral("INSERT INTO uzivatel (znacka, heslo, typ, pk_ucitel) "
                                         "SELECT 'novy', heslo, 'P', 900 FROM uzivatel WHERE "
                                         "znacka = 'novakova'")},
                         error),
             qPrintable(error));
    QVERIFY2(server.start(error, {}, port), qPrintable(error));

    startToDashboard(port, QStringLiteral("novy"));
    Dashboard *dashboard = this->dashboard();
    // The list still holds an entry, but only the empty label is shown instead of the scroll box.
    QVERIFY(!dashboard->objectList().isEmpty());
    QVERIFY(!dashboard->scrollBox()->isVisible());
    QVERIFY(dashboard->emptyLabel()->isVisible());
    QCOMPARE(dashboard->emptyLabel()->text(), QStringLiteral("Žádné položky"));
    // The label is centred horizontally in the screen.
    QCOMPARE(dashboard->emptyLabel()->x(),
             (dashboard->width() - dashboard->emptyLabel()->width()) / 2);
    // The empty state must post no notifier messages.
    QCOMPARE(m_rig->notifier.messages(), QStringList());
    m_rig->screenshot(QStringLiteral("8-dashboard-empty"));
}

QTEST_MAIN(TestDashboard)
#include "TestDashboard.moc"
