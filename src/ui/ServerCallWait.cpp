/*
 * Runs a background call inside a nested event loop that keeps the window painting. One timer
 * polls the call every 10 ms, another shows the notice after NoticeDelayMs, and an
 * application-wide event filter swallows every shortcut and all input outside the notice. wait
 * always ends by removing the filter, hiding the notice and joining the call. Cancelling in the
 * notice, its keys, closing the window and the loop ending early all lead to
 * BackgroundCall::cancel.
 */
#include "ui/ServerCallWait.h"

#include "core/BackgroundCall.h"
#include "core/Messages.h"
#include "ui/UiTexts.h"

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QInputEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// How often the waiting thread looks whether the call has ended. The call's thread touches no
// Qt object, so it cannot wake the event loop itself.
constexpr int FinishCheckMs = 10;

// Input-method and drag-and-drop events count as input here along with every QInputEvent, so the
// filter blocks them too.
bool isInputEvent(const QEvent *event) {
    switch (event->type()) {
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return dynamic_cast<const QInputEvent *>(event) != nullptr;
    }
}

} // namespace

ServerCallNotice::ServerCallNotice(QWidget *parent)
    : QFrame(parent), m_cancelButton(new QPushButton(uiText(&textCancel), this)) {
    setObjectName(QStringLiteral("ServerCallNotice"));
    setStyleSheet(QStringLiteral("#ServerCallNotice { background: #FFFFFF; "
                                 "border: 1px solid #808080; border-radius: 4px; }"));
    auto *text = new QLabel(uiText(&textCommunicationSeServer), this);
    m_cancelButton->setObjectName(QStringLiteral("ZrusitButton"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 12, 12);
    layout->setSpacing(16);
    layout->addWidget(text);
    layout->addWidget(m_cancelButton);
    connect(m_cancelButton, &QPushButton::clicked, this, &ServerCallNotice::cancelRequested);
}

// Escape, Return and Enter all cancel the call. Other keys go to QFrame.
void ServerCallNotice::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit cancelRequested();
        event->accept();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

ServerCallWait::ServerCallWait(QWidget *window, std::function<QRect()> noticeArea)
    : m_window(window), m_noticeArea(std::move(noticeArea)) {}

ServerCallWait::~ServerCallWait() {
    hideNotice();
}

void ServerCallWait::wait(BackgroundCall &call) {
    m_call = &call;
    QEventLoop loop;
    QTimer finishCheck;
    connect(&finishCheck, &QTimer::timeout, &loop, [&] {
        if (call.isFinished())
            loop.quit();
    });
    QTimer noticeTimer;
    noticeTimer.setSingleShot(true);
    noticeTimer.setTimerType(Qt::PreciseTimer);
    connect(&noticeTimer, &QTimer::timeout, this, &ServerCallWait::showNotice);

    // The filter goes in before the call starts and sees events for every object of the
    // application.
    qApp->installEventFilter(this);
    call.start();
    finishCheck.start(FinishCheckMs);
    // Both timers live on the stack: if the call ends first, the notice timer is destroyed unfired
    // and a short call shows no notice.
    noticeTimer.start(NoticeDelayMs);
    while (!call.isFinished()) {
        loop.exec();
        // The loop ends before the call only when the program is ending; the call ends too.
        if (!call.isFinished()) {
            call.cancel();
            break;
        }
    }
    // Input is accepted again and the notice goes before join waits for the call's thread. m_call
    // is already null by then, so cancel requests that arrive late are ignored.
    qApp->removeEventFilter(this);
    hideNotice();
    m_call = nullptr;
    call.join();
}

void ServerCallWait::showNotice() {
    // No notice appears once the wait has ended, and no second notice appears.
    if (m_call == nullptr || m_notice != nullptr)
        return;
    m_notice = new ServerCallNotice(m_window);
    connect(m_notice, &ServerCallNotice::cancelRequested, this, [this] {
        if (m_call != nullptr)
            m_call->cancel();
    });
    m_notice->adjustSize();
    // A missing area function or an empty area falls back to the whole window.
    QRect area = m_noticeArea ? m_noticeArea() : m_window->rect();
    if (area.isEmpty())
        area = m_window->rect();
    QRect placed(QPoint(), m_notice->size());
    placed.moveCenter(area.center());
    m_notice->setGeometry(placed);
    m_notice->show();
    m_notice->raise();
    // The focus holder is remembered before the button takes the focus, so hideNotice can give it
    // back.
    m_focusBefore = QApplication::focusWidget();
    m_notice->cancelButton()->setFocus(Qt::OtherFocusReason);
}

void ServerCallWait::hideNotice() {
    if (m_notice == nullptr)
        return;
    // The focus goes back only when it was inside the notice. If the earlier holder was destroyed
    // in the meantime, the QPointer is null and nothing is focused.
    const bool hadFocus = isInNotice(QApplication::focusWidget());
    delete m_notice;
    if (hadFocus && m_focusBefore != nullptr)
        m_focusBefore->setFocus(Qt::OtherFocusReason);
    m_focusBefore = nullptr;
}

bool ServerCallWait::isInNotice(const QObject *givenObject) const {
    // Walks up the parent chain, so the notice's button and label count as inside it.
    for (const QObject *object = givenObject; object != nullptr; object = object->parent())
        if (object == m_notice.data())
            return true;
    return false;
}

bool ServerCallWait::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::Close:
        // Closing the window ends the call first, as "Zrušit" does.
        if (watched == m_window && m_call != nullptr)
            m_call->cancel();
        return false;
    case QEvent::ShortcutOverride:
        // Taken here, so that no shortcut of the window acts; the key itself comes next.
        event->accept();
        return true;
    case QEvent::Shortcut:
        return true;
    default:
        // Input aimed outside the notice is swallowed. Everything else passes, including paint and
        // timer events, so the window keeps drawing.
        return !isInNotice(watched) && isInputEvent(event);
    }
}
