#pragma once

#include <QEvent>
#include <QtGlobal>

class QObject;

// A numbered window message with two integer parameters. Messages are always posted, never
// sent: the handler of a navigation request destroys the screen that posted it, so it must run
// after the posting handler has returned.
class WindowMessageEvent : public QEvent {
public:
    WindowMessageEvent(unsigned msg, qintptr wParam, qintptr lParam);

    // The event type shared by every window message.
    static QEvent::Type eventType();

    unsigned msg() const { return m_msg; }
    qintptr wParam() const { return m_wParam; }
    qintptr lParam() const { return m_lParam; }

private:
    unsigned m_msg;
    qintptr m_wParam;
    qintptr m_lParam;
};

// Queues msg for target; it is handled after the current handler returns, in posting order.
// Nothing happens for a null target.
void postWindowMessage(QObject *target, unsigned msg, qintptr wParam = 0, qintptr lParam = 0);

// The window message carried by event; null when event is not one.
const WindowMessageEvent *asWindowMessage(const QEvent *event);
