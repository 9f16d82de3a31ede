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

bool IsInputEvent(const QEvent *AEvent) {
    switch (AEvent->type()) {
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return dynamic_cast<const QInputEvent *>(AEvent) != nullptr;
    }
}

} // namespace

TServerCallNotice::TServerCallNotice(QWidget *AParent)
    : QFrame(AParent), FCancelButton(new QPushButton(GetResString(&rsZrusit), this)) {
    setObjectName(QStringLiteral("ServerCallNotice"));
    setStyleSheet(QStringLiteral("#ServerCallNotice { background: #FFFFFF; "
                                 "border: 1px solid #808080; border-radius: 4px; }"));
    auto *text = new QLabel(GetResString(&rsKomunikaceSeServerem), this);
    FCancelButton->setObjectName(QStringLiteral("ZrusitButton"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 12, 12);
    layout->setSpacing(16);
    layout->addWidget(text);
    layout->addWidget(FCancelButton);
    connect(FCancelButton, &QPushButton::clicked, this, &TServerCallNotice::CancelRequested);
}

void TServerCallNotice::keyPressEvent(QKeyEvent *AEvent) {
    switch (AEvent->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit CancelRequested();
        AEvent->accept();
        return;
    default:
        QFrame::keyPressEvent(AEvent);
    }
}

TServerCallWait::TServerCallWait(QWidget *AWindow, std::function<QRect()> ANoticeArea)
    : FWindow(AWindow), FNoticeArea(std::move(ANoticeArea)) {}

TServerCallWait::~TServerCallWait() {
    HideNotice();
}

void TServerCallWait::Wait(TBackgroundCall &ACall) {
    FCall = &ACall;
    QEventLoop loop;
    QTimer finishCheck;
    connect(&finishCheck, &QTimer::timeout, &loop, [&] {
        if (ACall.IsFinished())
            loop.quit();
    });
    QTimer noticeTimer;
    noticeTimer.setSingleShot(true);
    noticeTimer.setTimerType(Qt::PreciseTimer);
    connect(&noticeTimer, &QTimer::timeout, this, &TServerCallWait::ShowNotice);

    qApp->installEventFilter(this);
    ACall.Start();
    finishCheck.start(FinishCheckMs);
    noticeTimer.start(NoticeDelayMs);
    while (!ACall.IsFinished()) {
        loop.exec();
        // The loop ends before the call only when the program is ending; the call ends too.
        if (!ACall.IsFinished()) {
            ACall.Cancel();
            break;
        }
    }
    qApp->removeEventFilter(this);
    HideNotice();
    FCall = nullptr;
    ACall.Join();
}

void TServerCallWait::ShowNotice() {
    if (FCall == nullptr || FNotice != nullptr)
        return;
    FNotice = new TServerCallNotice(FWindow);
    connect(FNotice, &TServerCallNotice::CancelRequested, this, [this] {
        if (FCall != nullptr)
            FCall->Cancel();
    });
    FNotice->adjustSize();
    QRect area = FNoticeArea ? FNoticeArea() : FWindow->rect();
    if (area.isEmpty())
        area = FWindow->rect();
    QRect placed(QPoint(), FNotice->size());
    placed.moveCenter(area.center());
    FNotice->setGeometry(placed);
    FNotice->show();
    FNotice->raise();
    FFocusBefore = QApplication::focusWidget();
    FNotice->CancelButton()->setFocus(Qt::OtherFocusReason);
}

void TServerCallWait::HideNotice() {
    if (FNotice == nullptr)
        return;
    const bool hadFocus = IsInNotice(QApplication::focusWidget());
    delete FNotice;
    if (hadFocus && FFocusBefore != nullptr)
        FFocusBefore->setFocus(Qt::OtherFocusReason);
    FFocusBefore = nullptr;
}

bool TServerCallWait::IsInNotice(const QObject *AObject) const {
    for (const QObject *object = AObject; object != nullptr; object = object->parent())
        if (object == FNotice.data())
            return true;
    return false;
}

bool TServerCallWait::eventFilter(QObject *AWatched, QEvent *AEvent) {
    switch (AEvent->type()) {
    case QEvent::Close:
        // Closing the window ends the call first, as "Zrušit" does.
        if (AWatched == FWindow && FCall != nullptr)
            FCall->Cancel();
        return false;
    case QEvent::ShortcutOverride:
        // Taken here, so that no shortcut of the window acts; the key itself comes next.
        AEvent->accept();
        return true;
    case QEvent::Shortcut:
        return true;
    default:
        return !IsInNotice(AWatched) && IsInputEvent(AEvent);
    }
}
