/*
 * Posts and recognises custom Qt events that carry a window message number and two integer
 * parameters. All of them share one registered event type, which asWindowMessage checks before
 * casting.
 */
#include "ui/WindowMessageEvent.h"

#include <QCoreApplication>

WindowMessageEvent::WindowMessageEvent(unsigned msg, qintptr wParam, qintptr lParam)
    : QEvent(eventType()), m_msg(msg), m_wParam(wParam), m_lParam(lParam) {}

QEvent::Type WindowMessageEvent::eventType() {
    // Registered once, on the first call; later calls return that same type.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void postWindowMessage(QObject *target, unsigned msg, qintptr wParam, qintptr lParam) {
    if (target != nullptr)
        QCoreApplication::postEvent(target, new WindowMessageEvent(msg, wParam, lParam));
}

const WindowMessageEvent *asWindowMessage(const QEvent *event) {
    if (event == nullptr || event->type() != WindowMessageEvent::eventType())
        return nullptr;
    // The static_cast holds because only this class is built with the registered type.
    return static_cast<const WindowMessageEvent *>(event);
}
