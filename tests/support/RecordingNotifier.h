#pragma once

#include "core/Notifier.h"

#include <QList>
#include <QStringList>

#include <functional>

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
    // Answers with the next of answers, keep when none is left.
    bool askQuestion(const QString &text, const QString &accept, const QString &keep) override {
        calls << QStringLiteral("question:%1 [%2|%3]").arg(text, accept, keep);
        const bool accepted = !answers.isEmpty() && answers.takeFirst();
        if (duringQuestion)
            duringQuestion();
        return accepted;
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

    // The questions asked, as "question:text [accept|keep]".
    QStringList questions() const {
        QStringList result;
        for (const QString &call : calls)
            if (call.startsWith(QStringLiteral("question:")))
                result << call;
        return result;
    }

    QStringList calls;
    QList<bool> answers;
    // Runs inside each question, where a real box runs its own event loop.
    std::function<void()> duringQuestion;

private:
    Notifier *m_previous = nullptr;
};
