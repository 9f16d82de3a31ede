#include "ui/NestedLoopNotifier.h"

#include <QtGlobal>

TNestedLoopNotifier::TNestedLoopNotifier(std::function<void()> AOnLeft,
                                         std::function<void(TBackgroundCall &)> AWaitForCall)
    : FInner(InstallNotifier(this)), FOnLeft(std::move(AOnLeft)),
      FWaitForCall(std::move(AWaitForCall)) {}

TNestedLoopNotifier::~TNestedLoopNotifier() {
    if (InstalledNotifier() == this)
        InstallNotifier(FInner);
}

template <typename TCall> void TNestedLoopNotifier::RunCounted(TCall ACall) {
    struct TCount {
        TNestedLoopNotifier *Owner;
        explicit TCount(TNestedLoopNotifier *AOwner) : Owner(AOwner) { ++Owner->FCalls; }
        ~TCount() {
            --Owner->FCalls;
            Owner->NotifyIfLeft();
        }
        TCount(const TCount &) = delete;
        TCount &operator=(const TCount &) = delete;
    } count(this);
    ACall();
}

void TNestedLoopNotifier::ShowMessage(TMessageKind AKind, const QString &AText) {
    RunCounted([&] {
        if (FInner != nullptr)
            FInner->ShowMessage(AKind, AText);
        else
            qWarning("%s: %s", AKind == TMessageKind::Error ? "Error" : "Information",
                     qUtf8Printable(AText));
    });
}

void TNestedLoopNotifier::BeginWait() {
    ++FWaits;
    if (FInner != nullptr)
        FInner->BeginWait();
}

void TNestedLoopNotifier::EndWait() {
    if (FInner != nullptr)
        FInner->EndWait();
    // An unmatched end must not end a box or a run still in progress.
    if (FWaits == 0)
        return;
    --FWaits;
    NotifyIfLeft();
}

void TNestedLoopNotifier::ProcessPendingMessages() {
    RunCounted([&] {
        if (FInner != nullptr)
            FInner->ProcessPendingMessages();
    });
}

void TNestedLoopNotifier::WaitForCall(TBackgroundCall &ACall) {
    RunCounted([&] {
        if (FWaitForCall)
            FWaitForCall(ACall);
        else if (FInner != nullptr)
            FInner->WaitForCall(ACall);
        else
            TNotifier::WaitForCall(ACall);
    });
}

void TNestedLoopNotifier::NotifyIfLeft() {
    if (!IsInNestedLoop() && FOnLeft)
        FOnLeft();
}
