#pragma once

#include "core/Notifier.h"

// Shows the messages of core code in modal message boxes and the wait as the wait cursor.
class TMessageBoxNotifier : public TNotifier {
public:
    void ShowMessage(TMessageKind AKind, const QString &AText) override;
    void BeginWait() override;
    void EndWait() override;
    void ProcessPendingMessages() override;
};
