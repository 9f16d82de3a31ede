#pragma once

#include <QFrame>
#include <QPointer>
#include <QRect>

#include <functional>

class QPushButton;
class BackgroundCall;

// The calm notice laid over the active screen while a server call takes long: a short text
// and the button that cancels the call (also Escape or Enter while the notice has the focus).
class ServerCallNotice : public QFrame {
    Q_OBJECT

public:
    explicit ServerCallNotice(QWidget *parent);

    QPushButton *cancelButton() const { return m_cancelButton; }

signals:
    void cancelRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPushButton *m_cancelButton;
};

// Waits on the user interface thread for a server call that runs on its own thread. The
// window keeps painting and its timers keep running, but it takes no input: only the notice,
// shown once the call has lasted NoticeDelayMs, takes the mouse and the keys. Cancelling
// there, closing the window or the program ending cancels the call; the wait still lasts until
// the call has ended, which a cancelled call does at once.
class ServerCallWait : public QObject {
    Q_OBJECT

public:
    static constexpr int NoticeDelayMs = 500;

    // The notice is centred over noticeArea() (window's coordinates) in window.
    ServerCallWait(QWidget *window, std::function<QRect()> noticeArea);
    ~ServerCallWait() override;
    ServerCallWait(const ServerCallWait &) = delete;
    ServerCallWait &operator=(const ServerCallWait &) = delete;

    // Starts call and returns once it has ended (joined).
    void wait(BackgroundCall &call);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showNotice();
    void hideNotice();
    bool isInNotice(const QObject *object) const;

    QWidget *m_window;
    std::function<QRect()> m_noticeArea;
    BackgroundCall *m_call = nullptr;
    QPointer<ServerCallNotice> m_notice;
    QPointer<QWidget> m_focusBefore;
};
