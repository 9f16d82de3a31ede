/*
 * Forwards wait-cursor and message-pump calls to one globally installed notifier. With none
 * installed, each call does nothing. Installing returns the previous notifier so that it can be
 * restored.
 */
#include "core/MNotifier.h"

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
