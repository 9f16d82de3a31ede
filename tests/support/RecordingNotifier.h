#pragma once

#include "core/Notifier.h"

#include <QStringList>

// Records what core code asks of the user interface, in order, and installs itself for the
// lifetime of the object.
class RecordingNotifier : public Notifier {
public:
    RecordingNotifier() { m_previous = installNotifier(this); }
    ~RecordingNotifier() override { installNotifier(m_previous); }

    void showMessage(MessageKind kind, const QString &text) override {
        calls << (kind == MessageKind::Error ? QStringLiteral("error:")
                                             : QStringLiteral("information:")) +
                     text;
    }
    void beginWait() override { calls << QStringLiteral("begin-wait"); }
    void endWait() override { calls << QStringLiteral("end-wait"); }
    void processPendingMessages() override { calls << QStringLiteral("process"); }

    // Only the boxes shown, without the other calls.
    QStringList messages() const {
        QStringList result;
        for (const QString &call : calls)
            if (call.startsWith(QStringLiteral("error:")) ||
                call.startsWith(QStringLiteral("information:")))
                result << call;
        return result;
    }

    QStringList calls;

private:
    Notifier *m_previous = nullptr;
};
