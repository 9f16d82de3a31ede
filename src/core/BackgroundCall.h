#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

// A piece of work that runs on another thread while the thread that started it waits for
// its end (WaitForCall in MNotifier.h). The waiting thread must leave alone everything the
// work uses until Join has returned; Join is also what makes the work's results visible to it.
// The threads are kept for the program's life and serve one work after another, so a call does
// not pay for a new thread and for the per-thread state the libraries build on first use.
class TBackgroundCall {
public:
    // ACancel makes AWork end early; it is called on the waiting thread while AWork may be
    // running, so it must be safe to call from there.
    TBackgroundCall(std::function<void()> AWork, std::function<void()> ACancel);
    // Cancels and waits for a work that is still running.
    ~TBackgroundCall();
    TBackgroundCall(const TBackgroundCall &) = delete;
    TBackgroundCall &operator=(const TBackgroundCall &) = delete;

    // Starts the work once; AOnFinished runs on the work's thread right after the work ended
    // (to wake the waiting thread), so it must be safe to call from there.
    void Start(std::function<void()> AOnFinished = {});
    bool IsFinished() const { return FFinished.load(std::memory_order_acquire); }
    // Asks the work to end early, once; nothing when it has finished already.
    void Cancel();
    bool IsCancelled() const { return FCancelled.load(std::memory_order_acquire); }
    // Waits for the end of the work; an error that escaped the work is raised here, once.
    void Join();

private:
    // The end of one started work, shared by the waiting thread and the work's thread.
    class TCompletion;

    void WaitForCompletion();

    std::function<void()> FWork;
    std::function<void()> FCancel;
    std::shared_ptr<TCompletion> FCompletion;
    std::atomic<bool> FFinished{false};
    std::atomic<bool> FCancelled{false};
    std::exception_ptr FFailure;
};
