#pragma once

#include "core/UiText.h"
#include "ui/ScreenRegistry.h"
#include "ui/TitleBar.h"

#include <QWidget>

#include <array>
#include <deque>
#include <memory>

class QAction;
class QKeySequence;
class QKeyEvent;
class QWheelEvent;
class QLabel;
class QMenu;
class QToolButton;
class BackgroundCall;
class Screen;
class CallOutcomeListener;
class NestedLoopNotifier;
class WindowMessageEvent;

// The program's only window: a green title bar (title, subtitle, back button, action buttons)
// above exactly one screen. Every change of screen is a window message posted to it; the
// navigation (g_navigation) decides what Back shows; a failed server call brings the login.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    // Uses the process objects (settings, school, user, data module), which must exist for the
    // window's whole life; registry names the screen of every navigation message.
    explicit MainWindow(ScreenRegistry registry, QWidget *parent = nullptr);
    // Destroys the active screen.
    ~MainWindow() override;

    // The title bar's screen type: the current context's message, else the active screen's
    // own type, else SCREEN_NONE.
    int screenType() const;
    // Actions, positions and texts of the title bar for the current screen type.
    void updateTitleBar();
    // Pops the current context and posts the message of the next one; never below the
    // dashboard.
    void goBack();
    // From a column list: pushes the add-column context and posts its message.
    void addColumn();

    Screen *activeScreen() const { return m_activeScreen; }
    QAction *action(TitleBarAction kind) const;
    QWidget *activityPanel() const { return m_activityPanel; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *subTitleLabel() const { return m_subTitleLabel; }
    QToolButton *backButton() const { return m_backButton; }
    QWidget *actionToolBar() const { return m_actionToolBar; }
    QMenu *actionPopupMenu() const { return m_actionPopupMenu; }
    // The tool bar's button of kind (Edit to History), or the day button beside the date
    // (PreviousDay, Today, NextDay); null for the others.
    QToolButton *toolButton(TitleBarAction kind) const;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct PendingMessage {
        unsigned msg;
        qintptr wParam;
        qintptr lParam;
    };

    void createTitleBar();
    void createActions();
    void createDayButtons();
    // The keys of the title bar's actions, shown in their tooltips.
    void createActionKeys();
    void setActionKeys(TitleBarAction kind, const UiText &hint, const UiText &keyText,
                       const QList<QKeySequence> &keys = {});
    // Escape closes an open picker, else cancels an editor; true when it did either.
    bool handleEscape();
    QAction *addTitleBarAction(TitleBarAction kind, const QString &icon, const QString &text,
                               const QString &hint, void (MainWindow::*execute)());
    // Runs work as a window handler: messages that arrive meanwhile (from the event loop of a
    // message box) wait until it has returned, then run in their order.
    template <typename TWork> void runHandler(TWork work);
    // Runs the messages held back, in their order, unless a handler of the window is running
    // or a box, wait or run of pending messages (of a screen's handler, too) is in progress:
    // a screen switched meanwhile would be destroyed under the handler still using it.
    void runHeldMessages();
    // After the last box, wait or run has ended: the held messages run once the handler that
    // started it has returned.
    void nestedLoopLeft();
    bool holdsMessages() const;
    // A server call: the window stays alive, with a notice over the active screen that can
    // cancel the call, while its messages are held back.
    void waitForCall(BackgroundCall &call);
    // Runs work; an error that escapes it is shown to the user instead of ending the program.
    template <typename TWork> void runReported(TWork work);
    void handleMessage(const PendingMessage &message);
    void showScreen(unsigned msg);
    void showActiveScreen();
    void freeActiveScreen();
    void postToSelf(unsigned msg);
    void postToActiveScreen(unsigned msg, qintptr wParam = 0, qintptr lParam = 0);
    // Routes a picker's result or cancel to the screen whose picker is open.
    bool cancelOpenPicker();
    void layoutTitleBar(const TitleBarContent &content);
    // Acts on a key-up only where it is first delivered, not again as it goes up to the parents.
    bool isFirstKeyReceiver(const QWidget *widget) const;
    void handleKeyUp(QKeyEvent *event);
    // Keeps the minimum size and, where the screen is too small for it, the window within the
    // screen's free area.
    void fitToScreen();
    bool handleWheel(QWheelEvent *event);
    void titleBarClicked();
    void popupActionMenu();

    void executeBack();
    void executeEdit();
    void executeMultiChoice();
    void executePreviousDay();
    void executeToday();
    void executeNextDay();
    void executePickDay();
    void executeOK();
    void executeCancel();
    void executeSettings();
    void executeMenu();
    void executeAddColumn();
    void executeRefresh();
    void executeHistory();
    void executeActivationKey();
    void executeLogOut();
    void executeAbout();

    ScreenRegistry m_registry;
    std::unique_ptr<CallOutcomeListener> m_failedCallRoute;
    std::unique_ptr<NestedLoopNotifier> m_nestedLoopNotifier;
    CallOutcomeListener *m_previousListener = nullptr;
    Screen *m_activeScreen = nullptr;
    int m_titleLabelLeft = 55;
    bool m_started = false;
    bool m_inHandler = false;
    std::deque<PendingMessage> m_deferred;

    QWidget *m_activityPanel = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_subTitleLabel = nullptr;
    QToolButton *m_backButton = nullptr;
    QWidget *m_dayButtons = nullptr;
    QWidget *m_actionToolBar = nullptr;
    QMenu *m_actionPopupMenu = nullptr;
    std::array<QAction *, ActionKindCount> m_actions{};
    std::array<QToolButton *, ActionKindCount> m_toolButtons{};
    TitleBarContent m_titleContent;
};
