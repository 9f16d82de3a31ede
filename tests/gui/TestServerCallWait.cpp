#include "support/ClientRig.h"
#include "support/ScriptedPeer.h"

#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/DataModule.h"
#include "data/GradeColumnQueries.h"
#include "data/GradeQueries.h"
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
    bool connectToServer();

    std::unique_ptr<ScriptedPeer> m_peer;
    std::unique_ptr<ClientRig> m_rig;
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
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

// A timer of the user interface thread that runs onTick every TickMs while it lives.
class Ticker {
public:
    explicit Ticker(std::function<void()> onTick) {
        QObject::connect(&m_timer, &QTimer::timeout, std::move(onTick));
        m_timer.start(TickMs);
    }

private:
    QTimer m_timer;
};

ServerCallNotice *noticeOf(QWidget *window) {
    auto *notice = window->findChild<ServerCallNotice *>();
    return notice != nullptr && notice->isVisible() ? notice : nullptr;
}

} // namespace

void TestServerCallWait::init() {
    m_peer = std::make_unique<ScriptedPeer>();
    m_rig = std::make_unique<ClientRig>();
    m_rig->start();
    QTRY_VERIFY(m_rig->screen() != nullptr);
}

void TestServerCallWait::cleanup() {
    m_rig.reset();
    m_peer.reset();
}

bool TestServerCallWait::connectToServer() {
    g_settings->setActivationKey(DemoActivationKey);
    g_settings->setTarvelAddress(QStringLiteral("127.0.0.1"));
    g_settings->setTarvelPort(m_peer->port());
    return g_dataModule->startCommunication();
}

void TestServerCallWait::cancellingEndsASlowCallAtOnce_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Zrušit clicked") << "click";
    QTest::newRow("Escape on the notice") << "escape";
    QTest::newRow("window closed") << "close";
}

void TestServerCallWait::cancellingEndsASlowCallAtOnce() {
    QFETCH(QString, how);
    QWidget *window = m_rig->window();
    m_peer->setDelay(QStringLiteral("SEZNAM_SLOUPCU"), PeerDelayMs);
    m_peer->serve(2);
    QVERIFY(connectToServer());

    auto *probe = new PaintProbe(window);
    probe->setGeometry(0, window->height() - 8, 8, 8);
    probe->show();
    m_rig->notifier.calls.clear();
    const QList<unsigned> screensBefore = m_rig->createdScreens;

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
        ServerCallNotice *notice = noticeOf(window);
        if (notice == nullptr || noticeAfterMs >= 0)
            return;
        noticeAfterMs = sinceRequest.elapsed();
        ticksAtCancel = ticks;
        paintsAtCancel = probe->paints;
        const QStringList &calls = m_rig->notifier.calls;
        waitCursorShown = calls.count(QStringLiteral("begin-wait")) == 1 &&
                          !calls.contains(QStringLiteral("end-wait"));
        cancelButtonFocused = QApplication::focusWidget() == notice->cancelButton();
        // Held back until the call has ended, as for a box.
        postWindowMessage(window, WM_ACCESS_POINT);
        cancelDeadline.setRemainingTime(CancelDeadlineMs);
        if (how == QLatin1String("click"))
            QTest::mouseClick(notice->cancelButton(), Qt::LeftButton);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(notice->cancelButton(), Qt::Key_Escape);
        else
            window->close();
    });

    GradeColumnsQuery columns;
    sinceRequest.start();
    const bool loaded = g_dataModule->run({&columns});
    const bool endedInTime = !cancelDeadline.hasExpired();
    const QList<unsigned> screensAfterCall = m_rig->createdScreens;
    m_peer->wait();

    QVERIFY(!loaded);
    QVERIFY2(noticeAfterMs >= ServerCallWait::NoticeDelayMs, "the notice came too early");
    QVERIFY(waitCursorShown);
    QVERIFY(cancelButtonFocused);
    // The window's own timer kept firing and the window kept painting while the call waited.
    QVERIFY2(ticksAtCancel >= ServerCallWait::NoticeDelayMs / TickMs / 2,
             qPrintable(QStringLiteral("%1 ticks").arg(ticksAtCancel)));
    QVERIFY2(paintsAtCancel >= 2, qPrintable(QStringLiteral("%1 paints").arg(paintsAtCancel)));
    QVERIFY2(endedInTime, "the cancelled call did not end at once");
    // The connection was closed before the peer answered.
    QCOMPARE(m_peer->commands, (QStringList{"open", "HELLO", "INTERFACE", "STOP", "end", "open",
                                            "SEZNAM_SLOUPCU", "gone", "end"}));
    QCOMPARE(m_rig->notifier.messages(), QStringList{"error:Komunikace byla zrušena."});
    QCOMPARE(m_rig->notifier.calls.count(QStringLiteral("end-wait")), 1);
    QVERIFY(noticeOf(window) == nullptr);
    QCOMPARE(screensAfterCall, screensBefore);
    if (how == QLatin1String("close")) {
        QVERIFY(!window->isVisible());
        return;
    }
    // Then the message held back, then the way to the login screen after a failed call.
    QTRY_COMPARE(m_rig->createdScreens.mid(screensBefore.size()),
                 (QList<unsigned>{WM_ACCESS_POINT, WM_LOGIN_ERROR}));
}

void TestServerCallWait::quickCallShowsNoNotice() {
    m_peer->serve(1);
    bool noticeSeen = false;
    const Ticker ticker([&] { noticeSeen = noticeSeen || noticeOf(m_rig->window()) != nullptr; });
    QElapsedTimer took;
    took.start();
    QVERIFY(connectToServer());
    const qint64 tookMs = took.elapsed();
    m_peer->wait();
    QCOMPARE(m_peer->commands, (QStringList{"open", "HELLO", "INTERFACE", "STOP", "end"}));
    QVERIFY(m_rig->notifier.messages().isEmpty());
    // A machine too busy to finish the check within the delay rightly shows the notice.
    QVERIFY2(!noticeSeen || tookMs >= ServerCallWait::NoticeDelayMs,
             "a call that answered at once showed the notice");
    QVERIFY(m_rig->window()->findChild<ServerCallNotice *>() == nullptr);
}

QTEST_MAIN(TestServerCallWait)
#include "TestServerCallWait.moc"
