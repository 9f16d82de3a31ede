/*
 * Sits in front of the notifier that was installed before it and keeps two counts: m_waits for
 * beginWait calls not yet ended, m_calls for boxes, questions, runs of pending messages and server
 * waits still running. Every drop in either count goes through notifyIfLeft, which runs onLeft
 * once both counts are back at zero.
 */
#include "ui/NestedLoopNotifier.h"

#include <QtGlobal>

// installNotifier runs in the initializer, so m_inner holds the notifier current before this one;
// it may be null, and then messages go to qWarning and questions are not asked.
NestedLoopNotifier::NestedLoopNotifier(std::function<void()> onLeft,
                                       std::function<void(BackgroundCall &)> waitForCall)
    : m_inner(installNotifier(this)), m_onLeft(std::move(onLeft)),
      m_waitForCall(std::move(waitForCall)) {}

NestedLoopNotifier::~NestedLoopNotifier() {
    // If a later notifier replaced this one, reinstalling m_inner here would push that later one
    // out.
    if (installedNotifier() == this)
        installNotifier(m_inner);
}

// The count lives in a guard object whose destructor lowers it and checks for leaving even when
// call throws, so a failing box never leaves the count raised.
template <typename TCall> void NestedLoopNotifier::runCounted(TCall call) {
    struct CountEntry {
        NestedLoopNotifier *owner;
        explicit CountEntry(NestedLoopNotifier *givenOwner) : owner(givenOwner) {
            ++owner->m_calls;
        }
        ~CountEntry() {
            --owner->m_calls;
            owner->notifyIfLeft();
        }
        CountEntry(const CountEntry &) = delete;
        CountEntry &operator=(const CountEntry &) = delete;
    } count(this);
    call();
}

void NestedLoopNotifier::showMessage(MessageKind kind, const QString &text) {
    runCounted([&] {
        if (m_inner != nullptr)
            m_inner->showMessage(kind, text);
        else
            qWarning("%s: %s", kind == MessageKind::Error ? "Error" : "Information",
                     qUtf8Printable(text));
    });
}

bool NestedLoopNotifier::askQuestion(const QString &text, const QString &accept,
                                     const QString &keep) {
    // Without a notifier behind, nothing is asked and the answer stays false, the same as choosing
    // the keep button.
    bool accepted = false;
    runCounted([&] {
        if (m_inner != nullptr)
            accepted = m_inner->askQuestion(text, accept, keep);
    });
    return accepted;
}

void NestedLoopNotifier::beginWait() {
    ++m_waits;
    if (m_inner != nullptr)
        m_inner->beginWait();
}

void NestedLoopNotifier::endWait() {
    if (m_inner != nullptr)
        m_inner->endWait();
    // An unmatched end must not end a box or a run still in progress.
    if (m_waits == 0)
        return;
    --m_waits;
    notifyIfLeft();
}

void NestedLoopNotifier::processPendingMessages() {
    runCounted([&] {
        if (m_inner != nullptr)
            m_inner->processPendingMessages();
    });
}

void NestedLoopNotifier::waitForCall(BackgroundCall &call) {
    runCounted([&] {
        // A routine given at construction wins over the notifier behind; without either, the base
        // class waits.
        if (m_waitForCall)
            m_waitForCall(call);
        else if (m_inner != nullptr)
            m_inner->waitForCall(call);
        else
            Notifier::waitForCall(call);
    });
}

void NestedLoopNotifier::notifyIfLeft() {
    // Called after every decrement, so onLeft can run several times; for example, a box that ends
    // while a wait is still open runs nothing, and the later endWait runs it.
    if (!isInNestedLoop() && m_onLeft)
        m_onLeft();
}
