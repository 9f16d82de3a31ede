#pragma once

#include <QString>

class TBackgroundCall;

// How core code reaches the user without knowing about widgets: the user interface installs
// a notifier; without one, messages go to the log and waiting is not shown.
enum class TMessageKind { Error, Information };

class TNotifier {
public:
    virtual ~TNotifier() = default;

    // A modal box of the given kind with the text and a single OK button.
    virtual void ShowMessage(TMessageKind AKind, const QString &AText) = 0;
    // The wait cursor; calls nest.
    virtual void BeginWait() = 0;
    virtual void EndWait() = 0;
    // Lets pending window messages run (repaints, posted events).
    virtual void ProcessPendingMessages() = 0;
    // Starts ACall and returns when it has ended (joined). A user interface keeps its window
    // alive meanwhile and may offer to cancel the call; the base just blocks.
    virtual void WaitForCall(TBackgroundCall &ACall);
};

// Installs ANotifier (not owned; null uninstalls) and returns the one installed before.
TNotifier *InstallNotifier(TNotifier *ANotifier);
TNotifier *InstalledNotifier();

void BeginWait();
void EndWait();
void ProcessPendingMessages();
// The installed notifier's WaitForCall; without one the call is waited for blocking.
void WaitForCall(TBackgroundCall &ACall);
