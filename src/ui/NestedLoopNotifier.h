#pragma once

#include "core/Notifier.h"

#include <functional>

// Stands in front of the notifier installed before it and forwards everything to it, keeping
// count of the boxes, waits, server calls and runs of pending messages in progress. While one
// is in progress, events are delivered from inside a handler that has not returned yet (the
// box's event loop, or the loop that waits for a server call), so the main window holds its
// messages back until none is left.
class TNestedLoopNotifier : public TNotifier {
public:
    // Installs itself; AOnLeft runs each time the last box, wait or run in progress has ended.
    // AWaitForCall, when given, waits for server calls instead of the notifier behind.
    explicit TNestedLoopNotifier(std::function<void()> AOnLeft,
                                 std::function<void(TBackgroundCall &)> AWaitForCall = {});
    // Reinstalls the notifier found at construction, unless another one replaced this one.
    ~TNestedLoopNotifier() override;
    TNestedLoopNotifier(const TNestedLoopNotifier &) = delete;
    TNestedLoopNotifier &operator=(const TNestedLoopNotifier &) = delete;

    void ShowMessage(TMessageKind AKind, const QString &AText) override;
    void BeginWait() override;
    void EndWait() override;
    void ProcessPendingMessages() override;
    void WaitForCall(TBackgroundCall &ACall) override;

    // True while a box, a wait or a run of pending messages is in progress.
    bool IsInNestedLoop() const { return FWaits > 0 || FCalls > 0; }

private:
    // Runs ACall counted as a call in progress, also when it throws.
    template <typename TCall> void RunCounted(TCall ACall);
    void NotifyIfLeft();

    TNotifier *FInner;
    std::function<void()> FOnLeft;
    std::function<void(TBackgroundCall &)> FWaitForCall;
    int FWaits = 0;
    int FCalls = 0;
};
