#pragma once

#include "core/Notifier.h"

#include <QStringList>

// Records what core code asks of the user interface, in order, and installs itself for the
// lifetime of the object.
class TRecordingNotifier : public TNotifier {
public:
    TRecordingNotifier() { FPrevious = InstallNotifier(this); }
    ~TRecordingNotifier() override { InstallNotifier(FPrevious); }

    void ShowMessage(TMessageKind AKind, const QString &AText) override {
        Calls << (AKind == TMessageKind::Error ? QStringLiteral("error:")
                                               : QStringLiteral("information:")) +
                     AText;
    }
    void BeginWait() override { Calls << QStringLiteral("begin-wait"); }
    void EndWait() override { Calls << QStringLiteral("end-wait"); }
    void ProcessPendingMessages() override { Calls << QStringLiteral("process"); }

    // Only the boxes shown, without the other calls.
    QStringList Messages() const {
        QStringList result;
        for (const QString &call : Calls)
            if (call.startsWith(QStringLiteral("error:")) ||
                call.startsWith(QStringLiteral("information:")))
                result << call;
        return result;
    }

    QStringList Calls;

private:
    TNotifier *FPrevious = nullptr;
};
