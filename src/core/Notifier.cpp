#include "core/Notifier.h"

#include "core/BackgroundCall.h"

namespace {
TNotifier *Installed = nullptr;
} // namespace

TNotifier *InstallNotifier(TNotifier *ANotifier) {
    TNotifier *previous = Installed;
    Installed = ANotifier;
    return previous;
}

TNotifier *InstalledNotifier() {
    return Installed;
}

void BeginWait() {
    if (Installed)
        Installed->BeginWait();
}

void EndWait() {
    if (Installed)
        Installed->EndWait();
}

void ProcessPendingMessages() {
    if (Installed)
        Installed->ProcessPendingMessages();
}

void TNotifier::WaitForCall(TBackgroundCall &ACall) {
    ACall.Start();
    ACall.Join();
}

void WaitForCall(TBackgroundCall &ACall) {
    if (Installed) {
        Installed->WaitForCall(ACall);
        return;
    }
    ACall.Start();
    ACall.Join();
}
