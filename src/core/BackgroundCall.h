#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

// A piece of work that runs on another thread while the thread that started it waits for
// its end (waitForCall in Notifier.h). The waiting thread must leave alone everything the
// work uses until Join has returned; Join is also what makes the work's results visible to it.
// The threads are kept for the program's life and serve one work after another, so a call does
// not pay for a new thread and for the per-thread state the libraries build on first use.
class BackgroundCall {
public:
    // cancel makes work end early; it is called on the waiting thread while work may be
    // running, so it must be safe to call from there.
    BackgroundCall(std::function<void()> work, std::function<void()> cancel);
    // Cancels and waits for a work that is still running.
    ~BackgroundCall();
    BackgroundCall(const BackgroundCall &) = delete;
    BackgroundCall &operator=(const BackgroundCall &) = delete;

    // Starts the work once; onFinished runs on the work's thread right after the work ended
    // (to wake the waiting thread), so it must be safe to call from there.
    void start(std::function<void()> onFinished = {});
    bool isFinished() const { return m_finished.load(std::memory_order_acquire); }
    // Asks the work to end early, once; nothing when it has finished already.
    void cancel();
    bool isCancelled() const { return m_cancelled.load(std::memory_order_acquire); }
    // Waits for the end of the work; an error that escaped the work is raised here, once.
    void join();

private:
    // The end of one started work, shared by the waiting thread and the work's thread.
    class Completion;

    void waitForCompletion();

    std::function<void()> m_work;
    std::function<void()> m_cancel;
    std::shared_ptr<Completion> m_completion;
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_cancelled{false};
    std::exception_ptr m_failure;
};
