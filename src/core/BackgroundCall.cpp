#include "core/BackgroundCall.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class BackgroundCall::Completion {
public:
    void signal() {
        const std::lock_guard lock(m_mutex);
        m_done = true;
        m_changed.notify_all();
    }
    void wait() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_done; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_done = false;
};

namespace {

// Threads that wait for works and run them one at a time each; one more is made only while
// every kept thread is busy. Never destroyed: the threads wait until the process ends, since
// ending them after the libraries' own clean-up at exit would run their per-thread clean-up
// too late.
class CallThreads {
public:
    static CallThreads &instance() {
        static CallThreads *const threads = new CallThreads;
        return *threads;
    }

    void run(std::function<void()> work) {
        const std::lock_guard lock(m_mutex);
        m_works.push_back(std::move(work));
        if (m_idle < m_works.size())
            std::thread([this] { serve(); }).detach();
        else
            m_queued.notify_one();
    }

private:
    CallThreads() = default;

    [[noreturn]] void serve() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            ++m_idle;
            m_queued.wait(lock, [this] { return !m_works.empty(); });
            --m_idle;
            std::function<void()> work = std::move(m_works.front());
            m_works.pop_front();
            lock.unlock();
            work();
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::deque<std::function<void()>> m_works;
    std::size_t m_idle = 0;
};

} // namespace

BackgroundCall::BackgroundCall(std::function<void()> work, std::function<void()> cancel)
    : m_work(std::move(work)), m_cancel(std::move(cancel)) {}

BackgroundCall::~BackgroundCall() {
    if (m_completion && !isFinished())
        cancel();
    waitForCompletion();
}

void BackgroundCall::start(std::function<void()> givenOnFinished) {
    if (m_completion || isFinished())
        return;
    m_completion = std::make_shared<Completion>();
    // The work's thread keeps the completion alive itself: the call may be gone as soon as
    // the completion is signalled.
    CallThreads::instance().run(
        [this, completion = m_completion, onFinished = std::move(givenOnFinished)] {
            try {
                m_work();
            } catch (...) {
                m_failure = std::current_exception();
            }
            m_finished.store(true, std::memory_order_release);
            if (onFinished)
                onFinished();
            completion->signal();
        });
}

void BackgroundCall::cancel() {
    if (isFinished() || m_cancelled.exchange(true, std::memory_order_acq_rel))
        return;
    if (m_cancel)
        m_cancel();
}

void BackgroundCall::join() {
    waitForCompletion();
    if (m_failure) {
        std::exception_ptr failure = std::move(m_failure);
        m_failure = nullptr;
        std::rethrow_exception(failure);
    }
}

void BackgroundCall::waitForCompletion() {
    if (m_completion) {
        m_completion->wait();
        m_completion.reset();
    }
}
