#include "support/ClientRig.h"

#include "core/Clock.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/ClassBookItems.h"
#include "data/ProcessObjects.h"
#include "screens/Dashboard.h"
#include "screens/DayOverview.h"
#include "screens/LessonRecord.h"
#include "screens/LoginScreen.h"
#include "screens/ScreenFactories.h"
#include "support/Wait.h"
#include "ui/MainWindow.h"
#include "ui/OwnerDrawnList.h"
#include "ui/Screen.h"
#include "ui/ScreenFonts.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QtTest>

namespace {

constexpr int WaitMs = 60000;

} // namespace

ClientRig::ClientRig(const QDateTime &ANow) {
    TClock::Set(ANow);
}

ClientRig::~ClientRig() {
    Finish();
    TClock::Set(QDateTime());
}

QString ClientRig::ConfigurationPath() const {
    return FDirectory.filePath(QStringLiteral("vmw.cfg"));
}

void ClientRig::WriteConfiguration(const QString &AKey, const QString &AAddress,
                                   quint16 APort) const {
    QFile file(ConfigurationPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("Aktivační klíč=%1\r\nAdresa=%2\r\nPort=%3\r\n")
                   .arg(AKey, AAddress)
                   .arg(APort)
                   .toUtf8());
}

QString ClientRig::ReadConfiguration() const {
    QFile file(ConfigurationPath());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QStringDecoder decoder("windows-1250");
    return decoder.decode(file.readAll());
}

void ClientRig::Register(unsigned AMsg, TScreenRegistry::TFrameFactory AFactory) {
    FExtraScreens.Register(AMsg, std::move(AFactory));
}

void ClientRig::Unregister(unsigned AMsg) {
    FWithoutScreen << AMsg;
}

void ClientRig::Start() {
    RegisterScreenFonts();
    // Named vmw, so that the settings prepare the client identity as the program does.
    FProcessObjects = std::make_unique<TProcessObjects>(FDirectory.filePath(QStringLiteral("vmw")));
    TScreenRegistry screens;
    RegisterScreens(screens);
    TScreenRegistry logged;
    for (unsigned message = WM_PRISTUPOVY_BOD; message <= WM_HISTORIE_UCITEL; ++message) {
        const TScreenRegistry &source = FExtraScreens.Contains(message) ? FExtraScreens : screens;
        if (!source.Contains(message) || FWithoutScreen.contains(message))
            continue;
        logged.Register(message, [this, source, message](QWidget *AOwner) {
            CreatedScreens << message;
            return source.Create(message, AOwner);
        });
    }
    // The title bar's column subtitle as the program provides it.
    logged.SetColumnText(
        [screens](const TActivityRec *AContext) { return screens.ColumnText(AContext); });
    FWindow = std::make_unique<TVMMainForm>(std::move(logged));
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
    FWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
}

void ClientRig::StartToDashboard(quint16 APort, const QString &AUser) {
    WriteConfiguration(DemoActivationKey, QStringLiteral("127.0.0.1"), APort);
    Start();
    LogInToDashboard(AUser, DemoPassword);
}

void ClientRig::LogInToDashboard(const QString &AUser, const QString &APassword) {
    QTRY_VERIFY_WITH_TIMEOUT(FrameAs<TPrihlaseniFrame>() != nullptr, WaitMs);
    ProcessPostedEvents();
    auto *login = FrameAs<TPrihlaseniFrame>();
    login->UzivatelskeJmenoEdit()->setText(AUser);
    login->HesloEdit()->setText(APassword);
    QTest::keyClick(login->HesloEdit(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(FrameAs<TRozcestnikFrame>() != nullptr, WaitMs);
    ProcessPostedEvents();
}

void ClientRig::OpenDay(const QString &ATile) {
    auto *dashboard = FrameAs<TRozcestnikFrame>();
    QVERIFY(dashboard != nullptr);
    int tile = -1;
    for (int i = 0; i < dashboard->ObjectList().Count() && tile < 0; ++i)
        if (dashboard->TileLines(i).value(0) == ATile)
            tile = i;
    QVERIFY2(tile >= 0, qPrintable(ATile));
    QTest::mouseClick(dashboard->ObjectList()[tile]->FPanel, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(FrameAs<TTridniKnihaPrehledFrame>() != nullptr, WaitMs);
    ProcessPostedEvents();
}

void ClientRig::OpenTodaysLesson(const std::function<bool(const TTridniKnihaPrehledRec &)> &AWhich,
                                 bool AByKeyboard) {
    OpenDay(QStringLiteral("Dnes vyučuji"));
    if (QTest::currentTestFailed())
        return;
    auto *day = FrameAs<TTridniKnihaPrehledFrame>();
    int row = -1;
    for (int i = 0; i < day->ObjectList().Count() && row < 0; ++i)
        if (const TTridniKnihaPrehledRec *record = day->ObjectList()[i]->TridniKniha())
            if (!AWhich || AWhich(*record))
                row = i;
    QVERIFY(row >= 0);
    if (AByKeyboard) {
        const auto key = [this](Qt::Key AKey) {
            QWidget *target = QApplication::focusWidget();
            QTest::keyClick(target != nullptr ? target : FWindow.get(), AKey);
        };
        key(Qt::Key_Home);
        for (int guard = 0; day->ItemIndex() < row && guard < 100; ++guard)
            key(Qt::Key_Down);
        QCOMPARE(day->ItemIndex(), row);
        key(Qt::Key_Return);
    } else {
        TOwnerDrawnList *list = day->ScrollBox();
        list->ScrollIntoView(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->ItemRect(row).center());
    }
    QTRY_VERIFY_WITH_TIMEOUT(FrameAs<TTridniKnihaZaznamFrame>() != nullptr, WaitMs);
    ProcessPostedEvents();
}

void ClientRig::Finish() {
    FWindow.reset();
    FProcessObjects.reset();
}

TBaseFrame *ClientRig::Frame() const {
    return FWindow ? FWindow->ActiveFrame() : nullptr;
}

void ClientRig::Screenshot(const QString &AName) const {
    const QString directory = qEnvironmentVariable("VM_GUI_SCREENSHOTS");
    if (directory.isEmpty() || !FWindow)
        return;
    FWindow->grab().save(QStringLiteral("%1/vmw-%2.png").arg(directory, AName));
}
