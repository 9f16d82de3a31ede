#include "core/BackgroundCall.h"

#include <QTest>

#include <future>
#include <stdexcept>
#include <thread>

class TestBackgroundCall : public QObject {
    Q_OBJECT

private slots:
    void runsOffTheCallersThreadAndReusesIt();
    void aCallStartedWhileAnotherRunsGetsAThreadOfItsOwn();
    void anEscapedErrorIsRaisedByJoinOnce();
    void destroyingARunningCallCancelsAndWaitsForIt();
};

namespace {

std::thread::id RunAndJoin() {
    std::thread::id ran;
    TBackgroundCall call([&] { ran = std::this_thread::get_id(); }, [] {});
    call.Start();
    call.Join();
    return ran;
}

} // namespace

void TestBackgroundCall::runsOffTheCallersThreadAndReusesIt() {
    const std::thread::id first = RunAndJoin();
    QVERIFY(first != std::this_thread::get_id());
    // The next call after the first has ended finds the same thread waiting.
    QCOMPARE(RunAndJoin(), first);
}

void TestBackgroundCall::aCallStartedWhileAnotherRunsGetsAThreadOfItsOwn() {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::thread::id outer;
    TBackgroundCall blocking(
        [&] {
            outer = std::this_thread::get_id();
            released.wait();
        },
        [] {});
    blocking.Start();
    // Would never end if it waited for the blocked thread.
    const std::thread::id inner = RunAndJoin();
    release.set_value();
    blocking.Join();
    QVERIFY(inner != outer);
}

void TestBackgroundCall::anEscapedErrorIsRaisedByJoinOnce() {
    TBackgroundCall call([] { throw std::runtime_error("broken"); }, [] {});
    call.Start();
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, call.Join());
    QVERIFY(call.IsFinished());
    call.Join();
    // A finished call does not run again.
    call.Start();
    call.Join();
}

void TestBackgroundCall::destroyingARunningCallCancelsAndWaitsForIt() {
    std::promise<void> cancel;
    std::shared_future<void> cancelled = cancel.get_future().share();
    bool ended = false;
    {
        TBackgroundCall call(
            [&] {
                cancelled.wait();
                ended = true;
            },
            [&] { cancel.set_value(); });
        call.Start();
    }
    QVERIFY(ended);
}

QTEST_GUILESS_MAIN(TestBackgroundCall)
#include "TestBackgroundCall.moc"
