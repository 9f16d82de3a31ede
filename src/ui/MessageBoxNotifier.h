#pragma once

#include "core/Notifier.h"

// Shows the messages of core code in modal message boxes and the wait as the wait cursor.
class MessageBoxNotifier : public Notifier {
public:
    void showMessage(MessageKind kind, const QString &text) override;
    bool askQuestion(const QString &text, const QString &accept, const QString &keep) override;
    void beginWait() override;
    void endWait() override;
    void processPendingMessages() override;
};
