#pragma once

#include <QEvent>
#include <QtGlobal>

class QObject;

// A numbered window message with two integer parameters. Messages are always posted, never
// sent: the handler of a navigation request destroys the screen that posted it, so it must run
// after the posting handler has returned.
class TWindowMessageEvent : public QEvent {
public:
    TWindowMessageEvent(unsigned AMsg, qintptr AWParam, qintptr ALParam);

    // The event type shared by every window message.
    static QEvent::Type EventType();

    unsigned Msg() const { return FMsg; }
    qintptr WParam() const { return FWParam; }
    qintptr LParam() const { return FLParam; }

private:
    unsigned FMsg;
    qintptr FWParam;
    qintptr FLParam;
};

// Queues AMsg for ATarget; it is handled after the current handler returns, in posting order.
// Nothing happens for a null target.
void PostWindowMessage(QObject *ATarget, unsigned AMsg, qintptr AWParam = 0, qintptr ALParam = 0);

// The window message carried by AEvent; null when AEvent is not one.
const TWindowMessageEvent *AsWindowMessage(const QEvent *AEvent);
