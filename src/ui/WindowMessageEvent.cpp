#include "ui/WindowMessageEvent.h"

#include <QCoreApplication>

TWindowMessageEvent::TWindowMessageEvent(unsigned AMsg, qintptr AWParam, qintptr ALParam)
    : QEvent(EventType()), FMsg(AMsg), FWParam(AWParam), FLParam(ALParam) {}

QEvent::Type TWindowMessageEvent::EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void PostWindowMessage(QObject *ATarget, unsigned AMsg, qintptr AWParam, qintptr ALParam) {
    if (ATarget != nullptr)
        QCoreApplication::postEvent(ATarget, new TWindowMessageEvent(AMsg, AWParam, ALParam));
}

const TWindowMessageEvent *AsWindowMessage(const QEvent *AEvent) {
    if (AEvent == nullptr || AEvent->type() != TWindowMessageEvent::EventType())
        return nullptr;
    return static_cast<const TWindowMessageEvent *>(AEvent);
}
