/*
 * Drives the client's start-up through a ClientRig against tarveld processes, checking the screens
 * the window creates, the boxes the rig's notifier records, the saved configuration and the global
 * navigation and user-access state. One server, started in initTestCase, serves every test that
 * needs a working back end. Tests that need a dead one start their own TarveldProcess, keep its
 * port and stop it, so the client meets a port where nothing answers. Most tests build a fresh
 * ClientRig and either start it bare to reach the access point screen or write a configuration
 * first so it goes through the connection check to login. Several tests hook the notifier's
 * duringBox callback to act while an error box is open, then use QPointer to see whether the
 * screen behind the box was deleted.
 */
#include "support/ClientRig.h"
#include "support/TarveldProcess.h"
#include "support/Wait.h"

#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/LoginQueries.h"
#include "data/Navigation.h"
#include "data/NavigationContext.h"
#include "data/UserAccess.h"
#include "screens/AccessPointScreen.h"
#include "screens/ConnectingScreen.h"
#include "screens/Dashboard.h"
#include "screens/LoginScreen.h"
#include "ui/MainWindow.h"
#include "ui/WindowMessageEvent.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QtTest>

// The start-up path against a live tarveld: access point, connection check, login, dashboard,
// and the ways it can fail.
class TestStartFlow : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every other slot; if the shared server fails to start, the text it filled
    // into error becomes the failure message, and QtTest then runs none of the remaining tests.
    void initTestCase();
    void freshStartShowsAccessPointScreen();
    void accessPointValidation_data();
    void accessPointValidation();
    void savingReachesConnectionThenLogin();
    void loginValidation_data();
    void loginValidation();
    void refusedLoginKeepsPasswordFocused_data();
    void refusedLoginKeepsPasswordFocused();
    void goodLoginShowsDashboard();
    void passwordIsNotKeptOnceSent_data();
    void passwordIsNotKeptOnceSent();
    void backDoesNothingOnDashboard();
    void logOutLeadsToLogin();
    void activationKeyFromLoginMenu();
    void serverDownThenRetry();
    void settingsDuringFailedCheckWaitsForItsBox();
    void secondLoginDuringErrorBoxKeepsTheScreen();
    void serverStoppedMidSession();
    void expiredSessionShowsRedNotice();

private:
    // Starts a client configured for port and waits for its login screen.
    void startToLogin(ClientRig &rig, quint16 port);
    static QStringList visibleToolButtons(const MainWindow &window);

    // Shared back end for tests that need a working server; started once and reused, so tests must
    // not stop it.
    TarveldProcess m_server;
};

namespace {

// Upper bound in milliseconds for waits that involve the server, far above the five-second default
// of the plain QTRY macros, which are used only for steps that stay inside the client.
constexpr int WaitMs = 60000;

// Builds the form in which the notifier's messages() reports an error box, so expected texts
// compare directly with the recorded list.
QString errorBox(const QString &text) {
    return QStringLiteral("error:") + text;
}

} // namespace

void TestStartFlow::initTestCase() {
    QString error;
    QVERIFY2(m_server.start(error), qPrintable(error));
}

// isVisibleTo(toolbar) judges visibility relative to the toolbar rather than the screen, so the
// result depends only on which buttons the client has shown or hidden and holds even while the
// window is not exposed.
QStringList TestStartFlow::visibleToolButtons(const MainWindow &window) {
    QStringList result;
    for (const QToolButton *button : window.actionToolBar()->findChildren<QToolButton *>())
        if (button->isVisibleTo(window.actionToolBar()))
            result << button->objectName();
    return result;
}

// Uses the demo activation key and the loopback address; because a configuration exists before
// start, the rig skips the access point screen and goes straight to the connection check.
void TestStartFlow::startToLogin(ClientRig &rig, quint16 port) {
    rig.writeConfiguration(DemoActivationKey, QStringLiteral("127.0.0.1"), port);
    rig.start();
    QTRY_VERIFY_WITH_TIMEOUT(rig.screenAs<LoginScreen>() != nullptr, WaitMs);
}

// With no configuration written, the access point screen is the only screen created, with no back
// button, no toolbar buttons and the focus in the key edit.
void TestStartFlow::freshStartShowsAccessPointScreen() {
    ClientRig rig;
    rig.start();
    QTRY_VERIFY(rig.screenAs<AccessPointScreen>() != nullptr);
    const MainWindow &window = *rig.window();
    QVERIFY(!window.backButton()->isVisible());
    QVERIFY(visibleToolButtons(window).isEmpty());
    QCOMPARE(window.titleLabel()->text(), QStringLiteral("Velmora"));
    QCOMPARE(window.subTitleLabel()->text(), QStringLiteral("Nastavení přístupového bodu"));
    QCOMPARE(window.screenType(), 1124);
    QCOMPARE(rig.createdScreens, QList<unsigned>{WM_ACCESS_POINT});

    auto *screen = rig.screenAs<AccessPointScreen>();
    QVERIFY(screen->activationKeyEdit()->hasFocus());
    QCOMPARE(screen->portEdit()->text(), QStringLiteral("7077"));
    // The activation key is masked until the user asks to see it.
    QCOMPARE(screen->activationKeyEdit()->echoMode(), QLineEdit::Password);
    screen->showKeyAction()->trigger();
    QCOMPARE(screen->activationKeyEdit()->echoMode(), QLineEdit::Normal);
    screen->showKeyAction()->trigger();
    QCOMPARE(screen->activationKeyEdit()->echoMode(), QLineEdit::Password);
    // The show button is reachable from the keyboard: Tab from the key, Space toggles, Tab on
    // to the address.
    QTest::keyClick(screen->activationKeyEdit(), Qt::Key_Tab);
    QVERIFY(screen->showKeyButton()->hasFocus());
    QTest::keyClick(screen->showKeyButton(), Qt::Key_Space);
    QCOMPARE(screen->activationKeyEdit()->echoMode(), QLineEdit::Normal);
    QTest::keyClick(screen->showKeyButton(), Qt::Key_Tab);
    QVERIFY(screen->addressEdit()->hasFocus());
    // Backtab from the address returns the focus to the show button, so the next Space masks the
    // key again.
    QTest::keyClick(screen->addressEdit(), Qt::Key_Backtab);
    QTest::keyClick(screen->showKeyButton(), Qt::Key_Space);
    QCOMPARE(screen->activationKeyEdit()->echoMode(), QLineEdit::Password);
    // The port takes digits only.
    screen->portEdit()->clear();
    // Of the seven characters typed only the four digits are kept, giving 7077; letters and the
    // minus sign are refused.
    QTest::keyClicks(screen->portEdit(), QStringLiteral("7a0x7-7"));
    QCOMPARE(screen->portEdit()->text(), QStringLiteral("7077"));
    // Screenshot names are numbered by their place in the start-up sequence: access point, failed
    // connection, login, dashboard, logged out, server stopped.
    rig.screenshot(QStringLiteral("1-access-point"));
}

// Each row gives the field values, the single error the save must report and the object name of
// the widget that must then hold the focus. The rows show the key is checked first, then the
// address, then the port. With everything empty only the key is reported. Blanks count as missing.
// Port 0 is reported as missing, while 65536 and 99999 fall outside 1 to 65535.
void TestStartFlow::accessPointValidation_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    QTest::newRow("no key") << ""
                            << "127.0.0.1"
                            << "7077"
                            << "Není zadán aktivační klíč."
                            << "AktivacniKlicEdit";
    QTest::newRow("blank key") << "   "
                               << "127.0.0.1"
                               << "7077"
                               << "Není zadán aktivační klíč."
                               << "AktivacniKlicEdit";
    QTest::newRow("nothing at all") << ""
                                    << ""
                                    << ""
                                    << "Není zadán aktivační klíč."
                                    << "AktivacniKlicEdit";
    QTest::newRow("blank address") << "KEY"
                                   << "  "
                                   << "7077"
                                   << "Není zadána adresa webové služby."
                                   << "AdresaEdit";
    QTest::newRow("no port") << "KEY"
                             << "host"
                             << ""
                             << "Není zadán port."
                             << "PortEdit";
    QTest::newRow("port 0") << "KEY"
                            << "host"
                            << "0"
                            << "Není zadán port."
                            << "PortEdit";
    QTest::newRow("port 65536") << "KEY"
                                << "host"
                                << "65536"
                                << "Port musí být číslo od 1 do 65535."
                                << "PortEdit";
    QTest::newRow("port 99999") << "KEY"
                                << "host"
                                << "99999"
                                << "Port musí být číslo od 1 do 65535."
                                << "PortEdit";
}

void TestStartFlow::accessPointValidation() {
    QFETCH(QString, key);
    QFETCH(QString, address);
    QFETCH(QString, port);
    QFETCH(QString, message);
    QFETCH(QString, focused);

    ClientRig rig;
    rig.start();
    QTRY_VERIFY(rig.screenAs<AccessPointScreen>() != nullptr);
    auto *screen = rig.screenAs<AccessPointScreen>();
    screen->activationKeyEdit()->setText(key);
    screen->addressEdit()->setText(address);
    screen->portEdit()->setText(port);
    // Start-up may already have recorded calls; clearing them leaves only what the save produced.
    rig.notifier.calls.clear();
    QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
    // Lets the work posted by the click finish before the box and the focus are checked.
    processPostedEvents();

    QCOMPARE(rig.notifier.messages(), QStringList{errorBox(message)});
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    QCOMPARE(rig.screen(), screen);
    // A rejected save writes no configuration file.
    QVERIFY(!QFile::exists(rig.configurationPath()));
}

void TestStartFlow::savingReachesConnectionThenLogin() {
    ClientRig rig;
    rig.start();
    QTRY_VERIFY(rig.screenAs<AccessPointScreen>() != nullptr);
    auto *screen = rig.screenAs<AccessPointScreen>();
    // Blanks around the key and the address are trimmed before saving, as the expected file
    // content shows.
    screen->activationKeyEdit()->setText(QStringLiteral("  ") + DemoActivationKey + u' ');
    screen->addressEdit()->setText(QStringLiteral(" 127.0.0.1  "));
    screen->portEdit()->setText(QString::number(m_server.port()));
    // Enter in an edit saves, as the button does.
    QTest::keyClick(screen->addressEdit(), Qt::Key_Return);

    QTRY_VERIFY_WITH_TIMEOUT(rig.screenAs<LoginScreen>() != nullptr, WaitMs);
    // The screens are created in this order: access point, then connection check, then login.
    QCOMPARE(rig.createdScreens, (QList<unsigned>{WM_ACCESS_POINT, WM_CONNECTING, WM_LOGIN}));
    QCOMPARE(rig.notifier.messages(), QStringList());
    // Saved as key=value lines ended by CR LF, with the port as the number the server listens on.
    QCOMPARE(rig.readConfiguration(), QStringLiteral("Aktivační klíč=DEMO7077\r\n"
                                                     "Adresa=127.0.0.1\r\nPort=%1\r\n")
                                          .arg(m_server.port()));

    const MainWindow &window = *rig.window();
    QCOMPARE(window.titleLabel()->text(), QStringLiteral("Základní škola Brno, Lipová 12"));
    // The subtitle must name a school year as two four-digit years and a half-year of 1 or 2; the
    // test does not fix which year.
    QVERIFY2(QRegularExpression(QStringLiteral("^Školní rok \\d{4}/\\d{4}, [12]\\. pololetí$"))
                 .match(window.subTitleLabel()->text())
                 .hasMatch(),
             qPrintable(window.subTitleLabel()->text()));
    QCOMPARE(visibleToolButtons(window), QStringList{QStringLiteral("MenuButton")});
    QVERIFY(!window.backButton()->isVisible());
    auto *login = rig.screenAs<LoginScreen>();
    QVERIFY(!login->errorMemo()->isVisible());
    QVERIFY(login->userNameEdit()->hasFocus());
    rig.screenshot(QStringLiteral("3-login"));
}

// As for the access point, the user name is checked before the password, and blanks count as
// missing, so a blank user with an empty password reports only the user name.
void TestStartFlow::loginValidation_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    QTest::newRow("no user") << ""
                             << "x"
                             << "Není zadáno uživatelské jméno."
                             << "UzivatelskeJmenoEdit";
    QTest::newRow("blank user, no password") << "  "
                                             << ""
                                             << "Není zadáno uživatelské jméno."
                                             << "UzivatelskeJmenoEdit";
    QTest::newRow("blank password") << DemoUser << "   "
                                    << "Není zadáno heslo."
                                    << "HesloEdit";
}

void TestStartFlow::loginValidation() {
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(QString, focused);

    ClientRig rig;
    startToLogin(rig, m_server.port());
    auto *login = rig.screenAs<LoginScreen>();
    login->userNameEdit()->setText(user);
    login->passwordEdit()->setText(password);
    rig.notifier.calls.clear();
    // Clicking the button validates just as Enter does elsewhere; the same message and focus are
    // expected.
    QTest::mouseClick(login->logInButton(), Qt::LeftButton);
    processPostedEvents();
    QCOMPARE(rig.notifier.messages(), QStringList{errorBox(message)});
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    QCOMPARE(rig.screen(), login);
    // Nothing was sent: no run, so no wait cursor.
    QVERIFY(!rig.notifier.calls.contains(QStringLiteral("begin-wait")));
}

// The server's refusal is the same for a wrong password and a wrong activation key, so the
// message names both.
void TestStartFlow::refusedLoginKeepsPasswordFocused_data() {
    QTest::addColumn<QString>("activationKey");
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong password") << DemoActivationKey << "wrong";
    // Any key the server does not hold; the wrong key still passes the connection check and
    // reaches the login screen, and only the login itself is refused.
    QTest::newRow("wrong activation key") << "JINY1234" << DemoPassword;
}

void TestStartFlow::refusedLoginKeepsPasswordFocused() {
    QFETCH(QString, activationKey);
    QFETCH(QString, password);
    ClientRig rig;
    // The row's key is written into the configuration so the client starts with it instead of the
    // demo key startToLogin would use.
    rig.writeConfiguration(activationKey, QStringLiteral("127.0.0.1"), m_server.port());
    rig.start();
    QTRY_VERIFY_WITH_TIMEOUT(rig.screenAs<LoginScreen>() != nullptr, WaitMs);
    auto *login = rig.screenAs<LoginScreen>();
    login->userNameEdit()->setText(DemoUser);
    login->passwordEdit()->setText(password);
    rig.notifier.calls.clear();
    // Keypad Enter in the user name edit sends the login, not only Return in the password edit.
    QTest::keyClick(login->userNameEdit(), Qt::Key_Enter);
    processPostedEvents();
    QCOMPARE(rig.notifier.messages(), QStringList{errorBox(QStringLiteral(
                                          "Neplatné přihlašovací údaje nebo aktivační klíč.\n"
                                          "Aktivační klíč změníte v nabídce (F10)."))});
    QCOMPARE(rig.screen(), login);
    QVERIFY(login->passwordEdit()->hasFocus());
    // The refused password stays in its edit, with the focus, so it can be corrected in place.
    QCOMPARE(login->passwordEdit()->text(), password);
    QCOMPARE(login->userNameEdit()->text(), DemoUser);
    // A refused login leaves no user key and an empty navigation stack.
    QCOMPARE(g_userAccess->userKey(), 0);
    QVERIFY(g_navigation->current() == nullptr);
}

void TestStartFlow::passwordIsNotKeptOnceSent_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted") << DemoPassword << true;
    QTest::newRow("refused") << QStringLiteral("wrong") << false;
}

// Once a login has been sent, the screen's login record no longer holds the password, whether
// the server took it or not.
void TestStartFlow::passwordIsNotKeptOnceSent() {
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    ClientRig rig;
    startToLogin(rig, m_server.port());
    // QPointer turns null if the login screen is deleted, so the test can tell whether the screen
    // still exists after the answer.
    const QPointer<LoginScreen> login = rig.screenAs<LoginScreen>();
    login->userNameEdit()->setText(DemoUser);
    login->passwordEdit()->setText(password);
    QTest::keyClick(login->passwordEdit(), Qt::Key_Return);
    // The login has been answered; the dashboard it asked for has not come yet.
    QVERIFY(!login.isNull());
    // The record keeps the user name it sent and whether the server accepted it, while the
    // password is already empty in both rows.
    QCOMPARE(login->loginCall()->mark(), DemoUser);
    QCOMPARE(login->loginCall()->isAuthorized(), accepted);
    QCOMPARE(login->loginCall()->password(), QString());
    // Only an accepted login goes on to the dashboard; a refused one leaves the same screen object
    // current.
    if (accepted)
        QTRY_VERIFY_WITH_TIMEOUT(rig.screenAs<Dashboard>() != nullptr, WaitMs);
    else
        QCOMPARE(rig.screen(), login.data());
}

void TestStartFlow::goodLoginShowsDashboard() {
    ClientRig rig;
    startToLogin(rig, m_server.port());
    // Blanks around the credentials are not sent.
    rig.logInToDashboard(QStringLiteral("  novakova "), QStringLiteral(" demo2024  "));
    QCOMPARE(rig.notifier.messages(), QStringList());

    const MainWindow &window = *rig.window();
    QVERIFY(g_userAccess->fullName().contains(QStringLiteral("Nováková")));
    QCOMPARE(window.titleLabel()->text(), g_userAccess->fullName());
    QCOMPARE(window.screenType(), 1129);
    QVERIFY(!window.backButton()->isVisible());
    QCOMPARE(visibleToolButtons(window), QStringList{QStringLiteral("MenuButton")});
    // Once logged in, the title bar offers log-out and about, while the activation key change
    // offered on the login screen is hidden.
    QVERIFY(window.action(TitleBarAction::LogOut)->isVisible());
    QVERIFY(window.action(TitleBarAction::About)->isVisible());
    QVERIFY(!window.action(TitleBarAction::ActivationKey)->isVisible());

    // A fresh stack holding the dashboard's context alone.
    NavigationContext *top = g_navigation->current();
    QVERIFY(top != nullptr);
    QCOMPARE(top->message(), 1129u);
    // Popping once empties the stack, which proves the dashboard's context was its only entry; a
    // new dashboard context is then pushed so the stack again holds one entry.
    QVERIFY(g_navigation->pop());
    QVERIFY(g_navigation->current() == nullptr);
    auto context = std::make_unique<NavigationContext>();
    context->setMessage(WM_DASHBOARD);
    QVERIFY(g_navigation->push(std::move(context)));

    // The demo teacher's entry points after the lessons taught now, in the server's order, and
    // last the reminder of her lessons still without a topic.
    auto *dashboard = rig.screenAs<Dashboard>();
    QStringList firstLines;
    for (int i = 0; i < dashboard->objectList().count(); ++i)
        firstLines << dashboard->tileLines(i).value(0);
    // The tile whose first line is the header for today's teaching splits the list: every tile
    // before it is a lesson taught right now, and every tile after it is compared in order.
    const int now = firstLines.indexOf(QStringLiteral("Dnes vyučuji"));
    QVERIFY(now >= 0);
    for (int i = 0; i < now; ++i)
        QVERIFY2(firstLines.at(i).startsWith(QStringLiteral("Právě vyučuji ")),
                 qPrintable(firstLines.at(i)));
    // After the header come four class books, six class or group tiles, then the reminder, eleven
    // tiles in all; 3.A appears twice because two of its subjects are taught.
    QCOMPARE(
        firstLines.mid(now + 1),
        (QStringList{"Třídní kniha 1.A", "Třídní kniha 1.B", "Třídní kniha 2.A", "Třídní kniha 3.A",
                     "1.A", "1.B", "2.A", "3.A", "3.A", "AJ1", "Nezapsané hodiny"}));
    // now + 5 is the fifth tile after the header, the first 1.A tile; now + 9 is the second 3.A
    // tile; now + 10 is AJ1, whose third line names a group rather than a class.
    QCOMPARE(dashboard->tileLines(now + 5),
             (QStringList{"1.A", "Český jazyk", "Klasifikace třídy"}));
    QCOMPARE(dashboard->tileLines(now + 9),
             (QStringList{"3.A", "Hudební výchova", "Klasifikace třídy"}));
    QCOMPARE(dashboard->tileLines(now + 10).value(2), QStringLiteral("Klasifikační skupina"));
    QVERIFY(dashboard->scrollBox()->isVisible());
    QVERIFY(!dashboard->emptyLabel()->isVisible());
    // The first tile is selected when the dashboard opens.
    QCOMPARE(dashboard->itemIndex(), 0);
    rig.screenshot(QStringLiteral("4-dashboard"));
}

void TestStartFlow::backDoesNothingOnDashboard() {
    ClientRig rig;
    rig.startToDashboard(m_server.port());
    Screen *dashboard = rig.screen();
    const int created = rig.createdScreens.size();

    // Back is tried three ways in turn: the Backspace key, a posted back message and a direct
    // goBack call; none may change the screen or create a new one.
    QTest::keyClick(rig.window(), Qt::Key_Backspace);
    postWindowMessage(rig.window(), WM_ACTION_BACK);
    rig.window()->goBack();
    processPostedEvents();

    QCOMPARE(rig.screen(), dashboard);
    QCOMPARE(rig.createdScreens.size(), created);
    QCOMPARE(g_navigation->current()->message(), 1129u);
}

void TestStartFlow::logOutLeadsToLogin() {
    ClientRig rig;
    rig.startToDashboard(m_server.port());
    rig.window()->action(TitleBarAction::LogOut)->trigger();
    QTRY_VERIFY(rig.screenAs<LoginScreen>() != nullptr);
    // Logging out clears the navigation stack, the user key and the ticket.
    QVERIFY(g_navigation->current() == nullptr);
    QCOMPARE(g_userAccess->userKey(), 0);
    QCOMPARE(g_userAccess->ticket(), 0);
    QVERIFY(!rig.screenAs<LoginScreen>()->errorMemo()->isVisible());
    // The menu now offers only the change of the activation key.
    QStringList offered;
    for (const QAction *action : rig.window()->actionPopupMenu()->actions())
        if (action->isVisible())
            offered << action->text();
    QCOMPARE(offered, QStringList{QStringLiteral("Změnit aktivační klíč")});
    // The title goes back to the school name shown before login.
    QCOMPARE(rig.window()->titleLabel()->text(), QStringLiteral("Základní škola Brno, Lipová 12"));
}

void TestStartFlow::activationKeyFromLoginMenu() {
    ClientRig rig;
    startToLogin(rig, m_server.port());
    rig.window()->action(TitleBarAction::ActivationKey)->trigger();
    QTRY_VERIFY(rig.screenAs<AccessPointScreen>() != nullptr);
    auto *screen = rig.screenAs<AccessPointScreen>();
    // The access point screen reached from the login menu is filled from the stored configuration,
    // with the port as the server's number.
    QCOMPARE(screen->activationKeyEdit()->text(), DemoActivationKey);
    QCOMPARE(screen->addressEdit()->text(), QStringLiteral("127.0.0.1"));
    QCOMPARE(screen->portEdit()->text(), QString::number(m_server.port()));
}

void TestStartFlow::serverDownThenRetry() {
    // A server is started only to obtain a port, then stopped, so the client is configured for an
    // address where nothing answers.
    TarveldProcess server;
    QString error;
    QVERIFY2(server.start(error), qPrintable(error));
    const quint16 port = server.port();
    server.stop();

    ClientRig rig;
    rig.writeConfiguration(DemoActivationKey, QStringLiteral("127.0.0.1"), port);
    // Kept to prove that neither the failed check nor the retry rewrites the configuration.
    const QString configuration = rig.readConfiguration();
    rig.start();
    // The test treats the enabled connect button as the end of the failed check.
    QTRY_VERIFY_WITH_TIMEOUT(rig.screenAs<ConnectingScreen>() != nullptr &&
                                 rig.screenAs<ConnectingScreen>()->connectButton()->isEnabled(),
                             WaitMs);
    auto *screen = rig.screenAs<ConnectingScreen>();
    QCOMPARE(screen->connectingLabel()->text(),
             QStringLiteral("Selhala komunikace s webovou službou"));
    QCOMPARE(screen->accessPointLabel()->text(), QStringLiteral("127.0.0.1:%1").arg(port));
    // Exactly one error box for the failed check.
    QCOMPARE(rig.notifier.messages().size(), 1);
    QVERIFY(rig.notifier.messages().constFirst().startsWith(QStringLiteral("error:")));
    // While the check has failed, the toolbar shows only the settings button.
    QCOMPARE(visibleToolButtons(*rig.window()), QStringList{QStringLiteral("SettingsButton")});
    QCOMPARE(rig.window()->subTitleLabel()->text(), QStringLiteral("Připojení k webové službě"));
    rig.screenshot(QStringLiteral("2-connection-failed"));

    // The server is restarted on the same port, with no extra arguments, so the retry reaches it
    // with the unchanged configuration.
    QVERIFY2(server.start(error, {}, port), qPrintable(error));
    QTest::mouseClick(screen->connectButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(rig.screenAs<LoginScreen>() != nullptr, WaitMs);
    // The count is still one: the successful retry adds no box.
    QCOMPARE(rig.notifier.messages().size(), 1);
    QCOMPARE(rig.readConfiguration(), configuration);
}

void TestStartFlow::settingsDuringFailedCheckWaitsForItsBox() {
    TarveldProcess server;
    QString error;
    QVERIFY2(server.start(error), qPrintable(error));
    const quint16 port = server.port();
    server.stop();

    ClientRig rig;
    rig.writeConfiguration(DemoActivationKey, QStringLiteral("127.0.0.1"), port);
    QPointer<ConnectingScreen> check;
    bool survivedBox = false;
    // Runs inside every box the notifier shows; once check has been set, later boxes return at
    // once, so only the first box triggers settings.
    rig.notifier.duringBox = [&] {
        if (check != nullptr)
            return;
        // The teacher clicks the settings button while the failed check's box is open.
        check = rig.screenAs<ConnectingScreen>();
        QVERIFY(check != nullptr);
        rig.window()->action(TitleBarAction::Settings)->trigger();
        QCoreApplication::processEvents();
        // Records whether the connecting screen is still current while its box is open, instead of
        // being replaced from under it.
        survivedBox = !check.isNull() && rig.screen() == check.data();
    };
    rig.start();
    QTRY_VERIFY_WITH_TIMEOUT(rig.screenAs<AccessPointScreen>() != nullptr, WaitMs);
    // The settings request takes effect once the box closes: the connecting screen is deleted and
    // the access point screen follows.
    QVERIFY(survivedBox);
    QVERIFY(check.isNull());
    // Only two screens are created because the written configuration skipped the access point
    // screen at start.
    QCOMPARE(rig.createdScreens, (QList<unsigned>{WM_CONNECTING, WM_ACCESS_POINT}));
    QCOMPARE(rig.notifier.messages().size(), 1);
}

void TestStartFlow::secondLoginDuringErrorBoxKeepsTheScreen() {
    TarveldProcess server;
    QString error;
    QVERIFY2(server.start(error), qPrintable(error));
    ClientRig rig;
    startToLogin(rig, server.port());
    // The server is stopped only after login is reached, so the login fails for the network, not
    // as a refusal.
    server.stop();

    const QPointer<LoginScreen> login = rig.screenAs<LoginScreen>();
    login->userNameEdit()->setText(DemoUser);
    login->passwordEdit()->setText(DemoPassword);
    login->passwordEdit()->setFocus();
    int boxes = 0;
    bool survivedBox = false;
    // The nested Enter opens a second box, which calls this hook again; the counter makes that
    // second call return at once, so the nesting stops at two.
    rig.notifier.duringBox = [&] {
        if (++boxes > 1)
            return;
        // Enter again while the failed login's box is open: the second login fails as well
        // and asks for the login screen anew.
        QTest::keyClick(login->passwordEdit(), Qt::Key_Return);
        QCoreApplication::processEvents();
        survivedBox = !login.isNull() && rig.screen() == login.data();
    };
    const qsizetype created = rig.createdScreens.size();
    QTest::keyClick(login->passwordEdit(), Qt::Key_Return);
    // Waits until the original login screen is deleted and a replacement login screen is current.
    QTRY_VERIFY_WITH_TIMEOUT(login.isNull() && rig.screenAs<LoginScreen>() != nullptr, WaitMs);
    processPostedEvents();
    QVERIFY(survivedBox);
    QCOMPARE(boxes, 2);
    // Each failed login creates its own login-error screen, two in all.
    QCOMPARE(rig.createdScreens.mid(created), (QList<unsigned>{WM_LOGIN_ERROR, WM_LOGIN_ERROR}));
    // The login that failed for the network keeps the user name, never the password.
    auto *again = rig.screenAs<LoginScreen>();
    QCOMPARE(again->userNameEdit()->text(), DemoUser);
    QCOMPARE(again->passwordEdit()->text(), QString());
    QVERIFY(again->passwordEdit()->hasFocus());
}

void TestStartFlow::serverStoppedMidSession() {
    TarveldProcess server;
    QString error;
    QVERIFY2(server.start(error), qPrintable(error));
    ClientRig rig;
    rig.startToDashboard(server.port());
    const QString configuration = rig.readConfiguration();
    server.stop();
    rig.notifier.calls.clear();

    // Coming back to the dashboard reloads it from the server.
    postWindowMessage(rig.window(), WM_DASHBOARD);
    QTRY_VERIFY_WITH_TIMEOUT(rig.screenAs<LoginScreen>() != nullptr, WaitMs);
    processPostedEvents();
    QVERIFY(rig.screenAs<LoginScreen>() != nullptr);
    // The number of boxes is not fixed here, only that there is at least one and every one is an
    // error box.
    QVERIFY(!rig.notifier.messages().isEmpty());
    for (const QString &message : rig.notifier.messages())
        QVERIFY2(message.startsWith(QStringLiteral("error:")), qPrintable(message));
    // A stopped server shows no red notice, unlike an expired session.
    QVERIFY(!rig.screenAs<LoginScreen>()->errorMemo()->isVisible());
    // The login had got through, so nothing of it is offered again.
    QCOMPARE(rig.screenAs<LoginScreen>()->userNameEdit()->text(), QString());
    QVERIFY(g_navigation->current() == nullptr);
    // Losing the server mid-session leaves the configuration untouched.
    QCOMPARE(rig.readConfiguration(), configuration);
    rig.screenshot(QStringLiteral("6-server-stopped"));
}

void TestStartFlow::expiredSessionShowsRedNotice() {
    TarveldProcess server;
    QString error;
    // The extra arguments give the server a session idle limit; this test relies on that limit
    // running out before the dashboard is reloaded.
    QVERIFY2(server.start(error, {QStringLiteral("--session-idle"), QStringLiteral("1")}),
             qPrintable(error));
    ClientRig rig;
    rig.startToDashboard(server.port());
    // Let the login lapse (its last call was answered before the dashboard showed), then ask
    // the server again.
    QElapsedTimer sinceLastCall;
    sinceLastCall.start();
    // Waits until more than 1000 ms have passed since the dashboard showed, so the next request
    // finds the session lapsed.
    QVERIFY(waitUntil([&] { return sinceLastCall.hasExpired(1000); }));
    rig.notifier.calls.clear();
    postWindowMessage(rig.window(), WM_DASHBOARD);
    QTRY_VERIFY_WITH_TIMEOUT(rig.screenAs<LoginScreen>() != nullptr, WaitMs);
    processPostedEvents();

    auto *login = rig.screenAs<LoginScreen>();
    QVERIFY(login != nullptr);
    // The lapse is reported on the login screen itself, in a word-wrapped notice.
    QVERIFY(login->errorMemo()->isVisible());
    QCOMPARE(login->errorMemo()->text(),
             QStringLiteral("Uživatel byl automaticky odhlášen (buď je přihlášen jinde nebo byla "
                            "překročena maximální doba nečinnosti)."));
    QVERIFY(login->errorMemo()->wordWrap());
    // No box: the notice on the screen says it.
    QCOMPARE(rig.notifier.messages(), QStringList());
    // The lapsed session also clears the navigation stack.
    QVERIFY(g_navigation->current() == nullptr);
    QCOMPARE(rig.window()->screenType(), 1126);
    rig.screenshot(QStringLiteral("5-logged-out"));
}

// QTEST_MAIN supplies main, creating the application object and running the private slots in
// order; the moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestStartFlow)
#include "TestStartFlow.moc"
