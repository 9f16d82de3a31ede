#pragma once

#include "core/Notifier.h"

#include <functional>

// Stands in front of the notifier installed before it and forwards everything to it, keeping
// count of the boxes, waits, server calls and runs of pending messages in progress. While one
// is in progress, events are delivered from inside a handler that has not returned yet (the
// box's event loop, or the loop that waits for a server call), so the main window holds its
// messages back until none is left.
class NestedLoopNotifier : public Notifier {
public:
    // Installs itself; onLeft runs each time the last box, wait or run in progress has ended.
    // waitForCall, when given, waits for server calls instead of the notifier behind.
    explicit NestedLoopNotifier(std::function<void()> onLeft,
                                std::function<void(BackgroundCall &)> waitForCall = {});
    // Reinstalls the notifier found at construction, unless another one replaced this one.
    ~NestedLoopNotifier() override;
    NestedLoopNotifier(const NestedLoopNotifier &) = delete;
    NestedLoopNotifier &operator=(const NestedLoopNotifier &) = delete;

    void showMessage(MessageKind kind, const QString &text) override;
    bool askQuestion(const QString &text, const QString &accept, const QString &keep) override;
    void beginWait() override;
    void endWait() override;
    void processPendingMessages() override;
    void waitForCall(BackgroundCall &call) override;

    // True while a box, a wait or a run of pending messages is in progress.
    bool isInNestedLoop() const { return m_waits > 0 || m_calls > 0; }

private:
    // Runs call counted as a call in progress, also when it throws.
    template <typename TCall> void runCounted(TCall call);
    void notifyIfLeft();

    Notifier *m_inner;
    std::function<void()> m_onLeft;
    std::function<void(BackgroundCall &)> m_waitForCall;
    int m_waits = 0;
    int m_calls = 0;
};
