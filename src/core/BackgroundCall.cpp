#include "core/BackgroundCall.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class TBackgroundCall::TCompletion {
public:
    void Signal() {
        const std::lock_guard lock(FMutex);
        FDone = true;
        FChanged.notify_all();
    }
    void Wait() {
        std::unique_lock lock(FMutex);
        FChanged.wait(lock, [this] { return FDone; });
    }

private:
    std::mutex FMutex;
    std::condition_variable FChanged;
    bool FDone = false;
};

namespace {

// Threads that wait for works and run them one at a time each; one more is made only while
// every kept thread is busy. Never destroyed: the threads wait until the process ends, since
// ending them after the libraries' own clean-up at exit would run their per-thread clean-up
// too late.
class TCallThreads {
public:
    static TCallThreads &Instance() {
        static TCallThreads *const threads = new TCallThreads;
        return *threads;
    }

    void Run(std::function<void()> AWork) {
        const std::lock_guard lock(FMutex);
        FWorks.push_back(std::move(AWork));
        if (FIdle < FWorks.size())
            std::thread([this] { Serve(); }).detach();
        else
            FQueued.notify_one();
    }

private:
    TCallThreads() = default;

    [[noreturn]] void Serve() {
        std::unique_lock lock(FMutex);
        for (;;) {
            ++FIdle;
            FQueued.wait(lock, [this] { return !FWorks.empty(); });
            --FIdle;
            std::function<void()> work = std::move(FWorks.front());
            FWorks.pop_front();
            lock.unlock();
            work();
            lock.lock();
        }
    }

    std::mutex FMutex;
    std::condition_variable FQueued;
    std::deque<std::function<void()>> FWorks;
    std::size_t FIdle = 0;
};

} // namespace

TBackgroundCall::TBackgroundCall(std::function<void()> AWork, std::function<void()> ACancel)
    : FWork(std::move(AWork)), FCancel(std::move(ACancel)) {}

TBackgroundCall::~TBackgroundCall() {
    if (FCompletion && !IsFinished())
        Cancel();
    WaitForCompletion();
}

void TBackgroundCall::Start(std::function<void()> AOnFinished) {
    if (FCompletion || IsFinished())
        return;
    FCompletion = std::make_shared<TCompletion>();
    // The work's thread keeps the completion alive itself: the call may be gone as soon as
    // the completion is signalled.
    TCallThreads::Instance().Run(
        [this, completion = FCompletion, onFinished = std::move(AOnFinished)] {
            try {
                FWork();
            } catch (...) {
                FFailure = std::current_exception();
            }
            FFinished.store(true, std::memory_order_release);
            if (onFinished)
                onFinished();
            completion->Signal();
        });
}

void TBackgroundCall::Cancel() {
    if (IsFinished() || FCancelled.exchange(true, std::memory_order_acq_rel))
        return;
    if (FCancel)
        FCancel();
}

void TBackgroundCall::Join() {
    WaitForCompletion();
    if (FFailure) {
        std::exception_ptr failure = std::move(FFailure);
        FFailure = nullptr;
        std::rethrow_exception(failure);
    }
}

void TBackgroundCall::WaitForCompletion() {
    if (FCompletion) {
        FCompletion->Wait();
        FCompletion.reset();
    }
}
