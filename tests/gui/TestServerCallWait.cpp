#include "support/ClientRig.h"
#include "support/ScriptedPeer.h"

#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/DataModule.h"
#include "data/GradingQueries.h"
#include "ui/MainWindow.h"
#include "ui/ServerCallWait.h"
#include "ui/WindowMessageEvent.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

// Server calls run off the user interface thread: the window keeps painting while the caller
// waits, a notice offers to cancel a slow call, and cancelling ends the call at once.
class TestServerCallWait : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cancellingEndsASlowCallAtOnce_data();
    void cancellingEndsASlowCallAtOnce();
    void quickCallShowsNoNotice();

private:
    // Points the client at the peer and makes the connection check (answered at once).
    bool Connect();

    std::unique_ptr<TScriptedPeer> FPeer;
    std::unique_ptr<ClientRig> FRig;
};

namespace {

// How long the peer keeps a slow call waiting.
constexpr int PeerDelayMs = 3000;
// The cancelled call must have ended by then: generous to a loaded machine, yet well before
// the peer would answer (the notice comes half a second after the request at the earliest).
constexpr int CancelDeadlineMs = 1000;
constexpr int TickMs = 20;

// A small widget of the window that counts its paints.
class PaintProbe : public QWidget {
public:
    using QWidget::QWidget;
    int Paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++Paints; }
};

// A timer of the user interface thread that runs AOnTick every TickMs while it lives.
class Ticker {
public:
    explicit Ticker(std::function<void()> AOnTick) {
        QObject::connect(&FTimer, &QTimer::timeout, std::move(AOnTick));
        FTimer.start(TickMs);
    }

private:
    QTimer FTimer;
};

TServerCallNotice *NoticeOf(QWidget *AWindow) {
    auto *notice = AWindow->findChild<TServerCallNotice *>();
    return notice != nullptr && notice->isVisible() ? notice : nullptr;
}

} // namespace

void TestServerCallWait::init() {
    FPeer = std::make_unique<TScriptedPeer>();
    FRig = std::make_unique<ClientRig>();
    FRig->Start();
    QTRY_VERIFY(FRig->Frame() != nullptr);
}

void TestServerCallWait::cleanup() {
    FRig.reset();
    FPeer.reset();
}

bool TestServerCallWait::Connect() {
    Settings->SetActivationKey(DemoActivationKey);
    Settings->SetTarvelAddress(QStringLiteral("127.0.0.1"));
    Settings->SetTarvelPort(FPeer->Port());
    return DataDM->StartCommunication();
}

void TestServerCallWait::cancellingEndsASlowCallAtOnce_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Zrušit clicked") << "click";
    QTest::newRow("Escape on the notice") << "escape";
    QTest::newRow("window closed") << "close";
}

void TestServerCallWait::cancellingEndsASlowCallAtOnce() {
    QFETCH(QString, how);
    QWidget *window = FRig->Window();
    FPeer->SetDelay(QStringLiteral("SEZNAM_SLOUPCU"), PeerDelayMs);
    FPeer->Serve(2);
    QVERIFY(Connect());

    auto *probe = new PaintProbe(window);
    probe->setGeometry(0, window->height() - 8, 8, 8);
    probe->show();
    FRig->Notifier.Calls.clear();
    const QList<unsigned> screensBefore = FRig->CreatedScreens;

    int ticks = 0;
    int ticksAtCancel = 0;
    int paintsAtCancel = 0;
    qint64 noticeAfterMs = -1;
    bool waitCursorShown = false;
    bool cancelButtonFocused = false;
    QElapsedTimer sinceRequest;
    QDeadlineTimer cancelDeadline;
    const Ticker ticker([&] {
        ++ticks;
        probe->update();
        TServerCallNotice *notice = NoticeOf(window);
        if (notice == nullptr || noticeAfterMs >= 0)
            return;
        noticeAfterMs = sinceRequest.elapsed();
        ticksAtCancel = ticks;
        paintsAtCancel = probe->Paints;
        const QStringList &calls = FRig->Notifier.Calls;
        waitCursorShown = calls.count(QStringLiteral("begin-wait")) == 1 &&
                          !calls.contains(QStringLiteral("end-wait"));
        cancelButtonFocused = QApplication::focusWidget() == notice->CancelButton();
        // Held back until the call has ended, as for a box.
        PostWindowMessage(window, WM_PRISTUPOVY_BOD);
        cancelDeadline.setRemainingTime(CancelDeadlineMs);
        if (how == QLatin1String("click"))
            QTest::mouseClick(notice->CancelButton(), Qt::LeftButton);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(notice->CancelButton(), Qt::Key_Escape);
        else
            window->close();
    });

    TSeznamSloupceRec columns;
    sinceRequest.start();
    const bool loaded = DataDM->LoadSeznamSloupce(&columns);
    const bool endedInTime = !cancelDeadline.hasExpired();
    const QList<unsigned> screensAfterCall = FRig->CreatedScreens;
    FPeer->Wait();

    QVERIFY(!loaded);
    QVERIFY2(noticeAfterMs >= TServerCallWait::NoticeDelayMs, "the notice came too early");
    QVERIFY(waitCursorShown);
    QVERIFY(cancelButtonFocused);
    // The window's own timer kept firing and the window kept painting while the call waited.
    QVERIFY2(ticksAtCancel >= TServerCallWait::NoticeDelayMs / TickMs / 2,
             qPrintable(QStringLiteral("%1 ticks").arg(ticksAtCancel)));
    QVERIFY2(paintsAtCancel >= 2, qPrintable(QStringLiteral("%1 paints").arg(paintsAtCancel)));
    QVERIFY2(endedInTime, "the cancelled call did not end at once");
    // The connection was closed before the peer answered.
    QCOMPARE(FPeer->Commands, (QStringList{"open", "HELLO", "INTERFACE", "STOP", "end", "open",
                                           "SEZNAM_SLOUPCU", "gone", "end"}));
    QCOMPARE(FRig->Notifier.Messages(), QStringList{"error:Komunikace byla zrušena."});
    QCOMPARE(FRig->Notifier.Calls.count(QStringLiteral("end-wait")), 1);
    QVERIFY(NoticeOf(window) == nullptr);
    QCOMPARE(screensAfterCall, screensBefore);
    if (how == QLatin1String("close")) {
        QVERIFY(!window->isVisible());
        return;
    }
    // Then the message held back, then the way to the login screen after a failed call.
    QTRY_COMPARE(FRig->CreatedScreens.mid(screensBefore.size()),
                 (QList<unsigned>{WM_PRISTUPOVY_BOD, WM_PRIHLASENI_CHYBA}));
}

void TestServerCallWait::quickCallShowsNoNotice() {
    FPeer->Serve(1);
    bool noticeSeen = false;
    const Ticker ticker([&] { noticeSeen = noticeSeen || NoticeOf(FRig->Window()) != nullptr; });
    QElapsedTimer took;
    took.start();
    QVERIFY(Connect());
    const qint64 tookMs = took.elapsed();
    FPeer->Wait();
    QCOMPARE(FPeer->Commands, (QStringList{"open", "HELLO", "INTERFACE", "STOP", "end"}));
    QVERIFY(FRig->Notifier.Messages().isEmpty());
    // A machine too busy to finish the check within the delay rightly shows the notice.
    QVERIFY2(!noticeSeen || tookMs >= TServerCallWait::NoticeDelayMs,
             "a call that answered at once showed the notice");
    QVERIFY(FRig->Window()->findChild<TServerCallNotice *>() == nullptr);
}

QTEST_MAIN(TestServerCallWait)
#include "TestServerCallWait.moc"
