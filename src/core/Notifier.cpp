/*
 * Holds the one installed Notifier and routes the free functions to it. Each function falls back
 * when none is installed: a question answers keep, wait and pump calls do nothing, and a
 * background call is started and joined on the spot.
 */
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

bool Notifier::askQuestion(const QString &, const QString &, const QString &) {
    return false;
}

bool askQuestion(const QString &text, const QString &accept, const QString &keep) {
    // The short-circuit means a missing notifier is never called.
    return Installed != nullptr && Installed->askQuestion(text, accept, keep);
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
    // Blocks the calling thread until the call has ended; nothing is pumped meanwhile.
    call.start();
    call.join();
}

void waitForCall(BackgroundCall &call) {
    if (Installed) {
        Installed->waitForCall(call);
        return;
    }
    // This is the same blocking fallback that the base class uses.
    call.start();
    call.join();
}
