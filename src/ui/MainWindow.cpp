#include "ui/MainWindow.h"

#include "core/Exceptions.h"
#include "core/Messages.h"
#include "core/NavigationContext.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/DataModule.h"
#include "data/MainWindowPoster.h"
#include "data/SchoolOptions.h"
#include "data/UserAccess.h"
#include "ui/DrawRoutines.h"
#include "ui/NestedLoopNotifier.h"
#include "ui/Screen.h"
#include "ui/ScreenFonts.h"
#include "ui/ServerCallWait.h"
#include "ui/SvgIcons.h"
#include "ui/UiTexts.h"
#include "ui/WindowMessageEvent.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

namespace {

constexpr QRgb TitleBarColor = 0x287A38;
constexpr QRgb TitleTextColor = 0xF9F9F9;
// Darker greens of the bar for a button under the mouse and a pressed one: the white icons
// must stay visible on both.
constexpr QRgb TitleButtonHoverColor = 0x1E5F2B;
constexpr QRgb TitleButtonPressedColor = 0x14431E;
constexpr int ActivityPanelHeight = 50;
constexpr int ToolBarTop = 6;
constexpr int ToolButtonWidth = 39;
constexpr int ToolButtonHeight = 38;
constexpr int IconSize = 32;
constexpr int TitleFontPixels = 19;
constexpr int SubTitleFontPixels = 15;
constexpr int BaseFontPixels = 11;
constexpr QSize InitialClientSize(584, 611);
// The window never gets smaller than this, frame included.
constexpr QSize MinimumOuterSize(600, 480);

// The tool bar's buttons, left to right.
constexpr TActionKind ToolBarOrder[] = {
    TActionKind::Edit,      TActionKind::MultiChoise, TActionKind::OK,
    TActionKind::Cancel,    TActionKind::Settings,    TActionKind::Menu,
    TActionKind::AddColumn, TActionKind::Refresh,     TActionKind::History,
};

std::size_t Index(TActionKind AKind) {
    return static_cast<std::size_t>(AKind);
}

bool IsScreenMessage(unsigned AMsg) {
    return AMsg >= WM_PRISTUPOVY_BOD && AMsg <= WM_HISTORIE_UCITEL;
}

// The screens that scroll with the mouse wheel.
bool HooksWheel(unsigned AMsg) {
    return AMsg == WM_ROZCESTNIK || AMsg == WM_PREHLED_TRIDA || AMsg == WM_PREHLED_UCITEL;
}

void SetTextColor(QWidget *AWidget, QRgb AColor) {
    QPalette palette = AWidget->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(AColor));
    AWidget->setPalette(palette);
}

// Tells the data module's messages to the main window.
class TWindowPoster : public TMainFormPoster {
public:
    explicit TWindowPoster(QObject *AWindow) : FWindow(AWindow) {}
    void PostMainFormMessage(quint32 AMsg, qintptr AWParam, qintptr ALParam) override {
        PostWindowMessage(FWindow, AMsg, AWParam, ALParam);
    }

private:
    QObject *FWindow;
};

} // namespace

TVMMainForm::TVMMainForm(TScreenRegistry ARegistry, QWidget *AParent)
    : QWidget(AParent), FRegistry(std::move(ARegistry)),
      FPoster(std::make_unique<TWindowPoster>(this)),
      FNestedLoopNotifier(std::make_unique<TNestedLoopNotifier>(
          [this] { NestedLoopLeft(); }, [this](TBackgroundCall &ACall) { WaitForCall(ACall); })) {
    setWindowTitle(GetResString(&rsAppCaption));
    setFont(ScreenFont(BaseFontPixels));
    // The minimum follows at the first show, when the frame is known.
    resize(InitialClientSize);
    CreateTitleBar();
    CreateActions();
    CreateActionKeys();

    TitleBarHeight = FActivityPanel->height();
    Assert(Settings != nullptr && Options != nullptr && UserAccess != nullptr && DataDM != nullptr,
           QStringLiteral("The main window needs the process objects."));

    FTitleLabelLeft = FTitleLabel->x();
    // The short date format is the one the program started with.
    ShortDateText(QDate());

    FPreviousPoster = InstallMainFormPoster(FPoster.get());
    qApp->installEventFilter(this);
    UpdateTitleBar();
}

TVMMainForm::~TVMMainForm() {
    qApp->removeEventFilter(this);
    DataDM->SaveLogsToFile();
    FreeActiveFrame();
    FNestedLoopNotifier.reset();
    InstallMainFormPoster(FPreviousPoster);
}

void TVMMainForm::CreateTitleBar() {
    FActivityPanel = new QWidget(this);
    FActivityPanel->setObjectName(QStringLiteral("ActivityPanel"));
    FActivityPanel->setGeometry(0, 0, width(), ActivityPanelHeight);
    QPalette palette = FActivityPanel->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(TitleBarColor));
    FActivityPanel->setPalette(palette);
    FActivityPanel->setAutoFillBackground(true);
    FActivityPanel->setStyleSheet(
        QStringLiteral("QToolButton { border: none; border-radius: 3px; background: transparent; }"
                       "QToolButton:hover { background: %1; }"
                       "QToolButton:pressed { background: %2; }")
            .arg(QColor::fromRgb(TitleButtonHoverColor).name(),
                 QColor::fromRgb(TitleButtonPressedColor).name()));

    FTitleLabel = new QLabel(FActivityPanel);
    FTitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    FTitleLabel->setFont(ScreenFont(TitleFontPixels, true));
    FTitleLabel->setGeometry(55, 4, 0, QFontMetrics(FTitleLabel->font()).height());
    MakeRoomForCapitalAccents(FTitleLabel);
    SetTextColor(FTitleLabel, TitleTextColor);

    FSubTitleLabel = new QLabel(FActivityPanel);
    FSubTitleLabel->setObjectName(QStringLiteral("SubTitleLabel"));
    FSubTitleLabel->setFont(ScreenFont(SubTitleFontPixels));
    FSubTitleLabel->setGeometry(55, 28, 0, QFontMetrics(FSubTitleLabel->font()).height());
    MakeRoomForCapitalAccents(FSubTitleLabel);
    SetTextColor(FSubTitleLabel, TitleTextColor);

    FBackButton = new QToolButton(FActivityPanel);
    FBackButton->setObjectName(QStringLiteral("BackButton"));
    FBackButton->setGeometry(7, 8, 34, 32);
    FBackButton->setAutoRaise(true);
    FBackButton->setIconSize(QSize(IconSize, IconSize));
    FBackButton->setFocusPolicy(Qt::NoFocus);

    FActionToolBar = new QWidget(FActivityPanel);
    FActionToolBar->setObjectName(QStringLiteral("ActionToolBar"));
    FActionToolBar->setGeometry(width(), ToolBarTop, 0, ActivityPanelHeight);

    FActionPopupMenu = new QMenu(this);
    FActionPopupMenu->setObjectName(QStringLiteral("ActionPopupMenu"));
}

QAction *TVMMainForm::AddAction(TActionKind AKind, const QString &AIcon, const QString &AText,
                                const QString &AHint, void (TVMMainForm::*AExecute)()) {
    auto *action = new QAction(this);
    if (!AIcon.isEmpty())
        action->setIcon(
            QIcon(RenderSvgIcon(QStringLiteral(":/vm_ui/icons/%1.svg").arg(AIcon), IconSize)));
    action->setText(AText);
    action->setToolTip(AHint.isEmpty() ? AText : AHint);
    action->setStatusTip(AHint);
    connect(action, &QAction::triggered, this,
            [this, AExecute] { RunHandler([&] { (this->*AExecute)(); }); });
    FActions[Index(AKind)] = action;
    return action;
}

void TVMMainForm::CreateActions() {
    const auto res = [](const TResString &AText) { return GetResString(&AText); };
    FBackButton->setDefaultAction(AddAction(TActionKind::Back, QStringLiteral("back"), QString(),
                                            QString(), &TVMMainForm::ExecuteBack));
    AddAction(TActionKind::Edit, QStringLiteral("edit"), QString(), QString(),
              &TVMMainForm::ExecuteEdit);
    AddAction(TActionKind::MultiChoise, QStringLiteral("multichoice"), QString(), QString(),
              &TVMMainForm::ExecuteMultiChoise);
    AddAction(TActionKind::OK, QStringLiteral("ok"), QString(), QString(), &TVMMainForm::ExecuteOK);
    AddAction(TActionKind::Cancel, QStringLiteral("cancel"), QString(), QString(),
              &TVMMainForm::ExecuteCancel);
    AddAction(TActionKind::Settings, QStringLiteral("settings"), QString(), res(rsHintSettings),
              &TVMMainForm::ExecuteSettings);
    AddAction(TActionKind::Menu, QStringLiteral("menu"), QString(), QString(),
              &TVMMainForm::ExecuteMenu);
    AddAction(TActionKind::AddColumn, QStringLiteral("addcolumn"), QString(), res(rsHintAddColumn),
              &TVMMainForm::ExecuteAddColumn);
    AddAction(TActionKind::Refresh, QStringLiteral("refresh"), QString(), res(rsHintRefresh),
              &TVMMainForm::ExecuteRefresh);
    AddAction(TActionKind::History, QStringLiteral("history"), QString(), QString(),
              &TVMMainForm::ExecuteHistory);
    FActionPopupMenu->addAction(AddAction(TActionKind::AktivacniKlic, QString(),
                                          res(rsItemAktivacniKlic), res(rsHintAktivacniKlic),
                                          &TVMMainForm::ExecuteAktivacniKlic));
    FActionPopupMenu->addAction(AddAction(TActionKind::Odhlasit, QString(), res(rsItemOdhlasit),
                                          res(rsHintOdhlasit), &TVMMainForm::ExecuteOdhlasit));
    FActionPopupMenu->addAction(AddAction(TActionKind::OAplikaci, QString(), res(rsItemOAplikaci),
                                          res(rsHintOAplikaci), &TVMMainForm::ExecuteOAplikaci));

    for (const TActionKind kind : ToolBarOrder) {
        auto *button = new QToolButton(FActionToolBar);
        button->setDefaultAction(Action(kind));
        button->setAutoRaise(true);
        button->setIconSize(QSize(IconSize, IconSize));
        button->setFocusPolicy(Qt::NoFocus);
        button->resize(ToolButtonWidth, ToolButtonHeight);
        FToolButtons[Index(kind)] = button;
    }
    FToolButtons[Index(TActionKind::Edit)]->setObjectName(QStringLiteral("EditButton"));
    FToolButtons[Index(TActionKind::MultiChoise)]->setObjectName(
        QStringLiteral("MultiChoiseButton"));
    FToolButtons[Index(TActionKind::OK)]->setObjectName(QStringLiteral("OKButton"));
    FToolButtons[Index(TActionKind::Cancel)]->setObjectName(QStringLiteral("CancelButton"));
    FToolButtons[Index(TActionKind::Settings)]->setObjectName(QStringLiteral("SettingsButton"));
    FToolButtons[Index(TActionKind::Menu)]->setObjectName(QStringLiteral("MenuButton"));
    FToolButtons[Index(TActionKind::AddColumn)]->setObjectName(QStringLiteral("AddColumnButton"));
    FToolButtons[Index(TActionKind::Refresh)]->setObjectName(QStringLiteral("RefreshButton"));
    FToolButtons[Index(TActionKind::History)]->setObjectName(QStringLiteral("HistoryButton"));
}

// Every action can be reached from the keyboard; the title bar's own keys (Backspace, Alt+Left,
// Insert) act on key-up in HandleKeyUp, Escape in HandleEscape.
void TVMMainForm::CreateActionKeys() {
    SetActionKeys(TActionKind::Back, rsHintBack, rsKeyBack);
    SetActionKeys(TActionKind::Edit, rsHintEdit, rsKeyEdit, {QKeySequence(Qt::Key_F2)});
    SetActionKeys(TActionKind::MultiChoise, rsHintMultiChoise, rsKeyMultiChoise,
                  {QKeySequence(Qt::CTRL | Qt::Key_M)});
    SetActionKeys(
        TActionKind::OK, rsHintOK, rsKeyOK,
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    SetActionKeys(TActionKind::Cancel, rsHintCancel, rsKeyCancel);
    SetActionKeys(TActionKind::Menu, rsHintMenu, rsKeyMenu, {QKeySequence(Qt::Key_F10)});
    SetActionKeys(TActionKind::AddColumn, rsHintAddColumn, rsKeyAddColumn);
    SetActionKeys(TActionKind::Refresh, rsHintRefresh, rsKeyRefresh, {QKeySequence(Qt::Key_F5)});
    SetActionKeys(TActionKind::History, rsHintHistory, rsKeyHistory,
                  {QKeySequence(Qt::CTRL | Qt::Key_H)});
}

void TVMMainForm::SetActionKeys(TActionKind AKind, const TResString &AHint,
                                const TResString &AKeyText, const QList<QKeySequence> &AKeys) {
    QAction *action = Action(AKind);
    action->setToolTip(
        GetResStringFmt(&rsToolTipKey, {GetResString(&AHint), GetResString(&AKeyText)}));
    if (AKeys.isEmpty())
        return;
    action->setShortcuts(AKeys);
    // Held by the window, so that the keys work whichever button shows the action.
    addAction(action);
}

QAction *TVMMainForm::Action(TActionKind AKind) const {
    return FActions[Index(AKind)];
}

QToolButton *TVMMainForm::ToolButton(TActionKind AKind) const {
    return FToolButtons[Index(AKind)];
}

// --- Screen type and title bar --------------------------------------------------------------

int TVMMainForm::GetScreenType() const {
    if (const TActivityRec *context = Settings->GetCurrentActivity())
        return static_cast<int>(context->Message());
    return FActiveFrame != nullptr ? FActiveFrame->GetFrameScreenType() : SCREEN_NONE;
}

void TVMMainForm::UpdateTitleBar() {
    const TActivityRec *context = Settings->GetCurrentActivity();
    FTitleContent = GetTitleBarContent(GetScreenType(), context, FActiveFrame, FRegistry);
    for (int i = 0; i < ActionKindCount; ++i) {
        const bool enabled = FTitleContent.Actions.test(static_cast<std::size_t>(i));
        FActions[static_cast<std::size_t>(i)]->setEnabled(enabled);
        FActions[static_cast<std::size_t>(i)]->setVisible(enabled);
    }
    FBackButton->setVisible(Action(TActionKind::Back)->isVisible());
    for (const TActionKind kind : ToolBarOrder)
        ToolButton(kind)->setVisible(Action(kind)->isVisible());
    FActivityPanel->setVisible(FTitleContent.Visible);
    FTitleLabel->setVisible(FTitleContent.Visible);
    FSubTitleLabel->setVisible(FTitleContent.Visible);
    LayoutTitleBar(FTitleContent);
}

// Positions of the tool bar and the labels, and the texts shortened to the labels' widths.
void TVMMainForm::LayoutTitleBar(const TTitleBarContent &AContent) {
    FActivityPanel->resize(width(), FActivityPanel->height());
    int toolBarWidth = 0;
    for (const TActionKind kind : ToolBarOrder) {
        QToolButton *button = ToolButton(kind);
        if (button->isVisibleTo(FActionToolBar)) {
            button->move(toolBarWidth, 0);
            toolBarWidth += button->width();
        }
    }
    FActionToolBar->setGeometry(FActivityPanel->width() - toolBarWidth, ToolBarTop, toolBarWidth,
                                ActivityPanelHeight);

    const int left = FBackButton->isVisibleTo(FActivityPanel) ? FTitleLabelLeft : FBackButton->x();
    const int labelWidth =
        qMax(0, FActivityPanel->width() - left - toolBarWidth - 3 * FBackButton->x());
    FTitleLabel->setGeometry(left, FTitleLabel->y(), labelWidth, FTitleLabel->height());
    FSubTitleLabel->setGeometry(left, FSubTitleLabel->y(), labelWidth, FSubTitleLabel->height());
    FTitleLabel->setText(
        FitTextToWidth(QFontMetrics(FTitleLabel->font()), AContent.Title, labelWidth));
    FSubTitleLabel->setText(
        FitTextToWidth(QFontMetrics(FSubTitleLabel->font()), AContent.SubTitle, labelWidth));
}

// --- Messages -------------------------------------------------------------------------------

template <typename TWork> void TVMMainForm::RunHandler(TWork AWork) {
    if (FInHandler) {
        RunReported(AWork);
        return;
    }
    FInHandler = true;
    RunReported(AWork);
    // A box of a screen's handler may still be open around this one: then its messages wait.
    while (!FDeferred.empty() && !FNestedLoopNotifier->IsInNestedLoop()) {
        const TPendingMessage message = FDeferred.front();
        FDeferred.pop_front();
        RunReported([&] { HandleMessage(message); });
    }
    FInHandler = false;
}

template <typename TWork> void TVMMainForm::RunReported(TWork AWork) {
    try {
        AWork();
    } catch (const Exception &e) {
        ShowError(e.Message());
    } catch (const std::exception &e) {
        ShowError(QString::fromUtf8(e.what()));
    }
}

bool TVMMainForm::event(QEvent *AEvent) {
    if (const TWindowMessageEvent *message = AsWindowMessage(AEvent)) {
        // Behind the messages still held back, so that the order stays.
        FDeferred.push_back({message->Msg(), message->WParam(), message->LParam()});
        RunHeldMessages();
        return true;
    }
    return QWidget::event(AEvent);
}

bool TVMMainForm::HoldsMessages() const {
    return FInHandler || FNestedLoopNotifier->IsInNestedLoop();
}

void TVMMainForm::RunHeldMessages() {
    if (!FDeferred.empty() && !HoldsMessages())
        RunHandler([] {});
}

void TVMMainForm::NestedLoopLeft() {
    // Queued behind the handler that opened the box or waited: it runs when that has returned.
    if (!FDeferred.empty())
        QMetaObject::invokeMethod(
            this, [this] { RunHeldMessages(); }, Qt::QueuedConnection);
}

void TVMMainForm::WaitForCall(TBackgroundCall &ACall) {
    TServerCallWait wait(this, [this] {
        return FActiveFrame != nullptr && FActiveFrame->isVisible()
                   ? FActiveFrame->geometry()
                   : TBaseFrame::FreeClientRect(this);
    });
    wait.Wait(ACall);
}

void TVMMainForm::HandleMessage(const TPendingMessage &AMessage) {
    if (IsScreenMessage(AMessage.Msg)) {
        ShowScreen(AMessage.Msg);
        return;
    }
    switch (AMessage.Msg) {
    case WM_VYBER_CANCEL:
    case WM_VYBER_SELECT:
        if (FActiveFrame != nullptr && FActiveFrame->IsVyberData())
            PostToActiveFrame(AMessage.Msg, AMessage.WParam, AMessage.LParam);
        break;
    case WM_ACTION_BACK:
        ExecuteBack();
        break;
    case WM_UPDATE_TITLE:
        UpdateTitleBar();
        break;
    default:
        break;
    }
}

void TVMMainForm::ShowScreen(unsigned AMsg) {
    if (!FRegistry.Contains(AMsg)) {
        // No screen serves this message yet: the request is dropped, and so is the context
        // pushed for it, so that the stack still describes the screen shown.
        const TActivityRec *context = Settings->GetCurrentActivity();
        if (context != nullptr && context->Message() == AMsg)
            Settings->RemoveCurrentAcitivity();
        return;
    }
    FreeActiveFrame();
    switch (AMsg) {
    case WM_PRIHLASENI:
        DataDM->LoadOptions();
        break;
    case WM_PRIHLASENI_ODHLASEN:
    case WM_PRIHLASENI_CHYBA:
        Settings->ClearActivityList();
        break;
    case WM_ROZCESTNIK:
        DataDM->LoadCiselniky();
        break;
    default:
        break;
    }
    FActiveFrame = FRegistry.Create(AMsg, this);
    ShowActiveFrame();
    if (AMsg == WM_PRIHLASENI_ODHLASEN && FActiveFrame != nullptr)
        FActiveFrame->ShowErrorMessage();
    if (HooksWheel(AMsg))
        FWheelHooked = true;
}

void TVMMainForm::ShowActiveFrame() {
    if (FActiveFrame == nullptr)
        return;
    FActiveFrame->SetFormProperty(this);
    FActiveFrame->setParent(this);
    FActiveFrame->show();
    UpdateTitleBar();
    FActiveFrame->SetData();
    FActiveFrame->SetFocusControl();
}

void TVMMainForm::FreeActiveFrame() {
    delete FActiveFrame;
    FActiveFrame = nullptr;
    FWheelHooked = false;
}

void TVMMainForm::PostToSelf(unsigned AMsg) {
    PostWindowMessage(this, AMsg);
}

void TVMMainForm::PostToActiveFrame(unsigned AMsg, qintptr AWParam, qintptr ALParam) {
    PostWindowMessage(FActiveFrame, AMsg, AWParam, ALParam);
}

bool TVMMainForm::CancelOpenPicker() {
    if (FActiveFrame == nullptr || !FActiveFrame->IsVyberData())
        return false;
    PostToActiveFrame(WM_VYBER_CANCEL);
    return true;
}

// --- Navigation -----------------------------------------------------------------------------

void TVMMainForm::GoBack() {
    const TActivityRec *context = Settings->GetCurrentActivity();
    if (context == nullptr || context->Message() == WM_ROZCESTNIK)
        return;
    if (FActiveFrame != nullptr)
        FActiveFrame->GoingBack();
    Settings->RemoveCurrentAcitivity();
    const TActivityRec *next = Settings->GetCurrentActivity();
    PostToSelf(next != nullptr ? next->Message() : WM_ROZCESTNIK);
}

void TVMMainForm::AddColumn() {
    TActivityRec *context = Settings->GetCurrentActivity();
    if (context == nullptr ||
        (context->Message() != WM_SLOUPCE_TRIDA && context->Message() != WM_SLOUPCE_SKUPINA))
        return;
    context->SetTypAktivni(TypAktivniRadek);
    context->SetPKAktivni1(0);
    context->SetPKAktivni2(0);
    auto next = std::make_unique<TActivityRec>();
    if (!next->Assign(context))
        return;
    const unsigned message = context->Message() == WM_SLOUPCE_TRIDA ? WM_SLOUPEC_PRIDAT_TRIDA
                                                                    : WM_SLOUPEC_PRIDAT_SKUPINA;
    next->SetMessage(message);
    if (Settings->RegisterActivity(std::move(next)))
        PostToSelf(message);
}

// --- Actions --------------------------------------------------------------------------------

void TVMMainForm::ExecuteBack() {
    if (!CancelOpenPicker())
        GoBack();
}

void TVMMainForm::ExecuteEdit() {
    PostToActiveFrame(WM_ACTION_EDIT);
}

void TVMMainForm::ExecuteMultiChoise() {
    PostToActiveFrame(WM_ACTION_MULTICHOISE);
}

void TVMMainForm::ExecuteOK() {
    PostToActiveFrame(WM_ACTION_OK);
}

void TVMMainForm::ExecuteCancel() {
    PostToSelf(WM_ACTION_BACK);
}

void TVMMainForm::ExecuteSettings() {
    if (!CancelOpenPicker())
        PostToSelf(WM_PRISTUPOVY_BOD);
}

void TVMMainForm::ExecuteMenu() {
    if (!CancelOpenPicker())
        PopupActionMenu();
}

void TVMMainForm::ExecuteAddColumn() {
    if (!CancelOpenPicker())
        AddColumn();
}

void TVMMainForm::ExecuteRefresh() {
    if (FActiveFrame != nullptr && !CancelOpenPicker())
        FActiveFrame->Refresh();
}

void TVMMainForm::ExecuteHistory() {
    if (!CancelOpenPicker())
        PostToActiveFrame(WM_ACTION_HISTORY);
}

void TVMMainForm::ExecuteAktivacniKlic() {
    PostToSelf(WM_PRISTUPOVY_BOD);
}

void TVMMainForm::ExecuteOdhlasit() {
    Settings->ClearActivityList();
    UserAccess->InitUzivatelData();
    PostToSelf(WM_PRIHLASENI);
}

void TVMMainForm::ExecuteOAplikaci() {
    ShowInformation(GetResString(&rsAboutText));
}

// The menu opens with its right edge at the right end of the menu button, below the bar.
void TVMMainForm::PopupActionMenu() {
    const QToolButton *menuButton = ToolButton(TActionKind::Menu);
    const QPoint point(FActionToolBar->x() + menuButton->x() + menuButton->width(),
                       FActivityPanel->height() - FActionToolBar->y());
    const QPoint global = mapToGlobal(point);
    FActionPopupMenu->popup(QPoint(global.x() - FActionPopupMenu->sizeHint().width(), global.y()));
}

void TVMMainForm::TitleBarClicked() {
    CancelOpenPicker();
}

// --- Window events --------------------------------------------------------------------------

void TVMMainForm::showEvent(QShowEvent *AEvent) {
    QWidget::showEvent(AEvent);
    // The start-up sequence runs once, at the first show.
    if (FStarted)
        return;
    FStarted = true;
    FitToScreen();
    PostToSelf(Settings->IsSetConnectionParams() ? WM_PRIPOJENI : WM_PRISTUPOVY_BOD);
}

// The frame may arrive after the first show, with a move of the window.
void TVMMainForm::moveEvent(QMoveEvent *AEvent) {
    QWidget::moveEvent(AEvent);
    if (FStarted)
        FitToScreen();
}

// The window keeps its designed size where the screen has room for it; on a smaller or more
// scaled screen it is made to fit the screen's free area, so that nothing is cut off.
void TVMMainForm::FitToScreen() {
    const QSize frame = frameGeometry().size() - size();
    const QRect available = screen()->availableGeometry();
    const QSize room = (available.size() - frame).expandedTo(QSize(0, 0));
    setMinimumSize((MinimumOuterSize - frame).expandedTo(QSize(0, 0)).boundedTo(room));
    if (width() <= room.width() && height() <= room.height())
        return;
    resize(size().boundedTo(room));
    const QRect outer = frameGeometry();
    move(qBound(available.left(), outer.left(), available.right() + 1 - outer.width()),
         qBound(available.top(), outer.top(), available.bottom() + 1 - outer.height()));
}

void TVMMainForm::resizeEvent(QResizeEvent *AEvent) {
    QWidget::resizeEvent(AEvent);
    LayoutTitleBar(FTitleContent);
    if (FActiveFrame == nullptr)
        return;
    if (FActiveFrame->FillsForm())
        FActiveFrame->setGeometry(TBaseFrame::FreeClientRect(this));
    FActiveFrame->FrameResize();
}

void TVMMainForm::keyPressEvent(QKeyEvent *AEvent) {
    // Only keys that no control takes: a control's unused key comes up here too.
    QWidget *focus = QApplication::focusWidget();
    if (FActiveFrame != nullptr && (focus == nullptr || focus == this)) {
        RunHandler([&] { FActiveFrame->ExecuteKeyDown(AEvent); });
        return;
    }
    QWidget::keyPressEvent(AEvent);
}

// Watches the whole application: key-ups and wheel turns within this window, and clicks on
// the title bar, which nothing else takes.
bool TVMMainForm::eventFilter(QObject *AWatched, QEvent *AEvent) {
    if ((AWatched == FActivityPanel || AWatched == FTitleLabel || AWatched == FSubTitleLabel) &&
        AEvent->type() == QEvent::MouseButtonPress) {
        RunHandler([&] { TitleBarClicked(); });
        return true;
    }
    const auto *widget = qobject_cast<QWidget *>(AWatched);
    if (widget == nullptr || widget->window() != this)
        return false;
    if (AEvent->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(AEvent)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent *>(AEvent)->modifiers() == Qt::NoModifier &&
        IsFirstKeyReceiver(widget)) {
        bool handled = false;
        RunHandler([&] { handled = HandleEscape(); });
        return handled;
    }
    if (AEvent->type() == QEvent::KeyRelease) {
        if (IsFirstKeyReceiver(widget))
            HandleKeyUp(static_cast<QKeyEvent *>(AEvent));
        return false;
    }
    if (AEvent->type() == QEvent::Wheel && FWheelHooked)
        return HandleWheel(static_cast<QWheelEvent *>(AEvent));
    return false;
}

bool TVMMainForm::HandleEscape() {
    if (CancelOpenPicker())
        return true;
    QAction *cancel = Action(TActionKind::Cancel);
    if (!cancel->isEnabled())
        return false;
    ExecuteCancel();
    return true;
}

// A key goes to the focused control, or to the window when none has the focus; a key-up that
// the control ignores then passes this filter again at every parent on its way up.
bool TVMMainForm::IsFirstKeyReceiver(const QWidget *AWidget) const {
    const QWidget *focus = QApplication::focusWidget();
    return AWidget == focus || (focus == nullptr && AWidget == this);
}

// Key preview: the window sees every key-up first and leaves the key to the control as well.
void TVMMainForm::HandleKeyUp(QKeyEvent *AEvent) {
    if (AEvent->isAutoRepeat())
        return;
    const bool backEnabled = Action(TActionKind::Back)->isEnabled();
    const bool alt = AEvent->modifiers().testFlag(Qt::AltModifier);
    switch (AEvent->key()) {
    case Qt::Key_Backspace:
        if (backEnabled)
            PostToSelf(WM_ACTION_BACK);
        break;
    case Qt::Key_Left:
        if (alt && backEnabled)
            PostToSelf(WM_ACTION_BACK);
        break;
    case Qt::Key_Insert:
        if (FActiveFrame != nullptr && FActiveFrame->IsAddColumnKeyScreen())
            RunHandler([&] { AddColumn(); });
        break;
    default:
        break;
    }
}

// The wheel scrolls the screen's scroll box by the system's lines per notch while the pointer
// is over it; elsewhere the event goes its normal way.
bool TVMMainForm::HandleWheel(QWheelEvent *AEvent) {
    QAbstractScrollArea *scrollBox =
        FActiveFrame != nullptr ? FActiveFrame->WheelScrollBox() : nullptr;
    if (scrollBox == nullptr)
        return false;
    QWidget *client = scrollBox->viewport();
    const QPoint position = client->mapFromGlobal(AEvent->globalPosition().toPoint());
    if (!client->rect().contains(position))
        return false;
    const int lines = QApplication::wheelScrollLines();
    const bool up = AEvent->angleDelta().y() > 0;
    for (int i = 0; i < lines; ++i)
        scrollBox->verticalScrollBar()->triggerAction(up ? QAbstractSlider::SliderSingleStepSub
                                                         : QAbstractSlider::SliderSingleStepAdd);
    return true;
}
