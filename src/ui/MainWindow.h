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
class TBackgroundCall;
class TBaseFrame;
class TMainFormPoster;
class TNestedLoopNotifier;
class TWindowMessageEvent;

// The program's only window: a green title bar (title, subtitle, back button, action buttons)
// above exactly one screen. Every change of screen is a window message posted to it; the
// navigation contexts held by the settings decide what Back shows.
class TVMMainForm : public QWidget {
    Q_OBJECT

public:
    // Uses the process objects (settings, school, user, data module), which must exist for the
    // window's whole life; ARegistry names the screen of every navigation message.
    explicit TVMMainForm(TScreenRegistry ARegistry, QWidget *AParent = nullptr);
    // Destroys the active screen.
    ~TVMMainForm() override;

    // The title bar's screen type: the current context's message, else the active screen's
    // own type, else SCREEN_NONE.
    int GetScreenType() const;
    // Actions, positions and texts of the title bar for the current screen type.
    void UpdateTitleBar();
    // Pops the current context and posts the message of the next one; never below the
    // dashboard.
    void GoBack();
    // From a column list: pushes the add-column context and posts its message.
    void AddColumn();

    TBaseFrame *ActiveFrame() const { return FActiveFrame; }
    QAction *Action(TActionKind AKind) const;
    QWidget *ActivityPanel() const { return FActivityPanel; }
    QLabel *TitleLabel() const { return FTitleLabel; }
    QLabel *SubTitleLabel() const { return FSubTitleLabel; }
    QToolButton *BackButton() const { return FBackButton; }
    QWidget *ActionToolBar() const { return FActionToolBar; }
    QMenu *ActionPopupMenu() const { return FActionPopupMenu; }
    // The tool bar's button of AKind (Edit to History); null for the others.
    QToolButton *ToolButton(TActionKind AKind) const;

protected:
    bool event(QEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;
    void moveEvent(QMoveEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;

private:
    struct TPendingMessage {
        unsigned Msg;
        qintptr WParam;
        qintptr LParam;
    };

    void CreateTitleBar();
    void CreateActions();
    // The keys of the title bar's actions, shown in their tooltips.
    void CreateActionKeys();
    void SetActionKeys(TActionKind AKind, const TResString &AHint, const TResString &AKeyText,
                       const QList<QKeySequence> &AKeys = {});
    // Escape closes an open picker, else cancels an editor; true when it did either.
    bool HandleEscape();
    QAction *AddAction(TActionKind AKind, const QString &AIcon, const QString &AText,
                       const QString &AHint, void (TVMMainForm::*AExecute)());
    // Runs AWork as a window handler: messages that arrive meanwhile (from the event loop of a
    // message box) wait until it has returned, then run in their order.
    template <typename TWork> void RunHandler(TWork AWork);
    // Runs the messages held back, in their order, unless a handler of the window is running
    // or a box, wait or run of pending messages (of a screen's handler, too) is in progress:
    // a screen switched meanwhile would be destroyed under the handler still using it.
    void RunHeldMessages();
    // After the last box, wait or run has ended: the held messages run once the handler that
    // started it has returned.
    void NestedLoopLeft();
    bool HoldsMessages() const;
    // A server call: the window stays alive, with a notice over the active screen that can
    // cancel the call, while its messages are held back.
    void WaitForCall(TBackgroundCall &ACall);
    // Runs AWork; an error that escapes it is shown to the user instead of ending the program.
    template <typename TWork> void RunReported(TWork AWork);
    void HandleMessage(const TPendingMessage &AMessage);
    void ShowScreen(unsigned AMsg);
    void ShowActiveFrame();
    void FreeActiveFrame();
    void PostToSelf(unsigned AMsg);
    void PostToActiveFrame(unsigned AMsg, qintptr AWParam = 0, qintptr ALParam = 0);
    // Routes a picker's result or cancel to the screen whose picker is open.
    bool CancelOpenPicker();
    void LayoutTitleBar(const TTitleBarContent &AContent);
    // Acts on a key-up only where it is first delivered, not again as it goes up to the parents.
    bool IsFirstKeyReceiver(const QWidget *AWidget) const;
    void HandleKeyUp(QKeyEvent *AEvent);
    // Keeps the minimum size and, where the screen is too small for it, the window within the
    // screen's free area.
    void FitToScreen();
    bool HandleWheel(QWheelEvent *AEvent);
    void TitleBarClicked();
    void PopupActionMenu();

    void ExecuteBack();
    void ExecuteEdit();
    void ExecuteMultiChoise();
    void ExecuteOK();
    void ExecuteCancel();
    void ExecuteSettings();
    void ExecuteMenu();
    void ExecuteAddColumn();
    void ExecuteRefresh();
    void ExecuteHistory();
    void ExecuteAktivacniKlic();
    void ExecuteOdhlasit();
    void ExecuteOAplikaci();

    TScreenRegistry FRegistry;
    std::unique_ptr<TMainFormPoster> FPoster;
    std::unique_ptr<TNestedLoopNotifier> FNestedLoopNotifier;
    TMainFormPoster *FPreviousPoster = nullptr;
    TBaseFrame *FActiveFrame = nullptr;
    int FTitleLabelLeft = 55;
    bool FWheelHooked = false;
    bool FStarted = false;
    bool FInHandler = false;
    std::deque<TPendingMessage> FDeferred;

    QWidget *FActivityPanel = nullptr;
    QLabel *FTitleLabel = nullptr;
    QLabel *FSubTitleLabel = nullptr;
    QToolButton *FBackButton = nullptr;
    QWidget *FActionToolBar = nullptr;
    QMenu *FActionPopupMenu = nullptr;
    std::array<QAction *, ActionKindCount> FActions{};
    std::array<QToolButton *, ActionKindCount> FToolButtons{};
    TTitleBarContent FTitleContent;
};
