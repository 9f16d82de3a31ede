#include "support/ClientRig.h"
#include "support/TarveldProcess.h"
#include "support/Wait.h"

#include "core/NavigationContext.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/LoginQueries.h"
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
    void initTestCase();
    void freshStartShowsAccessPointScreen();
    void accessPointValidation_data();
    void accessPointValidation();
    void savingReachesConnectionThenLogin();
    void loginValidation_data();
    void loginValidation();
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
    // Starts a client configured for APort and waits for its login screen.
    void StartToLogin(ClientRig &ARig, quint16 APort);
    static QStringList VisibleToolButtons(const TVMMainForm &AWindow);

    TarveldProcess FServer;
};

namespace {

constexpr int WaitMs = 60000;

QString ErrorBox(const QString &AText) {
    return QStringLiteral("error:") + AText;
}

} // namespace

void TestStartFlow::initTestCase() {
    QString error;
    QVERIFY2(FServer.Start(error), qPrintable(error));
}

QStringList TestStartFlow::VisibleToolButtons(const TVMMainForm &AWindow) {
    QStringList result;
    for (const QToolButton *button : AWindow.ActionToolBar()->findChildren<QToolButton *>())
        if (button->isVisibleTo(AWindow.ActionToolBar()))
            result << button->objectName();
    return result;
}

void TestStartFlow::StartToLogin(ClientRig &ARig, quint16 APort) {
    ARig.WriteConfiguration(DemoActivationKey, QStringLiteral("127.0.0.1"), APort);
    ARig.Start();
    QTRY_VERIFY_WITH_TIMEOUT(ARig.FrameAs<TPrihlaseniFrame>() != nullptr, WaitMs);
}

void TestStartFlow::freshStartShowsAccessPointScreen() {
    ClientRig rig;
    rig.Start();
    QTRY_VERIFY(rig.FrameAs<TPristupovyBodFrame>() != nullptr);
    const TVMMainForm &window = *rig.Window();
    QVERIFY(!window.BackButton()->isVisible());
    QVERIFY(VisibleToolButtons(window).isEmpty());
    QCOMPARE(window.TitleLabel()->text(), QStringLiteral("Velmora"));
    QCOMPARE(window.SubTitleLabel()->text(), QStringLiteral("Nastavení přístupového bodu"));
    QCOMPARE(window.GetScreenType(), 1124);
    QCOMPARE(rig.CreatedScreens, QList<unsigned>{WM_PRISTUPOVY_BOD});

    auto *screen = rig.FrameAs<TPristupovyBodFrame>();
    QVERIFY(screen->AktivacniKlicEdit()->hasFocus());
    QCOMPARE(screen->PortEdit()->text(), QStringLiteral("7077"));
    // The activation key is masked until the user asks to see it.
    QCOMPARE(screen->AktivacniKlicEdit()->echoMode(), QLineEdit::Password);
    screen->ShowKeyAction()->trigger();
    QCOMPARE(screen->AktivacniKlicEdit()->echoMode(), QLineEdit::Normal);
    screen->ShowKeyAction()->trigger();
    QCOMPARE(screen->AktivacniKlicEdit()->echoMode(), QLineEdit::Password);
    // The show button is reachable from the keyboard: Tab from the key, Space toggles, Tab on
    // to the address.
    QTest::keyClick(screen->AktivacniKlicEdit(), Qt::Key_Tab);
    QVERIFY(screen->ShowKeyButton()->hasFocus());
    QTest::keyClick(screen->ShowKeyButton(), Qt::Key_Space);
    QCOMPARE(screen->AktivacniKlicEdit()->echoMode(), QLineEdit::Normal);
    QTest::keyClick(screen->ShowKeyButton(), Qt::Key_Tab);
    QVERIFY(screen->AdresaEdit()->hasFocus());
    QTest::keyClick(screen->AdresaEdit(), Qt::Key_Backtab);
    QTest::keyClick(screen->ShowKeyButton(), Qt::Key_Space);
    QCOMPARE(screen->AktivacniKlicEdit()->echoMode(), QLineEdit::Password);
    // The port takes digits only.
    screen->PortEdit()->clear();
    QTest::keyClicks(screen->PortEdit(), QStringLiteral("7a0x7-7"));
    QCOMPARE(screen->PortEdit()->text(), QStringLiteral("7077"));
    rig.Screenshot(QStringLiteral("1-access-point"));
}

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
    rig.Start();
    QTRY_VERIFY(rig.FrameAs<TPristupovyBodFrame>() != nullptr);
    auto *screen = rig.FrameAs<TPristupovyBodFrame>();
    screen->AktivacniKlicEdit()->setText(key);
    screen->AdresaEdit()->setText(address);
    screen->PortEdit()->setText(port);
    rig.Notifier.Calls.clear();
    QTest::mouseClick(screen->UlozitButton(), Qt::LeftButton);
    ProcessPostedEvents();

    QCOMPARE(rig.Notifier.Messages(), QStringList{ErrorBox(message)});
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    QCOMPARE(rig.Frame(), screen);
    QVERIFY(!QFile::exists(rig.ConfigurationPath()));
}

void TestStartFlow::savingReachesConnectionThenLogin() {
    ClientRig rig;
    rig.Start();
    QTRY_VERIFY(rig.FrameAs<TPristupovyBodFrame>() != nullptr);
    auto *screen = rig.FrameAs<TPristupovyBodFrame>();
    screen->AktivacniKlicEdit()->setText(QStringLiteral("  ") + DemoActivationKey + u' ');
    screen->AdresaEdit()->setText(QStringLiteral(" 127.0.0.1  "));
    screen->PortEdit()->setText(QString::number(FServer.Port()));
    // Enter in an edit saves, as the button does.
    QTest::keyClick(screen->AdresaEdit(), Qt::Key_Return);

    QTRY_VERIFY_WITH_TIMEOUT(rig.FrameAs<TPrihlaseniFrame>() != nullptr, WaitMs);
    QCOMPARE(rig.CreatedScreens, (QList<unsigned>{WM_PRISTUPOVY_BOD, WM_PRIPOJENI, WM_PRIHLASENI}));
    QCOMPARE(rig.Notifier.Messages(), QStringList());
    QCOMPARE(rig.ReadConfiguration(), QStringLiteral("Aktivační klíč=DEMO7077\r\n"
                                                     "Adresa=127.0.0.1\r\nPort=%1\r\n")
                                          .arg(FServer.Port()));

    const TVMMainForm &window = *rig.Window();
    QCOMPARE(window.TitleLabel()->text(), QStringLiteral("Základní škola Brno, Lipová 12"));
    QVERIFY2(QRegularExpression(QStringLiteral("^Školní rok \\d{4}/\\d{4}, [12]\\. pololetí$"))
                 .match(window.SubTitleLabel()->text())
                 .hasMatch(),
             qPrintable(window.SubTitleLabel()->text()));
    QCOMPARE(VisibleToolButtons(window), QStringList{QStringLiteral("MenuButton")});
    QVERIFY(!window.BackButton()->isVisible());
    auto *login = rig.FrameAs<TPrihlaseniFrame>();
    QVERIFY(!login->ErrorMemo()->isVisible());
    QVERIFY(login->UzivatelskeJmenoEdit()->hasFocus());
    rig.Screenshot(QStringLiteral("3-login"));
}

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
    StartToLogin(rig, FServer.Port());
    auto *login = rig.FrameAs<TPrihlaseniFrame>();
    login->UzivatelskeJmenoEdit()->setText(user);
    login->HesloEdit()->setText(password);
    rig.Notifier.Calls.clear();
    QTest::mouseClick(login->PrihlasitButton(), Qt::LeftButton);
    ProcessPostedEvents();
    QCOMPARE(rig.Notifier.Messages(), QStringList{ErrorBox(message)});
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    QCOMPARE(rig.Frame(), login);
    // Nothing was sent: no run, so no wait cursor.
    QVERIFY(!rig.Notifier.Calls.contains(QStringLiteral("begin-wait")));
}

void TestStartFlow::refusedLoginKeepsPasswordFocused() {
    ClientRig rig;
    StartToLogin(rig, FServer.Port());
    auto *login = rig.FrameAs<TPrihlaseniFrame>();
    login->UzivatelskeJmenoEdit()->setText(DemoUser);
    login->HesloEdit()->setText(QStringLiteral("wrong"));
    rig.Notifier.Calls.clear();
    QTest::keyClick(login->UzivatelskeJmenoEdit(), Qt::Key_Enter);
    ProcessPostedEvents();
    QCOMPARE(rig.Notifier.Messages(),
             QStringList{ErrorBox(QStringLiteral("Neplatné přihlašovací údaje."))});
    QCOMPARE(rig.Frame(), login);
    QVERIFY(login->HesloEdit()->hasFocus());
    QCOMPARE(login->HesloEdit()->text(), QStringLiteral("wrong"));
    QCOMPARE(login->UzivatelskeJmenoEdit()->text(), DemoUser);
    QCOMPARE(UserAccess->PKUzivatel(), 0);
    QVERIFY(Settings->GetCurrentActivity() == nullptr);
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
    StartToLogin(rig, FServer.Port());
    const QPointer<TPrihlaseniFrame> login = rig.FrameAs<TPrihlaseniFrame>();
    login->UzivatelskeJmenoEdit()->setText(DemoUser);
    login->HesloEdit()->setText(password);
    QTest::keyClick(login->HesloEdit(), Qt::Key_Return);
    // The login has been answered; the dashboard it asked for has not come yet.
    QVERIFY(!login.isNull());
    QCOMPARE(login->PrihlaseniRec()->Znacka(), DemoUser);
    QCOMPARE(login->PrihlaseniRec()->IsAuthorized(), accepted);
    QCOMPARE(login->PrihlaseniRec()->Heslo(), QString());
    if (accepted)
        QTRY_VERIFY_WITH_TIMEOUT(rig.FrameAs<TRozcestnikFrame>() != nullptr, WaitMs);
    else
        QCOMPARE(rig.Frame(), login.data());
}

void TestStartFlow::goodLoginShowsDashboard() {
    ClientRig rig;
    StartToLogin(rig, FServer.Port());
    // Blanks around the credentials are not sent.
    rig.LogInToDashboard(QStringLiteral("  novakova "), QStringLiteral(" demo2024  "));
    QCOMPARE(rig.Notifier.Messages(), QStringList());

    const TVMMainForm &window = *rig.Window();
    QVERIFY(UserAccess->CeleJmeno().contains(QStringLiteral("Nováková")));
    QCOMPARE(window.TitleLabel()->text(), UserAccess->CeleJmeno());
    QCOMPARE(window.GetScreenType(), 1129);
    QVERIFY(!window.BackButton()->isVisible());
    QCOMPARE(VisibleToolButtons(window), QStringList{QStringLiteral("MenuButton")});
    QVERIFY(window.Action(TActionKind::Odhlasit)->isVisible());
    QVERIFY(window.Action(TActionKind::OAplikaci)->isVisible());
    QVERIFY(!window.Action(TActionKind::AktivacniKlic)->isVisible());

    // A fresh stack holding the dashboard's context alone.
    TActivityRec *top = Settings->GetCurrentActivity();
    QVERIFY(top != nullptr);
    QCOMPARE(top->Message(), 1129u);
    QVERIFY(Settings->RemoveCurrentAcitivity());
    QVERIFY(Settings->GetCurrentActivity() == nullptr);
    auto context = std::make_unique<TActivityRec>();
    context->SetMessage(WM_ROZCESTNIK);
    QVERIFY(Settings->RegisterActivity(std::move(context)));

    // The demo teacher's entry points after the lessons taught now, in the server's order.
    auto *dashboard = rig.FrameAs<TRozcestnikFrame>();
    QStringList firstLines;
    for (int i = 0; i < dashboard->ObjectList().Count(); ++i)
        firstLines << dashboard->TileLines(i).value(0);
    const int now = firstLines.indexOf(QStringLiteral("Dnes vyučuji"));
    QVERIFY(now >= 0);
    for (int i = 0; i < now; ++i)
        QVERIFY2(firstLines.at(i).startsWith(QStringLiteral("Právě vyučuji ")),
                 qPrintable(firstLines.at(i)));
    QCOMPARE(firstLines.mid(now + 1),
             (QStringList{"Třídní kniha 1.A", "Třídní kniha 1.B", "Třídní kniha 2.A",
                          "Třídní kniha 3.A", "1.A", "1.B", "2.A", "3.A", "3.A", "AJ1"}));
    QCOMPARE(dashboard->TileLines(now + 5),
             (QStringList{"1.A", "Český jazyk", "Klasifikace třídy"}));
    QCOMPARE(dashboard->TileLines(now + 9),
             (QStringList{"3.A", "Hudební výchova", "Klasifikace třídy"}));
    QCOMPARE(dashboard->TileLines(now + 10).value(2), QStringLiteral("Klasifikační skupina"));
    QVERIFY(dashboard->ScrollBox()->isVisible());
    QVERIFY(!dashboard->PrazdnyLabel()->isVisible());
    QCOMPARE(dashboard->ItemIndex(), 0);
    rig.Screenshot(QStringLiteral("4-dashboard"));
}

void TestStartFlow::backDoesNothingOnDashboard() {
    ClientRig rig;
    rig.StartToDashboard(FServer.Port());
    TBaseFrame *dashboard = rig.Frame();
    const int created = rig.CreatedScreens.size();

    QTest::keyClick(rig.Window(), Qt::Key_Backspace);
    PostWindowMessage(rig.Window(), WM_ACTION_BACK);
    rig.Window()->GoBack();
    ProcessPostedEvents();

    QCOMPARE(rig.Frame(), dashboard);
    QCOMPARE(rig.CreatedScreens.size(), created);
    QCOMPARE(Settings->GetCurrentActivity()->Message(), 1129u);
}

void TestStartFlow::logOutLeadsToLogin() {
    ClientRig rig;
    rig.StartToDashboard(FServer.Port());
    rig.Window()->Action(TActionKind::Odhlasit)->trigger();
    QTRY_VERIFY(rig.FrameAs<TPrihlaseniFrame>() != nullptr);
    QVERIFY(Settings->GetCurrentActivity() == nullptr);
    QCOMPARE(UserAccess->PKUzivatel(), 0);
    QCOMPARE(UserAccess->Ticket(), 0);
    QVERIFY(!rig.FrameAs<TPrihlaseniFrame>()->ErrorMemo()->isVisible());
    // The menu now offers only the change of the activation key.
    QStringList offered;
    for (const QAction *action : rig.Window()->ActionPopupMenu()->actions())
        if (action->isVisible())
            offered << action->text();
    QCOMPARE(offered, QStringList{QStringLiteral("Změnit aktivační klíč")});
    QCOMPARE(rig.Window()->TitleLabel()->text(), QStringLiteral("Základní škola Brno, Lipová 12"));
}

void TestStartFlow::activationKeyFromLoginMenu() {
    ClientRig rig;
    StartToLogin(rig, FServer.Port());
    rig.Window()->Action(TActionKind::AktivacniKlic)->trigger();
    QTRY_VERIFY(rig.FrameAs<TPristupovyBodFrame>() != nullptr);
    auto *screen = rig.FrameAs<TPristupovyBodFrame>();
    QCOMPARE(screen->AktivacniKlicEdit()->text(), DemoActivationKey);
    QCOMPARE(screen->AdresaEdit()->text(), QStringLiteral("127.0.0.1"));
    QCOMPARE(screen->PortEdit()->text(), QString::number(FServer.Port()));
}

void TestStartFlow::serverDownThenRetry() {
    TarveldProcess server;
    QString error;
    QVERIFY2(server.Start(error), qPrintable(error));
    const quint16 port = server.Port();
    server.Stop();

    ClientRig rig;
    rig.WriteConfiguration(DemoActivationKey, QStringLiteral("127.0.0.1"), port);
    const QString configuration = rig.ReadConfiguration();
    rig.Start();
    QTRY_VERIFY_WITH_TIMEOUT(rig.FrameAs<TPripojeniFrame>() != nullptr &&
                                 rig.FrameAs<TPripojeniFrame>()->PripojitButton()->isEnabled(),
                             WaitMs);
    auto *screen = rig.FrameAs<TPripojeniFrame>();
    QCOMPARE(screen->PripojeniLabel()->text(),
             QStringLiteral("Selhala komunikace s webovou službou"));
    QCOMPARE(screen->PristupovyBodLabel()->text(), QStringLiteral("127.0.0.1:%1").arg(port));
    QCOMPARE(rig.Notifier.Messages().size(), 1);
    QVERIFY(rig.Notifier.Messages().constFirst().startsWith(QStringLiteral("error:")));
    QCOMPARE(VisibleToolButtons(*rig.Window()), QStringList{QStringLiteral("SettingsButton")});
    QCOMPARE(rig.Window()->SubTitleLabel()->text(), QStringLiteral("Připojení k webové službě"));
    rig.Screenshot(QStringLiteral("2-connection-failed"));

    QVERIFY2(server.Start(error, {}, port), qPrintable(error));
    QTest::mouseClick(screen->PripojitButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(rig.FrameAs<TPrihlaseniFrame>() != nullptr, WaitMs);
    QCOMPARE(rig.Notifier.Messages().size(), 1);
    QCOMPARE(rig.ReadConfiguration(), configuration);
}

void TestStartFlow::settingsDuringFailedCheckWaitsForItsBox() {
    TarveldProcess server;
    QString error;
    QVERIFY2(server.Start(error), qPrintable(error));
    const quint16 port = server.Port();
    server.Stop();

    ClientRig rig;
    rig.WriteConfiguration(DemoActivationKey, QStringLiteral("127.0.0.1"), port);
    QPointer<TPripojeniFrame> check;
    bool survivedBox = false;
    rig.Notifier.DuringBox = [&] {
        if (check != nullptr)
            return;
        // The teacher clicks the settings button while the failed check's box is open.
        check = rig.FrameAs<TPripojeniFrame>();
        QVERIFY(check != nullptr);
        rig.Window()->Action(TActionKind::Settings)->trigger();
        QCoreApplication::processEvents();
        survivedBox = !check.isNull() && rig.Frame() == check.data();
    };
    rig.Start();
    QTRY_VERIFY_WITH_TIMEOUT(rig.FrameAs<TPristupovyBodFrame>() != nullptr, WaitMs);
    QVERIFY(survivedBox);
    QVERIFY(check.isNull());
    QCOMPARE(rig.CreatedScreens, (QList<unsigned>{WM_PRIPOJENI, WM_PRISTUPOVY_BOD}));
    QCOMPARE(rig.Notifier.Messages().size(), 1);
}

void TestStartFlow::secondLoginDuringErrorBoxKeepsTheScreen() {
    TarveldProcess server;
    QString error;
    QVERIFY2(server.Start(error), qPrintable(error));
    ClientRig rig;
    StartToLogin(rig, server.Port());
    server.Stop();

    const QPointer<TPrihlaseniFrame> login = rig.FrameAs<TPrihlaseniFrame>();
    login->UzivatelskeJmenoEdit()->setText(DemoUser);
    login->HesloEdit()->setText(DemoPassword);
    login->HesloEdit()->setFocus();
    int boxes = 0;
    bool survivedBox = false;
    rig.Notifier.DuringBox = [&] {
        if (++boxes > 1)
            return;
        // Enter again while the failed login's box is open: the second login fails as well
        // and asks for the login screen anew.
        QTest::keyClick(login->HesloEdit(), Qt::Key_Return);
        QCoreApplication::processEvents();
        survivedBox = !login.isNull() && rig.Frame() == login.data();
    };
    const qsizetype created = rig.CreatedScreens.size();
    QTest::keyClick(login->HesloEdit(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(login.isNull() && rig.FrameAs<TPrihlaseniFrame>() != nullptr, WaitMs);
    ProcessPostedEvents();
    QVERIFY(survivedBox);
    QCOMPARE(boxes, 2);
    QCOMPARE(rig.CreatedScreens.mid(created),
             (QList<unsigned>{WM_PRIHLASENI_CHYBA, WM_PRIHLASENI_CHYBA}));
    // The login that failed for the network keeps the user name, never the password.
    auto *again = rig.FrameAs<TPrihlaseniFrame>();
    QCOMPARE(again->UzivatelskeJmenoEdit()->text(), DemoUser);
    QCOMPARE(again->HesloEdit()->text(), QString());
    QVERIFY(again->HesloEdit()->hasFocus());
}

void TestStartFlow::serverStoppedMidSession() {
    TarveldProcess server;
    QString error;
    QVERIFY2(server.Start(error), qPrintable(error));
    ClientRig rig;
    rig.StartToDashboard(server.Port());
    const QString configuration = rig.ReadConfiguration();
    server.Stop();
    rig.Notifier.Calls.clear();

    // Coming back to the dashboard reloads it from the server.
    PostWindowMessage(rig.Window(), WM_ROZCESTNIK);
    QTRY_VERIFY_WITH_TIMEOUT(rig.FrameAs<TPrihlaseniFrame>() != nullptr, WaitMs);
    ProcessPostedEvents();
    QVERIFY(rig.FrameAs<TPrihlaseniFrame>() != nullptr);
    QVERIFY(!rig.Notifier.Messages().isEmpty());
    for (const QString &message : rig.Notifier.Messages())
        QVERIFY2(message.startsWith(QStringLiteral("error:")), qPrintable(message));
    QVERIFY(!rig.FrameAs<TPrihlaseniFrame>()->ErrorMemo()->isVisible());
    // The login had got through, so nothing of it is offered again.
    QCOMPARE(rig.FrameAs<TPrihlaseniFrame>()->UzivatelskeJmenoEdit()->text(), QString());
    QVERIFY(Settings->GetCurrentActivity() == nullptr);
    QCOMPARE(rig.ReadConfiguration(), configuration);
    rig.Screenshot(QStringLiteral("6-server-stopped"));
}

void TestStartFlow::expiredSessionShowsRedNotice() {
    TarveldProcess server;
    QString error;
    QVERIFY2(server.Start(error, {QStringLiteral("--session-idle"), QStringLiteral("1")}),
             qPrintable(error));
    ClientRig rig;
    rig.StartToDashboard(server.Port());
    // Let the login lapse (its last call was answered before the dashboard showed), then ask
    // the server again.
    QElapsedTimer sinceLastCall;
    sinceLastCall.start();
    QVERIFY(WaitUntil([&] { return sinceLastCall.hasExpired(1000); }));
    rig.Notifier.Calls.clear();
    PostWindowMessage(rig.Window(), WM_ROZCESTNIK);
    QTRY_VERIFY_WITH_TIMEOUT(rig.FrameAs<TPrihlaseniFrame>() != nullptr, WaitMs);
    ProcessPostedEvents();

    auto *login = rig.FrameAs<TPrihlaseniFrame>();
    QVERIFY(login != nullptr);
    QVERIFY(login->ErrorMemo()->isVisible());
    QCOMPARE(login->ErrorMemo()->text(),
             QStringLiteral("Uživatel byl automaticky odhlášen (buď je přihlášen jinde nebo byla "
                            "překročena maximální doba nečinnosti)."));
    QVERIFY(login->ErrorMemo()->wordWrap());
    // No box: the notice on the screen says it.
    QCOMPARE(rig.Notifier.Messages(), QStringList());
    QVERIFY(Settings->GetCurrentActivity() == nullptr);
    QCOMPARE(rig.Window()->GetScreenType(), 1126);
    rig.Screenshot(QStringLiteral("5-logged-out"));
}

QTEST_MAIN(TestStartFlow)
#include "TestStartFlow.moc"
