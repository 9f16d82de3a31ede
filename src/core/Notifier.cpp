#include "core/Notifier.h"

#include "core/BackgroundCall.h"

namespace {
Notifier *Installed = nullptr;
} // namespace

Notifier *installNotifier(Notifier *notifier) {
    Notifier *previous = Installed;
    Installed = notifier;
    return previous;
}

Notifier *installedNotifier() {
    return Installed;
}

void beginWait() {
    if (Installed)
        Installed->beginWait();
}

void endWait() {
    if (Installed)
        Installed->endWait();
}

void processPendingMessages() {
    if (Installed)
        Installed->processPendingMessages();
}

void Notifier::waitForCall(BackgroundCall &call) {
    call.start();
    call.join();
}

void waitForCall(BackgroundCall &call) {
    if (Installed) {
        Installed->waitForCall(call);
        return;
    }
    call.start();
    call.join();
}
