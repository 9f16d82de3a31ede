#pragma once

#include <QString>

class BackgroundCall;

// How core code reaches the user without knowing about widgets: the user interface installs
// a notifier; without one, messages go to the log and waiting is not shown.
enum class MessageKind { Error, Information };

class Notifier {
public:
    virtual ~Notifier() = default;

    // A modal box of the given kind with the text and a single OK button.
    virtual void showMessage(MessageKind kind, const QString &text) = 0;
    // A modal question with two answers: true for accept; keep is the default and Escape's
    // answer. The base, without a user to ask, keeps.
    virtual bool askQuestion(const QString &text, const QString &accept, const QString &keep);
    // The wait cursor; calls nest.
    virtual void beginWait() = 0;
    virtual void endWait() = 0;
    // Lets pending window messages run (repaints, posted events).
    virtual void processPendingMessages() = 0;
    // Starts call and returns when it has ended (joined). A user interface keeps its window
    // alive meanwhile and may offer to cancel the call; the base just blocks.
    virtual void waitForCall(BackgroundCall &call);
};

// Installs notifier (not owned; null uninstalls) and returns the one installed before.
Notifier *installNotifier(Notifier *notifier);
Notifier *installedNotifier();

// The installed notifier's askQuestion; without one the answer is keep (false).
bool askQuestion(const QString &text, const QString &accept, const QString &keep);
void beginWait();
void endWait();
void processPendingMessages();
// The installed notifier's waitForCall; without one the call is waited for blocking.
void waitForCall(BackgroundCall &call);
