/*
 * Runs one piece of work on its own thread and keeps any exception the work throws, so that Join
 * can rethrow it. The first Cancel hands over to a hook the caller supplies. The destructor
 * cancels and joins a thread that is still running.
 */
#include "core/MBackgroundCall.h"

TBackgroundCall::TBackgroundCall(std::function<void()> AWork, std::function<void()> ACancel)
    : FWork(std::move(AWork)), FCancel(std::move(ACancel)) {}

TBackgroundCall::~TBackgroundCall() {
    if (FThread.joinable()) {
        Cancel();
        FThread.join();
    }
}

void TBackgroundCall::Start(std::function<void()> AOnFinished) {
    if (FThread.joinable() || IsFinished())
        return;
    // The thread captures this, so the object must outlive the thread; the destructor joins it for
    // that reason.
    FThread = std::thread([this, onFinished = std::move(AOnFinished)] {
        try {
            FWork();
        } catch (...) {
            FFailure = std::current_exception();
        }
        // The finished flag is stored before the callback runs, so the callback already sees
        // IsFinished as true.
        FFinished.store(true, std::memory_order_release);
        if (onFinished)
            onFinished();
    });
}

void TBackgroundCall::Cancel() {
    // The exchange lets only the first Cancel call the hook; later calls find the flag already
    // set.
    if (IsFinished() || FCancelled.exchange(true, std::memory_order_acq_rel))
        return;
    if (FCancel)
        FCancel();
}

void TBackgroundCall::Join() {
    if (FThread.joinable())
        FThread.join();
    // The failure is cleared before it is rethrown, so a second Join does not throw it again.
    if (FFailure) {
        std::exception_ptr failure = std::move(FFailure);
        FFailure = nullptr;
        std::rethrow_exception(failure);
    }
}
