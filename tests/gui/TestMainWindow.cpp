#include "ProbeScreen.h"
#include "support/ClientRig.h"
#include "support/Wait.h"

#include "core/Messages.h"
#include "core/NavigationContext.h"
#include "core/Notifier.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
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
    // Starts a client with probes for AMessages and the context stack AStack (bottom first),
    // then opens the top of the stack.
    std::unique_ptr<ClientRig> StartWithProbes(const QList<unsigned> &AMessages,
                                               const QList<unsigned> &AStack);
    std::shared_ptr<ProbeSetup> Probe(unsigned AMessage) { return FProbes[AMessage]; }
    QMap<unsigned, std::shared_ptr<ProbeSetup>> FProbes;
};

namespace {

PickingFrame *CreatePickingFrame(QWidget *AOwner, QStringList *ALog) {
    auto *frame = new PickingFrame(AOwner, ALog);
    frame->SetFrameProperty();
    return frame;
}

void Push(unsigned AMessage) {
    auto context = std::make_unique<TActivityRec>();
    context->SetMessage(AMessage);
    context->SetPKTrida(5);
    context->SetTridaZkratka(QStringLiteral("6.A"));
    context->SetPKPredmet(9);
    context->SetPredmetZkratka(QStringLiteral("M"));
    context->SetPredmetNazev(QStringLiteral("Matematika"));
    context->SetDatum(QDate(2025, 3, 14));
    QVERIFY(Settings->RegisterActivity(std::move(context)));
}

quint32 TopMessage() {
    const TActivityRec *top = Settings->GetCurrentActivity();
    return top != nullptr ? top->Message() : 0;
}

} // namespace

std::unique_ptr<ClientRig> TestMainWindow::StartWithProbes(const QList<unsigned> &AMessages,
                                                           const QList<unsigned> &AStack) {
    auto rig = std::make_unique<ClientRig>();
    FProbes = RegisterProbes(*rig, AMessages);
    rig->Start();
    [&] { QTRY_VERIFY(rig->FrameAs<TPristupovyBodFrame>() != nullptr); }();
    for (const unsigned message : AStack)
        Push(message);
    if (!AStack.isEmpty()) {
        PostWindowMessage(rig->Window(), AStack.last());
        ProcessPostedEvents();
    }
    return rig;
}

void TestMainWindow::incompleteConfigurationShowsAccessPoint_data() {
    QTest::addColumn<QString>("content");
    QTest::newRow("no port") << "Aktivační klíč=K\r\nAdresa=host\r\n";
    QTest::newRow("no key") << "Adresa=host\r\nPort=7077\r\n";
    QTest::newRow("port not a number") << "Aktivační klíč=K\r\nAdresa=host\r\nPort=x\r\n";
}

void TestMainWindow::incompleteConfigurationShowsAccessPoint() {
    QFETCH(QString, content);
    ClientRig rig;
    QFile file(rig.ConfigurationPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content.toUtf8());
    file.close();
    rig.Start();
    QTRY_VERIFY(rig.FrameAs<TPristupovyBodFrame>() != nullptr);
    ProcessPostedEvents();
    QCOMPARE(rig.CreatedScreens, QList<unsigned>{WM_PRISTUPOVY_BOD});
    QVERIFY(!rig.Window()->BackButton()->isVisible());
    for (const QToolButton *button : rig.Window()->ActionToolBar()->findChildren<QToolButton *>())
        QVERIFY2(!button->isVisible(), qPrintable(button->objectName()));
}

void TestMainWindow::messageWithoutScreenIsIgnored() {
    // Every message of the program has its screen; the rig takes two of them away.
    auto rig = std::make_unique<ClientRig>();
    rig->Unregister(WM_SLOUPEC_PRIDAT_TRIDA);
    rig->Unregister(WM_SLOUPEC_PRIDAT_SKUPINA);
    rig->Start();
    QTRY_VERIFY(rig->FrameAs<TPristupovyBodFrame>() != nullptr);
    TBaseFrame *screen = rig->Frame();
    Push(WM_ROZCESTNIK);
    Push(WM_SLOUPEC_PRIDAT_TRIDA);
    PostWindowMessage(rig->Window(), WM_SLOUPEC_PRIDAT_TRIDA);
    ProcessPostedEvents();
    QCOMPARE(rig->Frame(), screen);
    // The context pushed for it goes too, so the stack still describes what is shown.
    QCOMPARE(TopMessage(), quint32(WM_ROZCESTNIK));
    // A message whose context is not on top leaves the stack alone.
    PostWindowMessage(rig->Window(), WM_SLOUPEC_PRIDAT_SKUPINA);
    ProcessPostedEvents();
    QCOMPARE(TopMessage(), quint32(WM_ROZCESTNIK));
    QCOMPARE(rig->Frame(), screen);
}

void TestMainWindow::backAndAddColumnWalkTheStack() {
    auto rig = StartWithProbes({WM_ROZCESTNIK, WM_SLOUPCE_TRIDA, WM_SLOUPEC_PRIDAT_TRIDA},
                               {WM_ROZCESTNIK, WM_SLOUPCE_TRIDA});
    TVMMainForm &window = *rig->Window();
    QCOMPARE(rig->Frame()->GetFrameScreenType(), int(WM_SLOUPCE_TRIDA));
    QVERIFY(window.BackButton()->isVisible());
    QVERIFY(window.ToolButton(TActionKind::AddColumn)->isVisible());
    QCOMPARE(window.TitleLabel()->text(), QStringLiteral("Klasifikace třídy 6.A"));
    QCOMPARE(window.SubTitleLabel()->text(), QStringLiteral("M (Matematika)"));

    // Insert on the column list adds a column; the list forgets its row to reselect.
    Settings->GetCurrentActivity()->SetTypAktivni(0);
    Settings->GetCurrentActivity()->SetPKAktivni1(77);
    Probe(WM_SLOUPCE_TRIDA)->AddColumnKey = true;
    QTest::keyClick(&window, Qt::Key_Insert);
    ProcessPostedEvents();
    QCOMPARE(rig->Frame()->GetFrameScreenType(), int(WM_SLOUPEC_PRIDAT_TRIDA));
    const TActivityRec *top = Settings->GetCurrentActivity();
    QCOMPARE(top->Message(), quint32(WM_SLOUPEC_PRIDAT_TRIDA));
    QCOMPARE(top->TridaZkratka(), QStringLiteral("6.A"));
    QCOMPARE(top->PKPredmet(), 9);
    QCOMPARE(top->PKAktivni1(), 0);
    QCOMPARE(window.TitleLabel()->text(), QStringLiteral("Přidat sloupec"));
    QCOMPARE(window.SubTitleLabel()->text(), QStringLiteral("6.A, Matematika"));
    QVERIFY(!window.BackButton()->isVisible());
    // Insert elsewhere does nothing.
    QTest::keyClick(&window, Qt::Key_Insert);
    ProcessPostedEvents();
    QCOMPARE(TopMessage(), quint32(WM_SLOUPEC_PRIDAT_TRIDA));

    window.GoBack();
    ProcessPostedEvents();
    QCOMPARE(rig->Frame()->GetFrameScreenType(), int(WM_SLOUPCE_TRIDA));
    QCOMPARE(Settings->GetCurrentActivity()->PKAktivni1(), 0);
    // Backspace goes back while Back is offered.
    QTest::keyClick(&window, Qt::Key_Backspace);
    ProcessPostedEvents();
    QCOMPARE(rig->Frame()->GetFrameScreenType(), int(WM_ROZCESTNIK));
    QCOMPARE(TopMessage(), quint32(WM_ROZCESTNIK));
    // The dashboard is the bottom of the stack.
    window.GoBack();
    QTest::keyClick(&window, Qt::Key_Backspace);
    ProcessPostedEvents();
    QCOMPARE(TopMessage(), quint32(WM_ROZCESTNIK));
    QCOMPARE(rig->CreatedScreens.count(WM_ROZCESTNIK), 1);
}

void TestMainWindow::backWithEmptyStackBelowFallsToDashboard() {
    auto rig = StartWithProbes({WM_ROZCESTNIK, WM_PREHLED_TRIDA}, {WM_PREHLED_TRIDA});
    QCOMPARE(rig->Frame()->GetFrameScreenType(), int(WM_PREHLED_TRIDA));
    // Alt+Left is Back as well.
    QTest::keyClick(rig->Window(), Qt::Key_Left, Qt::AltModifier);
    ProcessPostedEvents();
    QCOMPARE(rig->Frame()->GetFrameScreenType(), int(WM_ROZCESTNIK));
    QVERIFY(Settings->GetCurrentActivity() == nullptr);
    // Without any context Back does nothing.
    rig->Window()->GoBack();
    ProcessPostedEvents();
    QCOMPARE(rig->CreatedScreens.count(WM_ROZCESTNIK), 1);
}

void TestMainWindow::openPickerTakesTheActions_data() {
    QTest::addColumn<unsigned>("screen");
    QTest::addColumn<bool>("zapis");
    QTest::addColumn<int>("action");
    QTest::newRow("back") << unsigned(WM_PRUBEZNA_TRIDA) << false << int(TActionKind::Back);
    QTest::newRow("add column") << unsigned(WM_SLOUPCE_TRIDA) << false
                                << int(TActionKind::AddColumn);
    QTest::newRow("refresh") << unsigned(WM_PREHLED_TRIDA) << false << int(TActionKind::Refresh);
    QTest::newRow("history") << unsigned(WM_ZAZNAM_TRIDA) << true << int(TActionKind::History);
    QTest::newRow("settings") << unsigned(WM_PRIPOJENI) << false << int(TActionKind::Settings);
    QTest::newRow("menu") << unsigned(WM_PRIHLASENI) << false << int(TActionKind::Menu);
    QTest::newRow("title click") << unsigned(WM_PRUBEZNA_TRIDA) << false << -1;
}

void TestMainWindow::openPickerTakesTheActions() {
    QFETCH(unsigned, screen);
    QFETCH(bool, zapis);
    QFETCH(int, action);
    const bool withContext = screen >= WM_ROZCESTNIK;
    auto rig =
        StartWithProbes({WM_ROZCESTNIK, screen},
                        withContext ? QList<unsigned>{WM_ROZCESTNIK, screen} : QList<unsigned>{});
    if (!withContext) {
        PostWindowMessage(rig->Window(), screen);
        ProcessPostedEvents();
    }
    QCOMPARE(rig->Frame()->GetFrameScreenType(), int(screen));
    Probe(screen)->Picker = true;
    Probe(screen)->Zapis = zapis;
    rig->Window()->UpdateTitleBar();
    Probe(screen)->Log.clear();
    const int created = rig->CreatedScreens.size();

    if (action < 0) {
        QTest::mouseClick(rig->Window()->TitleLabel(), Qt::LeftButton);
    } else {
        QAction *target = rig->Window()->Action(static_cast<TActionKind>(action));
        QVERIFY(target->isEnabled());
        target->trigger();
    }
    ProcessPostedEvents();
    QCOMPARE(Probe(screen)->Log, QStringList{QStringLiteral("message 1524 0 0")});
    QCOMPARE(rig->CreatedScreens.size(), created);
    QVERIFY(!rig->Window()->ActionPopupMenu()->isVisible());
}

void TestMainWindow::pickerResultsReachOnlyAnOpenPicker() {
    auto rig =
        StartWithProbes({WM_ROZCESTNIK, WM_PRUBEZNA_TRIDA}, {WM_ROZCESTNIK, WM_PRUBEZNA_TRIDA});
    const auto probe = Probe(WM_PRUBEZNA_TRIDA);
    probe->Log.clear();
    PostWindowMessage(rig->Window(), WM_VYBER_SELECT, 3, 42);
    PostWindowMessage(rig->Window(), WM_VYBER_CANCEL, 1, 2);
    QTest::mouseClick(rig->Window()->ActivityPanel(), Qt::LeftButton, {}, QPoint(300, 45));
    ProcessPostedEvents();
    QCOMPARE(probe->Log, QStringList());

    probe->Picker = true;
    PostWindowMessage(rig->Window(), WM_VYBER_SELECT, 3, 42);
    PostWindowMessage(rig->Window(), WM_VYBER_CANCEL, 1, 2);
    ProcessPostedEvents();
    QCOMPARE(probe->Log, (QStringList{QStringLiteral("message 1525 3 42"),
                                      QStringLiteral("message 1524 1 2")}));
}

void TestMainWindow::editorCancelGoesBackThoughBackIsHidden() {
    auto rig = StartWithProbes({WM_ROZCESTNIK, WM_ZAZNAM_TRIDA, WM_ZAPIS_TRIDA},
                               {WM_ROZCESTNIK, WM_ZAZNAM_TRIDA, WM_ZAPIS_TRIDA});
    TVMMainForm &window = *rig->Window();
    QVERIFY(!window.BackButton()->isVisible());
    QVERIFY(window.ToolButton(TActionKind::OK)->isVisible());
    QVERIFY(window.ToolButton(TActionKind::Cancel)->isVisible());
    // Backspace in the editor edits; it does not navigate.
    QTest::keyClick(&window, Qt::Key_Backspace);
    ProcessPostedEvents();
    QCOMPARE(rig->Frame()->GetFrameScreenType(), int(WM_ZAPIS_TRIDA));

    Probe(WM_ZAPIS_TRIDA)->Log.clear();
    window.Action(TActionKind::OK)->trigger();
    ProcessPostedEvents();
    QCOMPARE(Probe(WM_ZAPIS_TRIDA)->Log, QStringList{QStringLiteral("message 1530 0 0")});

    window.Action(TActionKind::Cancel)->trigger();
    ProcessPostedEvents();
    QCOMPARE(rig->Frame()->GetFrameScreenType(), int(WM_ZAZNAM_TRIDA));
    QCOMPARE(TopMessage(), quint32(WM_ZAZNAM_TRIDA));
}

void TestMainWindow::updateTitleFollowsThePage() {
    auto rig = StartWithProbes({WM_ROZCESTNIK, WM_ZAZNAM_PRAVE}, {WM_ROZCESTNIK, WM_ZAZNAM_PRAVE});
    TVMMainForm &window = *rig->Window();
    QVERIFY(!window.ToolButton(TActionKind::Edit)->isVisible());
    Probe(WM_ZAZNAM_PRAVE)->Zapis = true;
    PostWindowMessage(&window, WM_UPDATE_TITLE);
    ProcessPostedEvents();
    QVERIFY(window.ToolButton(TActionKind::Edit)->isVisible());
    QVERIFY(window.ToolButton(TActionKind::History)->isVisible());
    QVERIFY(window.ToolButton(TActionKind::Refresh)->isVisible());
    // The edit action goes to the screen.
    Probe(WM_ZAZNAM_PRAVE)->Log.clear();
    window.Action(TActionKind::Edit)->trigger();
    window.Action(TActionKind::Refresh)->trigger();
    ProcessPostedEvents();
    QCOMPARE(Probe(WM_ZAZNAM_PRAVE)->Log,
             (QStringList{QStringLiteral("refresh"), QStringLiteral("message 1528 0 0")}));
}

void TestMainWindow::keyWithoutFocusGoesToTheScreen() {
    auto rig = StartWithProbes({WM_ROZCESTNIK}, {WM_ROZCESTNIK});
    QVERIFY(QApplication::focusWidget() == nullptr || QApplication::focusWidget() == rig->Window());
    Probe(WM_ROZCESTNIK)->Log.clear();
    QTest::keyClick(rig->Window(), Qt::Key_Down);
    QCOMPARE(Probe(WM_ROZCESTNIK)->Log, QStringList{QStringLiteral("key %1").arg(Qt::Key_Down)});
}

void TestMainWindow::keyUpInAControlGoesBackOneStep_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << Qt::KeyboardModifiers();
    QTest::newRow("alt+left") << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::AltModifier);
}

void TestMainWindow::keyUpInAControlGoesBackOneStep() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    auto rig = StartWithProbes({WM_ROZCESTNIK, WM_PREHLED_TRIDA, WM_SLOUPCE_TRIDA},
                               {WM_ROZCESTNIK, WM_PREHLED_TRIDA});
    Probe(WM_SLOUPCE_TRIDA)->WithList = true;
    Push(WM_SLOUPCE_TRIDA);
    PostWindowMessage(rig->Window(), WM_SLOUPCE_TRIDA);
    ProcessPostedEvents();
    auto *probe = dynamic_cast<ProbeFrame *>(rig->Frame());
    QVERIFY(probe != nullptr && probe->List() != nullptr);
    QVERIFY(rig->Window()->BackButton()->isVisible());
    probe->List()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), probe->List());

    // The list ignores the key-up, which then climbs through the screen to the window.
    const qsizetype created = rig->CreatedScreens.size();
    QTest::keyClick(probe->List(), Qt::Key(key), modifiers);
    ProcessPostedEvents();
    QCOMPARE(TopMessage(), quint32(WM_PREHLED_TRIDA));
    QCOMPARE(rig->CreatedScreens.mid(created), QList<unsigned>{WM_PREHLED_TRIDA});
}

void TestMainWindow::wheelScrollsOnlyOverTheScrollBox() {
    auto rig = StartWithProbes({WM_ROZCESTNIK}, {});
    Probe(WM_ROZCESTNIK)->WithScrollBox = true;
    Push(WM_ROZCESTNIK);
    PostWindowMessage(rig->Window(), WM_ROZCESTNIK);
    ProcessPostedEvents();
    auto *probe = dynamic_cast<ProbeFrame *>(rig->Frame());
    QVERIFY(probe != nullptr && probe->ScrollBox() != nullptr);
    QScrollBar *bar = probe->ScrollBox()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);

    const auto wheel = [](QWidget *AWidget, int ADelta) {
        const QPointF local(AWidget->width() / 2.0, AWidget->height() / 2.0);
        QWheelEvent event(local, AWidget->mapToGlobal(local), QPoint(), QPoint(0, ADelta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(AWidget, &event);
    };
    // Two notches down scroll by the system's lines per notch, once.
    wheel(probe->ScrollBox()->viewport(), -240);
    QCOMPARE(bar->value(), QApplication::wheelScrollLines() * bar->singleStep());
    wheel(probe->ScrollBox()->viewport(), 120);
    QCOMPARE(bar->value(), 0);
    // Outside the scroll box nothing scrolls.
    wheel(rig->Window()->TitleLabel(), -120);
    QCOMPARE(bar->value(), 0);
}

void TestMainWindow::messagePostedDuringLoadingWaits() {
    auto rig = StartWithProbes({WM_ROZCESTNIK, WM_SLOUPCE_TRIDA}, {WM_ROZCESTNIK});
    QWidget *window = rig->Window();
    // A screen whose loading lets pending messages run (as a message box does) while a
    // navigation request is already queued.
    Probe(WM_SLOUPCE_TRIDA)->OnSetData = [window](TBaseFrame *) {
        PostWindowMessage(window, WM_ROZCESTNIK);
        QCoreApplication::processEvents();
    };
    Probe(WM_ROZCESTNIK)->Log.clear();
    Probe(WM_SLOUPCE_TRIDA)->Log.clear();
    PostWindowMessage(window, WM_SLOUPCE_TRIDA);
    ProcessPostedEvents();
    QCOMPARE(Probe(WM_SLOUPCE_TRIDA)->Log,
             (QStringList{QStringLiteral("setdata 1131"), QStringLiteral("setdata done 1131")}));
    QCOMPARE(Probe(WM_ROZCESTNIK)->Log,
             (QStringList{QStringLiteral("setdata 1129"), QStringLiteral("setdata done 1129")}));
    QCOMPARE(rig->CreatedScreens.mid(rig->CreatedScreens.size() - 2),
             (QList<unsigned>{WM_SLOUPCE_TRIDA, WM_ROZCESTNIK}));
    QCOMPARE(rig->Frame()->GetFrameScreenType(), int(WM_ROZCESTNIK));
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
    auto rig = StartWithProbes({WM_ROZCESTNIK, WM_PREHLED_TRIDA, WM_SLOUPCE_TRIDA},
                               {WM_ROZCESTNIK, WM_SLOUPCE_TRIDA});
    QWidget *window = rig->Window();
    const QPointer<TBaseFrame> screen = rig->Frame();
    const qsizetype created = rig->CreatedScreens.size();
    rig->Notifier.DuringBox = [] { QCoreApplication::processEvents(); };

    // The user asked for another screen while the handler was blocked.
    PostWindowMessage(window, WM_PREHLED_TRIDA);
    if (box) {
        ShowError(QStringLiteral("Selhala komunikace"));
    } else {
        BeginWait();
        QCoreApplication::processEvents();
        EndWait();
    }
    QVERIFY(!screen.isNull());
    QCOMPARE(rig->Frame(), screen.data());
    QCOMPARE(rig->CreatedScreens.size(), created);
    // The handler goes on and asks for a screen itself.
    PostWindowMessage(window, WM_ROZCESTNIK);

    ProcessPostedEvents();
    QVERIFY(screen.isNull());
    QCOMPARE(rig->CreatedScreens.mid(created), (QList<unsigned>{WM_PREHLED_TRIDA, WM_ROZCESTNIK}));
    QCOMPARE(rig->Frame()->GetFrameScreenType(), int(WM_ROZCESTNIK));
}

void TestMainWindow::titleBarLayout() {
    auto rig = StartWithProbes({WM_ROZCESTNIK, WM_SLOUPCE_TRIDA}, {WM_ROZCESTNIK});
    Settings->GetCurrentActivity()->SetMessage(WM_SLOUPCE_TRIDA);
    Settings->GetCurrentActivity()->SetTridaZkratka(
        QStringLiteral("třída s velmi dlouhým názvem, který se do titulku nevejde ani náhodou"));
    PostWindowMessage(rig->Window(), WM_SLOUPCE_TRIDA);
    ProcessPostedEvents();
    const TVMMainForm &window = *rig->Window();
    const QWidget *panel = window.ActivityPanel();
    const QWidget *toolBar = window.ActionToolBar();
    QCOMPARE(panel->width(), window.width());
    QCOMPARE(toolBar->x() + toolBar->width(), panel->width());
    QCOMPARE(toolBar->width(), 39);
    QCOMPARE(window.TitleLabel()->x(), 55);
    QCOMPARE(window.TitleLabel()->width(), panel->width() - 55 - toolBar->width() - 21);
    const QString title = window.TitleLabel()->text();
    QVERIFY(title.endsWith(QStringLiteral("...")));
    QVERIFY(QFontMetrics(window.TitleLabel()->font()).horizontalAdvance(title) <=
            window.TitleLabel()->width());
    // Wider window, longer room.
    rig->Window()->resize(900, 640);
    ProcessPostedEvents();
    QCOMPARE(toolBar->x() + toolBar->width(), 900);
    QCOMPARE(window.TitleLabel()->width(), 900 - 55 - 39 - 21);
    QCOMPARE(rig->Frame()->geometry(), QRect(0, 50, 900, 590));
    // Without the back button the labels start at its place.
    Settings->ClearActivityList();
    PostWindowMessage(rig->Window(), WM_PRISTUPOVY_BOD);
    ProcessPostedEvents();
    QCOMPARE(window.TitleLabel()->x(), 7);
    QCOMPARE(window.TitleLabel()->width(), 900 - 7 - 0 - 21);
}

void TestMainWindow::initialSizeAndOuterMinimum() {
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const TProcessObjects processObjects(directory.filePath(QStringLiteral("vmw")));
    TVMMainForm window{TScreenRegistry()};
    QCOMPARE(window.size(), QSize(584, 611));
    // How a window is fitted to a smaller screen is TestScreenFit's matter.
    if (const QSize room = window.screen()->availableSize();
        room.width() < 700 || room.height() < 640)
        QSKIP("the screen has no room for the designed window");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ProcessPostedEvents();
    // A screen with room for it keeps the designed height.
    QCOMPARE(window.height(), 611);
    // The smallest window, frame included, is 600 x 480.
    window.resize(500, 300);
    ProcessPostedEvents();
    QCOMPARE(window.frameGeometry().size(), QSize(600, 480));
    window.resize(700, 500);
    ProcessPostedEvents();
    QCOMPARE(window.size(), QSize(700, 500));
}

void TestMainWindow::aboutBoxAndMenu() {
    auto rig = StartWithProbes({WM_ROZCESTNIK}, {WM_ROZCESTNIK});
    TVMMainForm &window = *rig->Window();
    rig->Notifier.Calls.clear();
    window.Action(TActionKind::OAplikaci)->trigger();
    QCOMPARE(rig->Notifier.Messages(),
             QStringList{QStringLiteral("information:Velmora pro Windows\r\nVerze: 3.1.2")});

    window.Action(TActionKind::Menu)->trigger();
    QMenu *menu = window.ActionPopupMenu();
    QTRY_VERIFY(menu->isVisible());
    QStringList offered;
    for (const QAction *action : menu->actions())
        if (action->isVisible())
            offered << action->text();
    QCOMPARE(offered, (QStringList{QStringLiteral("Odhlásit"), QStringLiteral("O aplikaci")}));
    // It opens below the bar, its right edge at the menu button's right edge.
    const QToolButton *button = window.ToolButton(TActionKind::Menu);
    const QPoint anchor = window.mapToGlobal(
        QPoint(window.ActionToolBar()->x() + button->x() + button->width(), 50 - 6));
    QCOMPARE(menu->geometry().top(), anchor.y());
    QCOMPARE(menu->geometry().left(), anchor.x() - menu->sizeHint().width());
    menu->hide();

    // Every button names its key.
    QCOMPARE(window.Action(TActionKind::Refresh)->toolTip(), QStringLiteral("Obnovení dat (F5)"));
    QCOMPARE(window.Action(TActionKind::Edit)->toolTip(), QStringLiteral("Upravit (F2)"));
    QCOMPARE(window.Action(TActionKind::History)->toolTip(),
             QStringLiteral("Historie předmětu (Ctrl+H)"));
    QCOMPARE(window.Action(TActionKind::MultiChoise)->toolTip(),
             QStringLiteral("Hromadný výběr (Ctrl+M)"));
    QCOMPARE(window.Action(TActionKind::OK)->toolTip(), QStringLiteral("Potvrdit (Ctrl+Enter)"));
    QCOMPARE(window.Action(TActionKind::Cancel)->toolTip(), QStringLiteral("Storno (Esc)"));
    QCOMPARE(window.Action(TActionKind::Menu)->toolTip(), QStringLiteral("Nabídka (F10)"));
    QCOMPARE(window.Action(TActionKind::Back)->toolTip(),
             QStringLiteral("Zpět (Backspace, Alt+←)"));
}

void TestMainWindow::shortcutsTriggerTheActions_data() {
    QTest::addColumn<QList<unsigned>>("stack");
    QTest::addColumn<bool>("picker");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // What the screen logs, or "back" when the window went back a step, or "menu".
    QTest::addColumn<QString>("effect");
    const QList<unsigned> lesson{WM_ROZCESTNIK, WM_ZAZNAM_UCITEL};
    const QList<unsigned> editor{WM_ROZCESTNIK, WM_ZAZNAM_UCITEL, WM_ZAPIS_UCITEL};
    const QList<unsigned> day{WM_ROZCESTNIK, WM_PREHLED_UCITEL};
    const QList<unsigned> grades{WM_ROZCESTNIK, WM_PRUBEZNA_TRIDA};
    QTest::newRow("F2 edit") << lesson << false << int(Qt::Key_F2) << 0 << "message 1528 0 0";
    QTest::newRow("Ctrl+H history")
        << lesson << false << int(Qt::Key_H) << int(Qt::ControlModifier) << "message 1532 0 0";
    QTest::newRow("F5 refresh") << day << false << int(Qt::Key_F5) << 0 << "refresh";
    QTest::newRow("Ctrl+Enter OK")
        << editor << false << int(Qt::Key_Return) << int(Qt::ControlModifier) << "message 1530 0 0";
    QTest::newRow("Ctrl+keypad Enter OK")
        << editor << false << int(Qt::Key_Enter) << int(Qt::ControlModifier | Qt::KeypadModifier)
        << "message 1530 0 0";
    QTest::newRow("Escape in an editor") << editor << false << int(Qt::Key_Escape) << 0 << "back";
    QTest::newRow("Escape in a picker")
        << grades << true << int(Qt::Key_Escape) << 0 << "message 1524 0 0";
    QTest::newRow("Escape on a list does nothing")
        << day << false << int(Qt::Key_Escape) << 0 << "";
    QTest::newRow("F10 menu") << QList<unsigned>{WM_ROZCESTNIK} << false << int(Qt::Key_F10) << 0
                              << "menu";
    QTest::newRow("F2 where nothing is edited") << day << false << int(Qt::Key_F2) << 0 << "";
}

void TestMainWindow::shortcutsTriggerTheActions() {
    QFETCH(QList<unsigned>, stack);
    QFETCH(bool, picker);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, effect);
    auto rig = StartWithProbes(stack, stack);
    const auto probe = Probe(stack.last());
    probe->Zapis = true;
    probe->Picker = picker;
    rig->Window()->UpdateTitleBar();
    probe->Log.clear();
    const int created = rig->CreatedScreens.size();
    QTest::keyClick(rig->Window(), static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    ProcessPostedEvents();
    if (effect == QLatin1String("back")) {
        QCOMPARE(rig->CreatedScreens.last(), stack.at(stack.size() - 2));
        QCOMPARE(TopMessage(), quint32(stack.at(stack.size() - 2)));
    } else if (effect == QLatin1String("menu")) {
        QTRY_VERIFY(rig->Window()->ActionPopupMenu()->isVisible());
        rig->Window()->ActionPopupMenu()->hide();
    } else {
        // Keys the window passed on to the screen are not actions.
        QStringList actions;
        for (const QString &line : std::as_const(probe->Log))
            if (!line.startsWith(QStringLiteral("key ")))
                actions << line;
        QCOMPARE(actions, effect.isEmpty() ? QStringList() : QStringList{effect});
        QCOMPARE(rig->CreatedScreens.size(), created);
    }
}

void TestMainWindow::destructionFreesTheSingleObjects() {
    auto rig = StartWithProbes({}, {});
    QVERIFY(Settings != nullptr && Options != nullptr && UserAccess != nullptr);
    rig->Finish();
    QVERIFY(Settings == nullptr);
    QVERIFY(Options == nullptr);
    QVERIFY(UserAccess == nullptr);
}

void TestMainWindow::pickerOverTheScreen() {
    QStringList log;
    auto rig = std::make_unique<ClientRig>();
    rig->Register(WM_PRUBEZNA_TRIDA,
                  [&log](QWidget *AOwner) { return CreatePickingFrame(AOwner, &log); });
    rig->Start();
    QTRY_VERIFY(rig->FrameAs<TPristupovyBodFrame>() != nullptr);
    Push(WM_ROZCESTNIK);
    Push(WM_PRUBEZNA_TRIDA);
    PostWindowMessage(rig->Window(), WM_PRUBEZNA_TRIDA);
    ProcessPostedEvents();
    auto *screen = rig->FrameAs<PickingFrame>();
    QVERIFY(screen != nullptr);
    QVERIFY(!screen->IsVyberData());

    screen->OpenPicker();
    PickerFrame *picker = screen->Picker();
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->parentWidget(), static_cast<QWidget *>(rig->Window()));
    QCOMPARE(picker->geometry(), TBaseFrame::FreeClientRect(rig->Window()));
    QVERIFY(screen->IsVyberData());

    picker->Choose(42);
    ProcessPostedEvents();
    QCOMPARE(log, QStringList{QStringLiteral("picker 1525 7 42")});
    QVERIFY(!picker->isVisible());

    // Back while the picker is open only closes it.
    screen->OpenPicker();
    rig->Window()->Action(TActionKind::Back)->trigger();
    ProcessPostedEvents();
    QCOMPARE(log.last(), QStringLiteral("picker 1524 0 0"));
    QCOMPARE(rig->Frame(), screen);
    QVERIFY(!picker->isVisible());

    // The picker goes with its screen.
    QPointer<PickerFrame> alive(picker);
    PostWindowMessage(rig->Window(), WM_PRISTUPOVY_BOD);
    ProcessPostedEvents();
    QVERIFY(alive.isNull());
}

void TestMainWindow::nextScreenTheCommonWay() {
    QStringList log;
    ClientRig rig;
    rig.Register(WM_PRUBEZNA_TRIDA,
                 [&log](QWidget *AOwner) { return CreatePickingFrame(AOwner, &log); });
    auto next = std::make_shared<ProbeSetup>();
    next->ScreenType = WM_PRUBEZNAZNAMKA_TRIDA;
    rig.Register(WM_PRUBEZNAZNAMKA_TRIDA, ProbeFrame::Factory(next));
    rig.Start();
    QTRY_VERIFY(rig.FrameAs<TPristupovyBodFrame>() != nullptr);
    Push(WM_ROZCESTNIK);
    // Only from the screen's own context.
    QVERIFY(!std::unique_ptr<PickingFrame>(CreatePickingFrame(nullptr, &log))->OpenPupil(5));
    Push(WM_PRUBEZNA_TRIDA);
    Settings->GetCurrentActivity()->SetTypAktivni(9);
    PostWindowMessage(rig.Window(), WM_PRUBEZNA_TRIDA);
    ProcessPostedEvents();
    auto *screen = rig.FrameAs<PickingFrame>();
    QVERIFY(screen->OpenPupil(5));
    const TActivityRec *top = Settings->GetCurrentActivity();
    QCOMPARE(top->Message(), quint32(WM_PRUBEZNAZNAMKA_TRIDA));
    QCOMPARE(top->TridaZkratka(), QStringLiteral("6.A"));
    QCOMPARE(top->PKAktivni1(), 1005);
    QCOMPARE(top->TypAktivni(), 0);
    ProcessPostedEvents();
    QCOMPARE(rig.Frame()->GetFrameScreenType(), int(WM_PRUBEZNAZNAMKA_TRIDA));
    // Back: the screen's own context names the chosen row.
    rig.Window()->GoBack();
    ProcessPostedEvents();
    const TActivityRec *own = Settings->GetCurrentActivity();
    QCOMPARE(own->Message(), quint32(WM_PRUBEZNA_TRIDA));
    QCOMPARE(own->TypAktivni(), 0);
    QCOMPARE(own->PKAktivni1(), 5);
}

QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"
