#pragma once

#include <QFrame>
#include <QPointer>
#include <QRect>

#include <functional>

class QPushButton;
class TBackgroundCall;

// The calm notice laid over the active screen while a server call takes long: a short text
// and the button that cancels the call (also Escape or Enter while the notice has the focus).
class TServerCallNotice : public QFrame {
    Q_OBJECT

public:
    explicit TServerCallNotice(QWidget *AParent);

    QPushButton *CancelButton() const { return FCancelButton; }

signals:
    void CancelRequested();

protected:
    void keyPressEvent(QKeyEvent *AEvent) override;

private:
    QPushButton *FCancelButton;
};

// Waits on the user interface thread for a server call that runs on its own thread. The
// window keeps painting and its timers keep running, but it takes no input: only the notice,
// shown once the call has lasted NoticeDelayMs, takes the mouse and the keys. Cancelling
// there, closing the window or the program ending cancels the call; the wait still lasts until
// the call has ended, which a cancelled call does at once.
class TServerCallWait : public QObject {
    Q_OBJECT

public:
    static constexpr int NoticeDelayMs = 500;

    // The notice is centred over ANoticeArea() (AWindow's coordinates) in AWindow.
    TServerCallWait(QWidget *AWindow, std::function<QRect()> ANoticeArea);
    ~TServerCallWait() override;
    TServerCallWait(const TServerCallWait &) = delete;
    TServerCallWait &operator=(const TServerCallWait &) = delete;

    // Starts ACall and returns once it has ended (joined).
    void Wait(TBackgroundCall &ACall);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void ShowNotice();
    void HideNotice();
    bool IsInNotice(const QObject *AObject) const;

    QWidget *FWindow;
    std::function<QRect()> FNoticeArea;
    TBackgroundCall *FCall = nullptr;
    QPointer<TServerCallNotice> FNotice;
    QPointer<QWidget> FFocusBefore;
};
