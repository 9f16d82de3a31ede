/*
 * Drives MainWindow through QtTest using probe screens registered in a ClientRig. Each test posts
 * window messages, keys, wheel events or action triggers, then checks three things: which screen
 * the rig reports, what the global g_navigation stack holds, and what each probe logged. Most
 * tests begin with startWithProbes, which waits for the access point screen shown after start,
 * pushes contexts and posts the top message. processPostedEvents then lets the window handle
 * whatever was queued. m_probes is refilled on every start and hands tests the shared ProbeSetup
 * of each message, so they can switch picker, entry, list or scroll behaviour and clear or read
 * logs.
 */
#include "ProbeScreen.h"
#include "support/ClientRig.h"
#include "support/Wait.h"

#include "core/Messages.h"
#include "core/Notifier.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/Navigation.h"
#include "data/NavigationContext.h"
#include "data/ProcessObjects.h"
#include "data/SchoolOptions.h"
#include "data/UserAccess.h"
#include "screens/AccessPointScreen.h"
#include "ui/MainWindow.h"
#include "ui/WindowMessageEvent.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

// The main window with stand-in screens: start-up, navigation through the context stack, the
// title bar, actions, keys, the wheel and the order of messages. No server is involved.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void incompleteConfigurationShowsAccessPoint_data();
    void incompleteConfigurationShowsAccessPoint();
    void messageWithoutScreenIsIgnored();
    void backAndAddColumnWalkTheStack();
    void backWithEmptyStackBelowFallsToDashboard();
    void openPickerTakesTheActions_data();
    void openPickerTakesTheActions();
    void pickerResultsReachOnlyAnOpenPicker();
    void editorCancelGoesBackThoughBackIsHidden();
    void updateTitleFollowsThePage();
    void keyWithoutFocusGoesToTheScreen();
    void keyUpInAControlGoesBackOneStep_data();
    void keyUpInAControlGoesBackOneStep();
    void wheelScrollsOnlyOverTheScrollBox();
    void messagePostedDuringLoadingWaits();
    void navigationWaitsForTheScreensHandler_data();
    void navigationWaitsForTheScreensHandler();
    void titleBarLayout();
    void initialSizeAndOuterMinimum();
    void aboutBoxAndMenu();
    void shortcutsTriggerTheActions_data();
    void shortcutsTriggerTheActions();
    void destructionFreesTheSingleObjects();
    void pickerOverTheScreen();
    void nextScreenTheCommonWay();

private:
    // Starts a client with probes for messages and the context stack stack (bottom first),
    // then opens the top of the stack.
    std::unique_ptr<ClientRig> startWithProbes(const QList<unsigned> &messages,
                                               const QList<unsigned> &stack);
    // QMap::operator[] inserts a default value for a missing key, so asking for a message that was
    // never registered returns an empty pointer rather than failing.
    std::shared_ptr<ProbeSetup> probe(unsigned message) { return m_probes[message]; }
    // Replaced as a whole by each startWithProbes call, so it only describes the probes of the
    // most recent rig.
    QMap<unsigned, std::shared_ptr<ProbeSetup>> m_probes;
};

namespace {

// Lets the same PickingScreen serve as a registry factory and, with a null owner, stand alone in
// nextScreenTheCommonWay. The log belongs to the caller and must outlive the screen.
PickingScreen *createPickingScreen(QWidget *owner, QStringList *log) {
    auto *screen = new PickingScreen(owner, log);
    screen->setScreenProperty();
    return screen;
}

// Every pushed context has the same class, subject and date, so titles such as "6.A" and subject
// key 9 can be checked whatever message is pushed. On failure, QVERIFY returns only from this
// helper; the test records the failure but keeps running.
void push(unsigned message) {
    auto context = std::make_unique<NavigationContext>();
    context->setMessage(message);
    context->setClassKey(5);
    context->setClassAbbrev(QStringLiteral("6.A"));
    context->setSubjectKey(9);
    context->setSubjectAbbrev(QStringLiteral("M"));
    context->setSubjectName(QStringLiteral("Matematika"));
    context->setDate(QDate(2025, 3, 14));
    QVERIFY(g_navigation->push(std::move(context)));
}

// Yields 0 for an empty stack, so a comparison against any message fails once nothing is left.
quint32 topMessage() {
    const NavigationContext *top = g_navigation->current();
    return top != nullptr ? top->message() : 0;
}

} // namespace

std::unique_ptr<ClientRig> TestMainWindow::startWithProbes(const QList<unsigned> &messages,
                                                           const QList<unsigned> &stack) {
    auto rig = std::make_unique<ClientRig>();
    // Probes are registered before start, so the window builds probe screens for these messages as
    // soon as it is asked for them.
    m_probes = registerProbes(*rig, messages);
    rig->start();
    // QTRY_VERIFY expands to a plain return on failure. Wrapping it in an immediately invoked
    // lambda keeps that return out of a function that must return the rig.
    [&] { QTRY_VERIFY(rig->screenAs<AccessPointScreen>() != nullptr); }();
    for (const unsigned message : stack)
        push(message);
    // With an empty stack nothing is posted, and the access point screen stays shown.
    if (!stack.isEmpty()) {
        // Only the top message is posted. Lower contexts get their screens only when navigation
        // later goes back to them.
        postWindowMessage(rig->window(), stack.last());
        processPostedEvents();
    }
    return rig;
}

void TestMainWindow::incompleteConfigurationShowsAccessPoint_data() {
    QTest::addColumn<QString>("content");
    // Each row writes a configuration that lacks the port or the key, or has a port that is not a
    // number.
    QTest::newRow("no port") << "Aktivační klíč=K\r\nAdresa=host\r\n";
    QTest::newRow("no key") << "Adresa=host\r\nPort=7077\r\n";
    QTest::newRow("port not a number") << "Aktivační klíč=K\r\nAdresa=host\r\nPort=x\r\n";
}

void TestMainWindow::incompleteConfigurationShowsAccessPoint() {
    QFETCH(QString, content);
    ClientRig rig;
    QFile file(rig.configurationPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content.toUtf8());
    file.close();
    // The file is written before start, so start reads it and should stop at the access point
    // screen.
    rig.start();
    QTRY_VERIFY(rig.screenAs<AccessPointScreen>() != nullptr);
    processPostedEvents();
    // createdScreens holding only the access point shows that start did not go on to any other
    // screen.
    QCOMPARE(rig.createdScreens, QList<unsigned>{WM_ACCESS_POINT});
    QVERIFY(!rig.window()->backButton()->isVisible());
    for (const QToolButton *button : rig.window()->actionToolBar()->findChildren<QToolButton *>())
        QVERIFY2(!button->isVisible(), qPrintable(button->objectName()));
}

void TestMainWindow::messageWithoutScreenIsIgnored() {
    // Every message of the program has its screen; the rig takes two of them away.
    auto rig = std::make_unique<ClientRig>();
    // With these two unregistered, the rig has no factory for either message.
    rig->unregister(WM_ADD_COLUMN_CLASS);
    rig->unregister(WM_ADD_COLUMN_GROUP);
    rig->start();
    QTRY_VERIFY(rig->screenAs<AccessPointScreen>() != nullptr);
    Screen *screen = rig->screen();
    push(WM_DASHBOARD);
    push(WM_ADD_COLUMN_CLASS);
    // Posted while its own context is on top of the stack, so the window has a context to drop
    // when it finds no screen.
    postWindowMessage(rig->window(), WM_ADD_COLUMN_CLASS);
    processPostedEvents();
    // The same pointer means the shown screen was neither replaced nor rebuilt.
    QCOMPARE(rig->screen(), screen);
    // The context pushed for it goes too, so the stack still describes what is shown.
    QCOMPARE(topMessage(), quint32(WM_DASHBOARD));
    // A message whose context is not on top leaves the stack alone.
    postWindowMessage(rig->window(), WM_ADD_COLUMN_GROUP);
    // WM_ADD_COLUMN_GROUP was never pushed, so the dashboard context on top must survive this
    // post.
    processPostedEvents();
    QCOMPARE(topMessage(), quint32(WM_DASHBOARD));
    QCOMPARE(rig->screen(), screen);
}

void TestMainWindow::backAndAddColumnWalkTheStack() {
    // Probes exist for three screens, but only dashboard and columns are on the stack; the
    // add-column screen is reached by key.
    auto rig = startWithProbes({WM_DASHBOARD, WM_COLUMNS_CLASS, WM_ADD_COLUMN_CLASS},
                               {WM_DASHBOARD, WM_COLUMNS_CLASS});
    MainWindow &window = *rig->window();
    QCOMPARE(rig->screen()->screenType(), int(WM_COLUMNS_CLASS));
    QVERIFY(window.backButton()->isVisible());
    QVERIFY(window.toolButton(TitleBarAction::AddColumn)->isVisible());
    // The title is built from the pushed context's class abbreviation "6.A", and the subtitle from
    // its subject "M" and "Matematika".
    QCOMPARE(window.titleLabel()->text(), QStringLiteral("Klasifikace třídy 6.A"));
    QCOMPARE(window.subTitleLabel()->text(), QStringLiteral("M (Matematika)"));

    // Insert on the column list adds a column; the list forgets its row to reselect.
    g_navigation->current()->setActiveKind(0);
    g_navigation->current()->setActiveKey1(77);
    // Insert goes to the window because nothing inside it has focus.
    QTest::keyClick(&window, Qt::Key_Insert);
    processPostedEvents();
    QCOMPARE(rig->screen()->screenType(), int(WM_ADD_COLUMN_CLASS));
    const NavigationContext *top = g_navigation->current();
    QCOMPARE(top->message(), quint32(WM_ADD_COLUMN_CLASS));
    QCOMPARE(top->classAbbrev(), QStringLiteral("6.A"));
    QCOMPARE(top->subjectKey(), 9);
    // The new context copies the class and subject from the one below, but its active key is 0,
    // not 77.
    QCOMPARE(top->activeKey1(), 0);
    QCOMPARE(window.titleLabel()->text(), QStringLiteral("Přidat sloupec"));
    QCOMPARE(window.subTitleLabel()->text(), QStringLiteral("6.A, Matematika"));
    // The add-column screen offers no Back button, which is why the next Insert and the Backspace
    // below behave differently here.
    QVERIFY(!window.backButton()->isVisible());
    // Insert elsewhere does nothing.
    QTest::keyClick(&window, Qt::Key_Insert);
    processPostedEvents();
    QCOMPARE(topMessage(), quint32(WM_ADD_COLUMN_CLASS));

    // goBack is called directly rather than through a key, because Back is hidden on this screen.
    window.goBack();
    processPostedEvents();
    QCOMPARE(rig->screen()->screenType(), int(WM_COLUMNS_CLASS));
    // After going back, the columns context still holds key 0, so the row cleared on Insert stays
    // cleared.
    QCOMPARE(g_navigation->current()->activeKey1(), 0);
    // Backspace goes back while Back is offered.
    QTest::keyClick(&window, Qt::Key_Backspace);
    processPostedEvents();
    QCOMPARE(rig->screen()->screenType(), int(WM_DASHBOARD));
    QCOMPARE(topMessage(), quint32(WM_DASHBOARD));
    // The dashboard is the bottom of the stack.
    window.goBack();
    QTest::keyClick(&window, Qt::Key_Backspace);
    processPostedEvents();
    QCOMPARE(topMessage(), quint32(WM_DASHBOARD));
    QCOMPARE(rig->createdScreens.count(WM_DASHBOARD), 1);
}

void TestMainWindow::backWithEmptyStackBelowFallsToDashboard() {
    // The overview context is the only one on the stack, so going back pops it and leaves the
    // stack empty.
    auto rig = startWithProbes({WM_DASHBOARD, WM_OVERVIEW_CLASS}, {WM_OVERVIEW_CLASS});
    QCOMPARE(rig->screen()->screenType(), int(WM_OVERVIEW_CLASS));
    // Alt+Left is Back as well.
    QTest::keyClick(rig->window(), Qt::Key_Left, Qt::AltModifier);
    processPostedEvents();
    QCOMPARE(rig->screen()->screenType(), int(WM_DASHBOARD));
    // The dashboard is shown even though no context is left for it.
    QVERIFY(g_navigation->current() == nullptr);
    // Without any context Back does nothing.
    rig->window()->goBack();
    processPostedEvents();
    // Still one dashboard: the second Back neither popped anything nor rebuilt the screen.
    QCOMPARE(rig->createdScreens.count(WM_DASHBOARD), 1);
}

void TestMainWindow::openPickerTakesTheActions_data() {
    // Each row gives a screen, whether its probe reports an entry, and the action to trigger, with
    // -1 meaning a mouse click on the title label.
    QTest::addColumn<unsigned>("screen");
    QTest::addColumn<bool>("zapis");
    QTest::addColumn<int>("action");
    QTest::newRow("back") << unsigned(WM_GRADING_CLASS) << false << int(TitleBarAction::Back);
    QTest::newRow("add column") << unsigned(WM_COLUMNS_CLASS) << false
                                << int(TitleBarAction::AddColumn);
    QTest::newRow("refresh") << unsigned(WM_OVERVIEW_CLASS) << false
                             << int(TitleBarAction::Refresh);
    QTest::newRow("history") << unsigned(WM_RECORD_CLASS) << true << int(TitleBarAction::History);
    QTest::newRow("settings") << unsigned(WM_CONNECTING) << false << int(TitleBarAction::Settings);
    QTest::newRow("menu") << unsigned(WM_LOGIN) << false << int(TitleBarAction::Menu);
    QTest::newRow("title click") << unsigned(WM_GRADING_CLASS) << false << -1;
}

void TestMainWindow::openPickerTakesTheActions() {
    QFETCH(unsigned, screen);
    QFETCH(bool, zapis);
    QFETCH(int, action);
    // Messages numbered at or above WM_DASHBOARD are opened through a context on the stack. Those
    // below it, such as connecting and login, are posted with an empty stack.
    const bool withContext = screen >= WM_DASHBOARD;
    auto rig =
        startWithProbes({WM_DASHBOARD, screen},
                        withContext ? QList<unsigned>{WM_DASHBOARD, screen} : QList<unsigned>{});
    if (!withContext) {
        postWindowMessage(rig->window(), screen);
        processPostedEvents();
    }
    QCOMPARE(rig->screen()->screenType(), int(screen));
    // The probe now claims an open picker, and updateTitleBar rebuilds the bar for that state
    // before the action is triggered.
    probe(screen)->picker = true;
    probe(screen)->entry = zapis;
    rig->window()->updateTitleBar();
    // The log is cleared after updateTitleBar, so only what the trigger causes is checked.
    probe(screen)->log.clear();
    const int created = rig->createdScreens.size();

    if (action < 0) {
        QTest::mouseClick(rig->window()->titleLabel(), Qt::LeftButton);
    } else {
        QAction *target = rig->window()->action(static_cast<TitleBarAction>(action));
        // The action must still be enabled in picker state; a disabled action would do nothing on
        // trigger and prove nothing.
        QVERIFY(target->isEnabled());
        target->trigger();
    }
    processPostedEvents();
    // Every row logs the same line that the WM_PICK_CANCEL post with zero parameters would. No
    // screen is created and the popup menu stays closed, so an open picker turns each of these
    // actions into a cancel.
    QCOMPARE(probe(screen)->log, QStringList{QStringLiteral("message 1524 0 0")});
    QCOMPARE(rig->createdScreens.size(), created);
    QVERIFY(!rig->window()->actionPopupMenu()->isVisible());
}

void TestMainWindow::pickerResultsReachOnlyAnOpenPicker() {
    auto rig = startWithProbes({WM_DASHBOARD, WM_GRADING_CLASS}, {WM_DASHBOARD, WM_GRADING_CLASS});
    const auto probe = this->probe(WM_GRADING_CLASS);
    probe->log.clear();
    // Both picker results and the click are sent while the probe reports no open picker.
    postWindowMessage(rig->window(), WM_PICK_SELECT, 3, 42);
    postWindowMessage(rig->window(), WM_PICK_CANCEL, 1, 2);
    QTest::mouseClick(rig->window()->activityPanel(), Qt::LeftButton, {}, QPoint(300, 45));
    processPostedEvents();
    // An empty log shows that none of them reached the screen.
    QCOMPARE(probe->log, QStringList());

    probe->picker = true;
    postWindowMessage(rig->window(), WM_PICK_SELECT, 3, 42);
    postWindowMessage(rig->window(), WM_PICK_CANCEL, 1, 2);
    processPostedEvents();
    // Once the picker is open, both results arrive in the order posted, each with its own two
    // parameters.
    QCOMPARE(probe->log, (QStringList{QStringLiteral("message 1525 3 42"),
                                      QStringLiteral("message 1524 1 2")}));
}

void TestMainWindow::editorCancelGoesBackThoughBackIsHidden() {
    auto rig = startWithProbes({WM_DASHBOARD, WM_RECORD_CLASS, WM_ENTRY_CLASS},
                               {WM_DASHBOARD, WM_RECORD_CLASS, WM_ENTRY_CLASS});
    MainWindow &window = *rig->window();
    // The editor replaces Back with OK and Cancel.
    QVERIFY(!window.backButton()->isVisible());
    QVERIFY(window.toolButton(TitleBarAction::OK)->isVisible());
    QVERIFY(window.toolButton(TitleBarAction::Cancel)->isVisible());
    // Backspace in the editor edits; it does not navigate.
    QTest::keyClick(&window, Qt::Key_Backspace);
    processPostedEvents();
    // The screen type is unchanged, so Backspace did not navigate even though a context lies
    // below.
    QCOMPARE(rig->screen()->screenType(), int(WM_ENTRY_CLASS));

    probe(WM_ENTRY_CLASS)->log.clear();
    window.action(TitleBarAction::OK)->trigger();
    processPostedEvents();
    // OK does not navigate; the screen receives it as a message with zero parameters.
    QCOMPARE(probe(WM_ENTRY_CLASS)->log, QStringList{QStringLiteral("message 1530 0 0")});

    window.action(TitleBarAction::Cancel)->trigger();
    processPostedEvents();
    // Cancel pops the editor's context and rebuilds the record screen, although no Back button was
    // visible.
    QCOMPARE(rig->screen()->screenType(), int(WM_RECORD_CLASS));
    QCOMPARE(topMessage(), quint32(WM_RECORD_CLASS));
}

void TestMainWindow::updateTitleFollowsThePage() {
    auto rig = startWithProbes({WM_DASHBOARD, WM_RECORD_NOW}, {WM_DASHBOARD, WM_RECORD_NOW});
    MainWindow &window = *rig->window();
    QVERIFY(!window.toolButton(TitleBarAction::Edit)->isVisible());
    // Setting entry alone does not change the bar; the window re-reads the probe only when
    // WM_UPDATE_TITLE is handled.
    probe(WM_RECORD_NOW)->entry = true;
    postWindowMessage(&window, WM_UPDATE_TITLE);
    processPostedEvents();
    QVERIFY(window.toolButton(TitleBarAction::Edit)->isVisible());
    QVERIFY(window.toolButton(TitleBarAction::History)->isVisible());
    QVERIFY(window.toolButton(TitleBarAction::Refresh)->isVisible());
    // The edit action goes to the screen.
    probe(WM_RECORD_NOW)->log.clear();
    window.action(TitleBarAction::Edit)->trigger();
    window.action(TitleBarAction::Refresh)->trigger();
    processPostedEvents();
    // Refresh is logged before the edit message even though Edit was triggered first. This fits
    // Edit reaching the screen as a posted message that runs only in processPostedEvents.
    QCOMPARE(probe(WM_RECORD_NOW)->log,
             (QStringList{QStringLiteral("refresh"), QStringLiteral("message 1528 0 0")}));
}

void TestMainWindow::keyWithoutFocusGoesToTheScreen() {
    auto rig = startWithProbes({WM_DASHBOARD}, {WM_DASHBOARD});
    // With no focused child, the window itself is the focus target, if any.
    QVERIFY(QApplication::focusWidget() == nullptr || QApplication::focusWidget() == rig->window());
    probe(WM_DASHBOARD)->log.clear();
    QTest::keyClick(rig->window(), Qt::Key_Down);
    // The key is forwarded to the screen's key handler, which logs it as "key" followed by its
    // code.
    QCOMPARE(probe(WM_DASHBOARD)->log, QStringList{QStringLiteral("key %1").arg(Qt::Key_Down)});
}

void TestMainWindow::keyUpInAControlGoesBackOneStep_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // Both Back keys are tried from inside a focused control.
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << Qt::KeyboardModifiers();
    QTest::newRow("alt+left") << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::AltModifier);
}

void TestMainWindow::keyUpInAControlGoesBackOneStep() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    auto rig = startWithProbes({WM_DASHBOARD, WM_OVERVIEW_CLASS, WM_COLUMNS_CLASS},
                               {WM_DASHBOARD, WM_OVERVIEW_CLASS});
    // The columns probe is given a list widget, and its context is pushed above the overview, so
    // one step back should lead to the overview.
    probe(WM_COLUMNS_CLASS)->withList = true;
    push(WM_COLUMNS_CLASS);
    postWindowMessage(rig->window(), WM_COLUMNS_CLASS);
    processPostedEvents();
    auto *probe = dynamic_cast<ProbeScreen *>(rig->screen());
    QVERIFY(probe != nullptr && probe->list() != nullptr);
    QVERIFY(rig->window()->backButton()->isVisible());
    probe->list()->setFocus();
    // QTRY_COMPARE because setting focus may take effect only once events are processed.
    QTRY_COMPARE(QApplication::focusWidget(), probe->list());

    // The list ignores the key-up, which then climbs through the screen to the window.
    const qsizetype created = rig->createdScreens.size();
    QTest::keyClick(probe->list(), Qt::Key(key), modifiers);
    processPostedEvents();
    QCOMPARE(topMessage(), quint32(WM_OVERVIEW_CLASS));
    // Exactly one new screen, the overview, was created by the key: the window went back one step,
    // not more.
    QCOMPARE(rig->createdScreens.mid(created), QList<unsigned>{WM_OVERVIEW_CLASS});
}

void TestMainWindow::wheelScrollsOnlyOverTheScrollBox() {
    auto rig = startWithProbes({WM_DASHBOARD}, {});
    // The scroll box is enabled before the dashboard is rebuilt, so the new screen has one to
    // scroll.
    probe(WM_DASHBOARD)->withScrollBox = true;
    push(WM_DASHBOARD);
    postWindowMessage(rig->window(), WM_DASHBOARD);
    processPostedEvents();
    auto *probe = dynamic_cast<ProbeScreen *>(rig->screen());
    QVERIFY(probe != nullptr && probe->scrollBox() != nullptr);
    QScrollBar *bar = probe->scrollBox()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);

    // Builds a vertical wheel event at the widget's centre and sends it directly to that widget,
    // so the result does not depend on where the window sits on screen.
    const auto wheel = [](QWidget *widget, int delta) {
        const QPointF local(widget->width() / 2.0, widget->height() / 2.0);
        QWheelEvent event(local, widget->mapToGlobal(local), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &event);
    };
    // Two notches down scroll by the system's lines per notch, once.
    wheel(probe->scrollBox()->viewport(), -240);
    QCOMPARE(bar->value(), QApplication::wheelScrollLines() * bar->singleStep());
    // One notch up brings the bar back to its top.
    wheel(probe->scrollBox()->viewport(), 120);
    QCOMPARE(bar->value(), 0);
    // Outside the scroll box nothing scrolls.
    wheel(rig->window()->titleLabel(), -120);
    QCOMPARE(bar->value(), 0);
}

void TestMainWindow::messagePostedDuringLoadingWaits() {
    auto rig = startWithProbes({WM_DASHBOARD, WM_COLUMNS_CLASS}, {WM_DASHBOARD});
    QWidget *window = rig->window();
    // A screen whose loading lets pending messages run (as a message box does) while a
    // navigation request is already queued.
    probe(WM_COLUMNS_CLASS)->onSetData = [window](Screen *) {
        postWindowMessage(window, WM_DASHBOARD);
        QCoreApplication::processEvents();
    };
    probe(WM_DASHBOARD)->log.clear();
    probe(WM_COLUMNS_CLASS)->log.clear();
    postWindowMessage(window, WM_COLUMNS_CLASS);
    processPostedEvents();
    // The columns screen logs both the start and the end of its load, so it was not destroyed
    // while the load was running.
    QCOMPARE(probe(WM_COLUMNS_CLASS)->log,
             (QStringList{QStringLiteral("setdata 1131"), QStringLiteral("setdata done 1131")}));
    QCOMPARE(probe(WM_DASHBOARD)->log,
             (QStringList{QStringLiteral("setdata 1129"), QStringLiteral("setdata done 1129")}));
    // The last two screens were created columns first, then dashboard, so the request posted
    // during loading ran only after the load returned.
    QCOMPARE(rig->createdScreens.mid(rig->createdScreens.size() - 2),
             (QList<unsigned>{WM_COLUMNS_CLASS, WM_DASHBOARD}));
    QCOMPARE(rig->screen()->screenType(), int(WM_DASHBOARD));
}

void TestMainWindow::navigationWaitsForTheScreensHandler_data() {
    QTest::addColumn<bool>("box");
    QTest::newRow("error box") << true;
    QTest::newRow("blocking call") << false;
}

// A screen's handler (a button of it, say) runs outside the window's handlers. While its error
// box, or the socket's log during its blocking call, lets events run, a navigation request
// must not destroy the screen under it; the request runs after the handler, in its order.
void TestMainWindow::navigationWaitsForTheScreensHandler() {
    QFETCH(bool, box);
    auto rig = startWithProbes({WM_DASHBOARD, WM_OVERVIEW_CLASS, WM_COLUMNS_CLASS},
                               {WM_DASHBOARD, WM_COLUMNS_CLASS});
    QWidget *window = rig->window();
    // QPointer turns null when the screen is deleted, which shows exactly when navigation
    // destroyed it.
    const QPointer<Screen> screen = rig->screen();
    const qsizetype created = rig->createdScreens.size();
    // Makes the rig's notifier run pending events while its box is up, the way a modal box's own
    // loop would.
    rig->notifier.duringBox = [] { QCoreApplication::processEvents(); };

    // The user asked for another screen while the handler was blocked.
    postWindowMessage(window, WM_OVERVIEW_CLASS);
    if (box) {
        showError(QStringLiteral("Selhala komunikace"));
    } else {
        // beginWait and endWait bracket the blocking call, and processEvents between them gives
        // the pending request a chance to run.
        beginWait();
        QCoreApplication::processEvents();
        endWait();
    }
    // The screen, the rig's current screen and the creation count are all unchanged, so the
    // request was held back, not run.
    QVERIFY(!screen.isNull());
    QCOMPARE(rig->screen(), screen.data());
    QCOMPARE(rig->createdScreens.size(), created);
    // The handler goes on and asks for a screen itself.
    postWindowMessage(window, WM_DASHBOARD);

    // Back in ordinary event handling, both held requests run in posted order, overview first, and
    // the old screen is deleted.
    processPostedEvents();
    QVERIFY(screen.isNull());
    QCOMPARE(rig->createdScreens.mid(created), (QList<unsigned>{WM_OVERVIEW_CLASS, WM_DASHBOARD}));
    QCOMPARE(rig->screen()->screenType(), int(WM_DASHBOARD));
}

void TestMainWindow::titleBarLayout() {
    auto rig = startWithProbes({WM_DASHBOARD, WM_COLUMNS_CLASS}, {WM_DASHBOARD});
    // The dashboard context is turned into a columns context with an abbreviation too long for the
    // title, so the title must be elided.
    g_navigation->current()->setMessage(WM_COLUMNS_CLASS);
    g_navigation->current()->setClassAbbrev(
        QStringLiteral("třída s velmi dlouhým názvem, který se do titulku nevejde ani náhodou"));
    postWindowMessage(rig->window(), WM_COLUMNS_CLASS);
    processPostedEvents();
    const MainWindow &window = *rig->window();
    const QWidget *panel = window.activityPanel();
    const QWidget *toolBar = window.actionToolBar();
    QCOMPARE(panel->width(), window.width());
    QCOMPARE(toolBar->x() + toolBar->width(), panel->width());
    // The toolbar is 39 pixels wide and flush right, the title starts at 55 after the Back button,
    // and 21 pixels are left on its right. At width 900 the title gets 900 - 55 - 39 - 21 = 785.
    QCOMPARE(toolBar->width(), 39);
    QCOMPARE(window.titleLabel()->x(), 55);
    QCOMPARE(window.titleLabel()->width(), panel->width() - 55 - toolBar->width() - 21);
    const QString title = window.titleLabel()->text();
    // The elided title ends in "..." and fits its label in that label's own font.
    QVERIFY(title.endsWith(QStringLiteral("...")));
    QVERIFY(QFontMetrics(window.titleLabel()->font()).horizontalAdvance(title) <=
            window.titleLabel()->width());
    // Wider window, longer room.
    rig->window()->resize(900, 640);
    processPostedEvents();
    QCOMPARE(toolBar->x() + toolBar->width(), 900);
    QCOMPARE(window.titleLabel()->width(), 900 - 55 - 39 - 21);
    // The screen sits below the 50-pixel bar and takes the rest: 640 - 50 = 590 high.
    QCOMPARE(rig->screen()->geometry(), QRect(0, 50, 900, 590));
    // Without the back button the labels start at its place.
    g_navigation->clear();
    postWindowMessage(rig->window(), WM_ACCESS_POINT);
    processPostedEvents();
    QCOMPARE(window.titleLabel()->x(), 7);
    QCOMPARE(window.titleLabel()->width(), 900 - 7 - 0 - 21);
}

void TestMainWindow::initialSizeAndOuterMinimum() {
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    // ProcessObjects lives in a temporary directory for as long as the window does, so the window
    // can be built without a rig.
    const ProcessObjects processObjects(directory.filePath(QStringLiteral("vmw")));
    MainWindow window{ScreenRegistry()};
    // Before show, the window has its designed size.
    QCOMPARE(window.size(), QSize(584, 611));
    // How a window is fitted to a smaller screen is TestScreenFit's matter.
    if (const QSize room = window.screen()->availableSize();
        room.width() < 700 || room.height() < 640)
        QSKIP("the screen has no room for the designed window");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    processPostedEvents();
    // A screen with room for it keeps the designed height.
    QCOMPARE(window.height(), 611);
    // The smallest window, frame included, is 600 x 480.
    window.resize(500, 300);
    processPostedEvents();
    QCOMPARE(window.frameGeometry().size(), QSize(600, 480));
    // Above the minimum, a resize is taken exactly.
    window.resize(700, 500);
    processPostedEvents();
    QCOMPARE(window.size(), QSize(700, 500));
}

void TestMainWindow::aboutBoxAndMenu() {
    auto rig = startWithProbes({WM_DASHBOARD}, {WM_DASHBOARD});
    MainWindow &window = *rig->window();
    rig->notifier.calls.clear();
    window.action(TitleBarAction::About)->trigger();
    // About goes through the notifier as an information message, not a widget of the window.
    QCOMPARE(rig->notifier.messages(),
             QStringList{QStringLiteral("information:Velmora\r\nVerze: 3.1.2")});

    window.action(TitleBarAction::Menu)->trigger();
    QMenu *menu = window.actionPopupMenu();
    QTRY_VERIFY(menu->isVisible());
    QStringList offered;
    // Hidden menu actions are skipped, so only Logout and About are offered on the dashboard.
    for (const QAction *action : menu->actions())
        if (action->isVisible())
            offered << action->text();
    QCOMPARE(offered, (QStringList{QStringLiteral("Odhlásit"), QStringLiteral("O aplikaci")}));
    // It opens below the bar, its right edge at the menu button's right edge.
    const QToolButton *button = window.toolButton(TitleBarAction::Menu);
    // The anchor is the Menu button's right edge in window coordinates at y 44, 6 pixels above the
    // bar's 50-pixel bottom, mapped to global coordinates.
    const QPoint anchor = window.mapToGlobal(
        QPoint(window.actionToolBar()->x() + button->x() + button->width(), 50 - 6));
    QCOMPARE(menu->geometry().top(), anchor.y());
    // The menu is placed so its right edge meets the anchor: its left edge is the anchor's x minus
    // the menu's size hint width.
    QCOMPARE(menu->geometry().left(), anchor.x() - menu->sizeHint().width());
    menu->hide();

    // Every button names its key.
    QCOMPARE(window.action(TitleBarAction::Refresh)->toolTip(),
             QStringLiteral("Obnovení dat (F5)"));
    QCOMPARE(window.action(TitleBarAction::Edit)->toolTip(), QStringLiteral("Upravit (F2)"));
    QCOMPARE(window.action(TitleBarAction::History)->toolTip(),
             QStringLiteral("Historie předmětu (Ctrl+H)"));
    QCOMPARE(window.action(TitleBarAction::MultiChoice)->toolTip(),
             QStringLiteral("Hromadný výběr (Ctrl+M)"));
    QCOMPARE(window.action(TitleBarAction::OK)->toolTip(), QStringLiteral("Potvrdit (Ctrl+Enter)"));
    QCOMPARE(window.action(TitleBarAction::Cancel)->toolTip(), QStringLiteral("Storno (Esc)"));
    QCOMPARE(window.action(TitleBarAction::Menu)->toolTip(), QStringLiteral("Nabídka (F10)"));
    QCOMPARE(window.action(TitleBarAction::Back)->toolTip(),
             QStringLiteral("Zpět (Esc, Backspace, Alt+←)"));
}

void TestMainWindow::shortcutsTriggerTheActions_data() {
    QTest::addColumn<QList<unsigned>>("stack");
    QTest::addColumn<bool>("picker");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // What the screen logs, or "back" when the window went back a step, or "menu".
    QTest::addColumn<QString>("effect");
    const QList<unsigned> lesson{WM_DASHBOARD, WM_RECORD_TEACHER};
    const QList<unsigned> editor{WM_DASHBOARD, WM_RECORD_TEACHER, WM_ENTRY_TEACHER};
    const QList<unsigned> day{WM_DASHBOARD, WM_OVERVIEW_TEACHER};
    const QList<unsigned> grades{WM_DASHBOARD, WM_GRADING_CLASS};
    QTest::newRow("F2 edit") << lesson << false << int(Qt::Key_F2) << 0 << "message 1528 0 0";
    QTest::newRow("Ctrl+H history")
        << lesson << false << int(Qt::Key_H) << int(Qt::ControlModifier) << "message 1532 0 0";
    QTest::newRow("F5 refresh") << day << false << int(Qt::Key_F5) << 0 << "refresh";
    QTest::newRow("Ctrl+Enter OK")
        << editor << false << int(Qt::Key_Return) << int(Qt::ControlModifier) << "message 1530 0 0";
    // Keypad Enter with Ctrl is accepted like Return with Ctrl.
    QTest::newRow("Ctrl+keypad Enter OK")
        << editor << false << int(Qt::Key_Enter) << int(Qt::ControlModifier | Qt::KeypadModifier)
        << "message 1530 0 0";
    QTest::newRow("Escape in an editor") << editor << false << int(Qt::Key_Escape) << 0 << "back";
    // In a picker, Escape becomes the cancel message instead of navigation.
    QTest::newRow("Escape in a picker")
        << grades << true << int(Qt::Key_Escape) << 0 << "message 1524 0 0";
    QTest::newRow("Escape on a list goes back")
        << day << false << int(Qt::Key_Escape) << 0 << "back";
    // With only the dashboard on the stack, Escape has no step to go back to and no action to
    // give.
    QTest::newRow("Escape where there is no way back")
        << QList<unsigned>{WM_DASHBOARD} << false << int(Qt::Key_Escape) << 0 << "";
    QTest::newRow("F10 menu") << QList<unsigned>{WM_DASHBOARD} << false << int(Qt::Key_F10) << 0
                              << "menu";
    QTest::newRow("F2 where nothing is edited") << day << false << int(Qt::Key_F2) << 0 << "";
}

void TestMainWindow::shortcutsTriggerTheActions() {
    QFETCH(QList<unsigned>, stack);
    QFETCH(bool, picker);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, effect);
    // The same list gives both the probes and the stack, so every screen that can be reached by
    // going back is a probe.
    auto rig = startWithProbes(stack, stack);
    const auto probe = this->probe(stack.last());
    // entry is set on every row, so F2 doing nothing on the day overview shows that Edit depends
    // on more than this flag.
    probe->entry = true;
    probe->picker = picker;
    rig->window()->updateTitleBar();
    probe->log.clear();
    // The count is taken after setup, so the other effects can prove that the key created no
    // screen.
    const int created = rig->createdScreens.size();
    QTest::keyClick(rig->window(), static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    processPostedEvents();
    if (effect == QLatin1String("back")) {
        // Going back shows up as the screen below being the last one created and its context being
        // on top.
        QCOMPARE(rig->createdScreens.last(), stack.at(stack.size() - 2));
        QCOMPARE(topMessage(), quint32(stack.at(stack.size() - 2)));
    } else if (effect == QLatin1String("menu")) {
        QTRY_VERIFY(rig->window()->actionPopupMenu()->isVisible());
        rig->window()->actionPopupMenu()->hide();
    } else {
        // Keys the window passed on to the screen are not actions.
        QStringList actions;
        for (const QString &line : std::as_const(probe->log))
            if (!line.startsWith(QStringLiteral("key ")))
                actions << line;
        QCOMPARE(actions, effect.isEmpty() ? QStringList() : QStringList{effect});
        QCOMPARE(rig->createdScreens.size(), created);
    }
}

void TestMainWindow::destructionFreesTheSingleObjects() {
    // Starts with no probes and an empty stack, since only the global objects matter here.
    auto rig = startWithProbes({}, {});
    QVERIFY(g_settings != nullptr && g_schoolOptions != nullptr && g_userAccess != nullptr);
    // finish must reset all three globals to null, not merely leave them behind.
    rig->finish();
    QVERIFY(g_settings == nullptr);
    QVERIFY(g_schoolOptions == nullptr);
    QVERIFY(g_userAccess == nullptr);
}

void TestMainWindow::pickerOverTheScreen() {
    QStringList log;
    auto rig = std::make_unique<ClientRig>();
    // A real PickingScreen replaces the probe for grading and writes to this test's log.
    rig->registerScreen(WM_GRADING_CLASS,
                        [&log](QWidget *owner) { return createPickingScreen(owner, &log); });
    rig->start();
    QTRY_VERIFY(rig->screenAs<AccessPointScreen>() != nullptr);
    push(WM_DASHBOARD);
    push(WM_GRADING_CLASS);
    postWindowMessage(rig->window(), WM_GRADING_CLASS);
    processPostedEvents();
    auto *screen = rig->screenAs<PickingScreen>();
    QVERIFY(screen != nullptr);
    QVERIFY(!screen->isPickData());

    screen->openPicker();
    PickerScreen *picker = screen->picker();
    QVERIFY(picker->isVisible());
    // The picker belongs to the window, not the screen, and covers the window's free client area.
    QCOMPARE(picker->parentWidget(), static_cast<QWidget *>(rig->window()));
    QCOMPARE(picker->geometry(), Screen::freeClientRect(rig->window()));
    // isPickData turns true only once the picker is open.
    QVERIFY(screen->isPickData());

    picker->choose(42);
    processPostedEvents();
    // Choosing row 42 reaches the screen as a picker result, and the picker hides.
    QCOMPARE(log, QStringList{QStringLiteral("picker 1525 7 42")});
    QVERIFY(!picker->isVisible());

    // Back while the picker is open only closes it.
    screen->openPicker();
    // With the picker open, Back only closes it: the log gains the picker's cancel line and the
    // same screen stays.
    rig->window()->action(TitleBarAction::Back)->trigger();
    processPostedEvents();
    QCOMPARE(log.last(), QStringLiteral("picker 1524 0 0"));
    QCOMPARE(rig->screen(), screen);
    QVERIFY(!picker->isVisible());

    // The picker goes with its screen.
    QPointer<PickerScreen> alive(picker);
    postWindowMessage(rig->window(), WM_ACCESS_POINT);
    processPostedEvents();
    QVERIFY(alive.isNull());
}

void TestMainWindow::nextScreenTheCommonWay() {
    QStringList log;
    ClientRig rig;
    rig.registerScreen(WM_GRADING_CLASS,
                       [&log](QWidget *owner) { return createPickingScreen(owner, &log); });
    auto next = std::make_shared<ProbeSetup>();
    next->screenType = WM_GRADE_EDIT_CLASS;
    // This probe setup lives outside m_probes, which is only filled by startWithProbes.
    rig.registerScreen(WM_GRADE_EDIT_CLASS, ProbeScreen::factory(next));
    rig.start();
    QTRY_VERIFY(rig.screenAs<AccessPointScreen>() != nullptr);
    push(WM_DASHBOARD);
    // Only from the screen's own context.
    QVERIFY(!std::unique_ptr<PickingScreen>(createPickingScreen(nullptr, &log))->openPupil(5));
    push(WM_GRADING_CLASS);
    // The grading context gets kind 9, so the later check can show openPupil replaced it.
    g_navigation->current()->setActiveKind(9);
    postWindowMessage(rig.window(), WM_GRADING_CLASS);
    processPostedEvents();
    auto *screen = rig.screenAs<PickingScreen>();
    // openPupil pushes the grade-edit context at once, before any posted event runs, with the
    // class copied, key 1005 and kind 0.
    QVERIFY(screen->openPupil(5));
    const NavigationContext *top = g_navigation->current();
    QCOMPARE(top->message(), quint32(WM_GRADE_EDIT_CLASS));
    QCOMPARE(top->classAbbrev(), QStringLiteral("6.A"));
    QCOMPARE(top->activeKey1(), 1005);
    QCOMPARE(top->activeKind(), 0);
    // The screen itself changes only when posted events run.
    processPostedEvents();
    QCOMPARE(rig.screen()->screenType(), int(WM_GRADE_EDIT_CLASS));
    // Back: the screen's own context names the chosen row.
    rig.window()->goBack();
    processPostedEvents();
    const NavigationContext *own = g_navigation->current();
    QCOMPARE(own->message(), quint32(WM_GRADING_CLASS));
    QCOMPARE(own->activeKind(), 0);
    QCOMPARE(own->activeKey1(), 5);
}

QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"
