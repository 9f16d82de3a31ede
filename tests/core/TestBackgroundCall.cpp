/*
 * Tests BackgroundCall: a finished call's thread is reused, a call made while another runs gets a
 * different thread, an error thrown in the work comes out of join once, and destroying a running
 * call cancels it and waits for it to end.
 */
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

// Runs one call with a no-op cancel to its end and returns the thread it ran on.
std::thread::id runAndJoin() {
    std::thread::id ran;
    BackgroundCall call([&] { ran = std::this_thread::get_id(); }, [] {});
    call.start();
    call.join();
    return ran;
}

} // namespace

void TestBackgroundCall::runsOffTheCallersThreadAndReusesIt() {
    const std::thread::id first = runAndJoin();
    QVERIFY(first != std::this_thread::get_id());
    // The next call after the first has ended finds the same thread waiting.
    QCOMPARE(runAndJoin(), first);
}

void TestBackgroundCall::aCallStartedWhileAnotherRunsGetsAThreadOfItsOwn() {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::thread::id outer;
    BackgroundCall blocking(
        [&] {
            outer = std::this_thread::get_id();
            // Keeps this thread busy until release is set, which happens only after runAndJoin has
            // returned.
            released.wait();
        },
        [] {});
    blocking.start();
    // Would never end if it waited for the blocked thread.
    const std::thread::id inner = runAndJoin();
    release.set_value();
    blocking.join();
    QVERIFY(inner != outer);
}

void TestBackgroundCall::anEscapedErrorIsRaisedByJoinOnce() {
    BackgroundCall call([] { throw std::runtime_error("broken"); }, [] {});
    call.start();
    // The first join rethrows the work's error; the second join at 403 returns normally.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, call.join());
    QVERIFY(call.isFinished());
    call.join();
    // A finished call does not run again.
    call.start();
    call.join();
}

void TestBackgroundCall::destroyingARunningCallCancelsAndWaitsForIt() {
    std::promise<void> cancel;
    std::shared_future<void> cancelled = cancel.get_future().share();
    bool ended = false;
    {
        BackgroundCall call(
            [&] {
                cancelled.wait();
                ended = true;
            },
            [&] { cancel.set_value(); });
        call.start();
    }
    // The flag is set only if the destructor waited for the work to finish.
    QVERIFY(ended);
}

QTEST_GUILESS_MAIN(TestBackgroundCall)
#include "TestBackgroundCall.moc"
