/*
 * The program's main window: a green title bar with the screen's title, date and action buttons,
 * and one active screen below it. Navigation runs on window messages the window posts to itself;
 * event() queues them in m_deferred, and runHandler runs them in order, one at a time, and holds
 * them while a handler runs or a nested loop is open. showScreen frees the old screen and makes
 * the next one from the registry, whose TitleBarContent decides which actions are shown and
 * enabled. An application-wide event filter adds Escape, key-up shortcuts, title bar clicks and
 * wheel scrolling.
 */
#include "ui/MainWindow.h"

#include "core/Exceptions.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/CallOutcome.h"
#include "data/DataModule.h"
#include "data/Navigation.h"
#include "data/NavigationContext.h"
#include "data/SchoolOptions.h"
#include "data/UserAccess.h"
#include "ui/AccessibleRoles.h"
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

// Colours of the bar and its text as 0xRRGGBB, read with QColor::fromRgb.
constexpr QRgb TitleBarColor = 0x287A38;
constexpr QRgb TitleTextColor = 0xF9F9F9;
// Darker greens of the bar for a button under the mouse and a pressed one: the white icons
// must stay visible on both.
constexpr QRgb TitleButtonHoverColor = 0x1E5F2B;
constexpr QRgb TitleButtonPressedColor = 0x14431E;
// Title bar sizes and positions in pixels; the panel height also becomes TitleBarHeight in the
// constructor.
constexpr int ActivityPanelHeight = 50;
constexpr int ToolBarTop = 6;
constexpr int TitleLabelTop = 2;
constexpr int ToolButtonWidth = 39;
constexpr int ToolButtonHeight = 38;
constexpr int IconSize = 32;
constexpr int DayButtonSize = 22;
constexpr int DayIconSize = 18;
constexpr int DayButtonsGap = 8;
constexpr int TitleFontPixels = 19;
constexpr int SubTitleFontPixels = 15;
constexpr int BaseFontPixels = 11;
// The client area the window opens with; fitToScreen shrinks it where the screen's free area is
// smaller.
constexpr QSize InitialClientSize(584, 611);
// The window never gets smaller than this, frame included.
constexpr QSize MinimumOuterSize(600, 480);

// The tool bar's buttons, left to right.
constexpr TitleBarAction ToolBarOrder[] = {
    TitleBarAction::Edit,      TitleBarAction::MultiChoice, TitleBarAction::OK,
    TitleBarAction::Cancel,    TitleBarAction::Settings,    TitleBarAction::Menu,
    TitleBarAction::AddColumn, TitleBarAction::Refresh,     TitleBarAction::History,
};
// The buttons beside the date, left to right.
constexpr TitleBarAction DayButtonOrder[] = {
    TitleBarAction::PreviousDay,
    TitleBarAction::Today,
    TitleBarAction::NextDay,
};

// Turns an action kind into the index of its slot in m_actions and m_toolButtons.
std::size_t index(TitleBarAction kind) {
    return static_cast<std::size_t>(kind);
}

// The block of the program's own navigation messages.
bool isProgramScreenMessage(unsigned msg) {
    // Relies on the program's screen messages having consecutive numbers from WM_ACCESS_POINT to
    // WM_UNWRITTEN_LESSONS, both ends included.
    return msg >= WM_ACCESS_POINT && msg <= WM_UNWRITTEN_LESSONS;
}

// Sets only the WindowText role, which labels paint with; the day buttons also need ButtonText,
// set separately.
void setTextColor(QWidget *widget, QRgb color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(color));
    widget->setPalette(palette);
}

// Where the user goes after a failed call: back to the login, with the logout notice when the
// session is gone. Queued, because the failed call's screen is still at work.
class FailedCallRoute : public CallOutcomeListener {
public:
    explicit FailedCallRoute(QObject *window) : m_window(window) {}
    // A session that is gone sends the user to the logged-out login, any other failure to the
    // login with the error.
    void callFailed(CallOutcome outcome) override {
        postWindowMessage(m_window, outcome == CallOutcome::SessionGone ? WM_LOGIN_LOGGED_OUT
                                                                        : WM_LOGIN_ERROR);
    }

private:
    QObject *m_window;
};

} // namespace

// The nested-loop notifier calls back when a nested loop ends and when a background call must be
// waited for.
MainWindow::MainWindow(ScreenRegistry registry, QWidget *parent)
    : QWidget(parent), m_registry(std::move(registry)),
      m_failedCallRoute(std::make_unique<FailedCallRoute>(this)),
      m_nestedLoopNotifier(std::make_unique<NestedLoopNotifier>(
          [this] { nestedLoopLeft(); }, [this](BackgroundCall &call) { waitForCall(call); })) {
    setWindowTitle(uiText(&textAppCaption));
    setAccessibleRole(this, QAccessible::Window);
    setFont(screenFont(BaseFontPixels));
    // The minimum follows at the first show, when the frame is known.
    resize(InitialClientSize);
    // The title bar must exist before the actions, because createActions puts them on the back
    // button and the popup menu; the keys come after the actions because setActionKeys reads both
    // actions and buttons.
    createTitleBar();
    createActions();
    createActionKeys();

    // Taken from the panel built above, so it equals ActivityPanelHeight.
    TitleBarHeight = m_activityPanel->height();
    ensure(g_settings != nullptr && g_schoolOptions != nullptr && g_userAccess != nullptr &&
               g_dataModule != nullptr && g_navigation != nullptr,
           QStringLiteral("The main window needs the process objects."));

    // The title label's designed left edge, kept so that layoutTitleBar can return to it whenever
    // the back button is shown again.
    m_titleLabelLeft = m_titleLabel->x();
    // The short date format is the one the program started with.
    shortDateText(QDate());

    // The previous listener is kept so that the destructor can put it back.
    m_previousListener = installCallOutcomeListener(m_failedCallRoute.get());
    // Installed on the application, so the filter sees events of every widget and must check which
    // window they belong to.
    qApp->installEventFilter(this);
    // With no screen yet, this applies a default TitleBarContent to every action and widget of the
    // bar.
    updateTitleBar();
}

MainWindow::~MainWindow() {
    // Removed first, so no event reaches the window while its parts are torn down.
    qApp->removeEventFilter(this);
    g_dataModule->saveLogsToFile();
    // Gives the screen the chance to keep its unsaved work before the window goes away.
    freeActiveScreen();
    m_nestedLoopNotifier.reset();
    // Restores the listener that was active before this window was made.
    installCallOutcomeListener(m_previousListener);
}

void MainWindow::createTitleBar() {
    m_activityPanel = new QWidget(this);
    m_activityPanel->setObjectName(QStringLiteral("ActivityPanel"));
    // Each child widget gets a width of 0 here; layoutTitleBar sets the real widths and positions.
    m_activityPanel->setGeometry(0, 0, width(), ActivityPanelHeight);
    QPalette palette = m_activityPanel->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(TitleBarColor));
    m_activityPanel->setPalette(palette);
    m_activityPanel->setAutoFillBackground(true);
    // The style sheet reaches every QToolButton inside the panel, the day buttons and the tool
    // bar's buttons included.
    m_activityPanel->setStyleSheet(
        QStringLiteral("QToolButton { border: none; border-radius: 3px; background: transparent; }"
                       "QToolButton:hover { background: %1; }"
                       "QToolButton:pressed { background: %2; }")
            .arg(QColor::fromRgb(TitleButtonHoverColor).name(),
                 QColor::fromRgb(TitleButtonPressedColor).name()));

    m_titleLabel = new QLabel(m_activityPanel);
    m_titleLabel->setObjectName(QStringLiteral("TitleLabel"));
    m_titleLabel->setFont(screenFont(TitleFontPixels, true));
    // The label is one line of the title font high.
    m_titleLabel->setGeometry(55, TitleLabelTop, 0, QFontMetrics(m_titleLabel->font()).height());
    makeRoomForCapitalAccents(m_titleLabel);
    setTextColor(m_titleLabel, TitleTextColor);

    // Below the title's whole line, so that neither label covers the other's marks.
    m_subTitleLabel = new QLabel(m_activityPanel);
    m_subTitleLabel->setObjectName(QStringLiteral("SubTitleLabel"));
    m_subTitleLabel->setFont(screenFont(SubTitleFontPixels));
    // The subtitle starts one pixel under the title label's bottom edge.
    m_subTitleLabel->setGeometry(55, m_titleLabel->geometry().bottom() + 1, 0,
                                 QFontMetrics(m_subTitleLabel->font()).height());
    makeRoomForCapitalAccents(m_subTitleLabel);
    setTextColor(m_subTitleLabel, TitleTextColor);

    m_backButton = new QToolButton(m_activityPanel);
    m_backButton->setObjectName(QStringLiteral("BackButton"));
    m_backButton->setGeometry(7, 8, 34, 32);
    m_backButton->setAutoRaise(true);
    m_backButton->setIconSize(QSize(IconSize, IconSize));
    // The bar's buttons never take the keyboard focus, so a click on them leaves the focus in the
    // screen.
    m_backButton->setFocusPolicy(Qt::NoFocus);

    m_dayButtons = new QWidget(m_activityPanel);
    m_dayButtons->setObjectName(QStringLiteral("DayButtons"));

    m_actionToolBar = new QWidget(m_activityPanel);
    m_actionToolBar->setObjectName(QStringLiteral("ActionToolBar"));
    // Starts at the window's right edge with no width; layoutTitleBar moves it to the left by the
    // width of its visible buttons.
    m_actionToolBar->setGeometry(width(), ToolBarTop, 0, ActivityPanelHeight);

    m_actionPopupMenu = new QMenu(this);
    m_actionPopupMenu->setObjectName(QStringLiteral("ActionPopupMenu"));
}

// Makes the action for one kind, stores it in its slot and returns it so that callers can also
// hand it to a button or menu.
QAction *MainWindow::addTitleBarAction(TitleBarAction kind, const QString &icon,
                                       const QString &text, const QString &hint,
                                       void (MainWindow::*execute)()) {
    auto *action = new QAction(this);
    // The icon is read from the resource icons/<icon>.svg at IconSize pixels; an empty name leaves
    // the action without an icon.
    if (!icon.isEmpty())
        action->setIcon(
            QIcon(renderSvgIcon(QStringLiteral(":/vm_ui/icons/%1.svg").arg(icon), IconSize)));
    action->setText(text);
    // The tooltip falls back to the text; setActionKeys later replaces it for every kind it is
    // called with.
    action->setToolTip(hint.isEmpty() ? text : hint);
    action->setStatusTip(hint);
    // Runs through runHandler, so an exception becomes an error box and window messages posted
    // during the action wait until it returns.
    connect(action, &QAction::triggered, this,
            [this, execute] { runHandler([&] { (this->*execute)(); }); });
    m_actions[index(kind)] = action;
    return action;
}

void MainWindow::createActions() {
    // A short way to fetch a UiText as a QString.
    const auto res = [](const UiText &text) { return uiText(&text); };
    m_backButton->setDefaultAction(addTitleBarAction(TitleBarAction::Back, QStringLiteral("back"),
                                                     QString(), QString(),
                                                     &MainWindow::executeBack));
    addTitleBarAction(TitleBarAction::Edit, QStringLiteral("edit"), QString(), QString(),
                      &MainWindow::executeEdit);
    addTitleBarAction(TitleBarAction::MultiChoice, QStringLiteral("multichoice"), QString(),
                      QString(), &MainWindow::executeMultiChoice);
    addTitleBarAction(TitleBarAction::OK, QStringLiteral("ok"), QString(), QString(),
                      &MainWindow::executeOK);
    addTitleBarAction(TitleBarAction::Cancel, QStringLiteral("cancel"), QString(), QString(),
                      &MainWindow::executeCancel);
    addTitleBarAction(TitleBarAction::Settings, QStringLiteral("settings"), QString(),
                      res(textHintSettings), &MainWindow::executeSettings);
    addTitleBarAction(TitleBarAction::Menu, QStringLiteral("menu"), QString(), QString(),
                      &MainWindow::executeMenu);
    addTitleBarAction(TitleBarAction::AddColumn, QStringLiteral("addcolumn"), QString(),
                      res(textHintAddColumn), &MainWindow::executeAddColumn);
    addTitleBarAction(TitleBarAction::Refresh, QStringLiteral("refresh"), QString(),
                      res(textHintRefresh), &MainWindow::executeRefresh);
    addTitleBarAction(TitleBarAction::History, QStringLiteral("history"), QString(), QString(),
                      &MainWindow::executeHistory);
    addTitleBarAction(TitleBarAction::PreviousDay, QStringLiteral("dayprevious"), QString(),
                      QString(), &MainWindow::executePreviousDay);
    // Today shows words instead of an icon; PickDay below has neither, because it is reached from
    // the date label and its key, not from a button.
    addTitleBarAction(TitleBarAction::Today, QString(), res(textButtonToday), QString(),
                      &MainWindow::executeToday);
    addTitleBarAction(TitleBarAction::NextDay, QStringLiteral("daynext"), QString(), QString(),
                      &MainWindow::executeNextDay);
    addTitleBarAction(TitleBarAction::PickDay, QString(), QString(), QString(),
                      &MainWindow::executePickDay);
    // The popup menu's three entries exist only as menu items, with no button of their own.
    m_actionPopupMenu->addAction(
        addTitleBarAction(TitleBarAction::ActivationKey, QString(), res(textItemActivationKey),
                          res(textHintActivationKey), &MainWindow::executeActivationKey));
    m_actionPopupMenu->addAction(addTitleBarAction(TitleBarAction::LogOut, QString(),
                                                   res(textItemLogOut), res(textHintLogOut),
                                                   &MainWindow::executeLogOut));
    m_actionPopupMenu->addAction(addTitleBarAction(TitleBarAction::About, QString(),
                                                   res(textItemAbout), res(textHintAbout),
                                                   &MainWindow::executeAbout));

    // One button per kind of ToolBarOrder, all of the same size; layoutTitleBar later places the
    // visible ones side by side.
    for (const TitleBarAction kind : ToolBarOrder) {
        auto *button = new QToolButton(m_actionToolBar);
        button->setDefaultAction(action(kind));
        button->setAutoRaise(true);
        button->setIconSize(QSize(IconSize, IconSize));
        button->setFocusPolicy(Qt::NoFocus);
        button->resize(ToolButtonWidth, ToolButtonHeight);
        m_toolButtons[index(kind)] = button;
    }
    // The day buttons fill their own slots of m_toolButtons, so only after this are the Edit to
    // History buttons named.
    createDayButtons();
    m_toolButtons[index(TitleBarAction::Edit)]->setObjectName(QStringLiteral("EditButton"));
    m_toolButtons[index(TitleBarAction::MultiChoice)]->setObjectName(
        QStringLiteral("MultiChoiceButton"));
    m_toolButtons[index(TitleBarAction::OK)]->setObjectName(QStringLiteral("OKButton"));
    m_toolButtons[index(TitleBarAction::Cancel)]->setObjectName(QStringLiteral("CancelButton"));
    m_toolButtons[index(TitleBarAction::Settings)]->setObjectName(QStringLiteral("SettingsButton"));
    m_toolButtons[index(TitleBarAction::Settings)]->setAccessibleName(res(textHintSettings));
    m_toolButtons[index(TitleBarAction::Menu)]->setObjectName(QStringLiteral("MenuButton"));
    m_toolButtons[index(TitleBarAction::AddColumn)]->setObjectName(
        QStringLiteral("AddColumnButton"));
    m_toolButtons[index(TitleBarAction::Refresh)]->setObjectName(QStringLiteral("RefreshButton"));
    m_toolButtons[index(TitleBarAction::History)]->setObjectName(QStringLiteral("HistoryButton"));
}

// Small and close to the date they change, so that they read as part of it.
void MainWindow::createDayButtons() {
    // Bold, in the subtitle's font, so the Today text matches the date next to it.
    QFont font = m_subTitleLabel->font();
    font.setBold(true);
    int left = 0;
    for (const TitleBarAction kind : DayButtonOrder) {
        auto *button = new QToolButton(m_dayButtons);
        button->setDefaultAction(action(kind));
        button->setAutoRaise(true);
        button->setIconSize(QSize(DayIconSize, DayIconSize));
        button->setFocusPolicy(Qt::NoFocus);
        button->setFont(font);
        // Today is drawn as text only, the arrows as icons only.
        button->setToolButtonStyle(kind == TitleBarAction::Today ? Qt::ToolButtonTextOnly
                                                                 : Qt::ToolButtonIconOnly);
        setTextColor(button, TitleTextColor);
        // A tool button paints its text with ButtonText, so WindowText from setTextColor alone
        // would leave Today's words dark.
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, QColor::fromRgb(TitleTextColor));
        button->setPalette(palette);
        // Today is as wide as its text plus 10 pixels, the arrows 22 pixels each; a 30-pixel text
        // gives 22 + 40 + 22 = 84 pixels for the group.
        const int width = kind == TitleBarAction::Today
                              ? QFontMetrics(font).horizontalAdvance(action(kind)->text()) + 10
                              : DayButtonSize;
        button->setGeometry(left, 0, width, DayButtonSize);
        left += width;
        m_toolButtons[index(kind)] = button;
    }
    // The container is exactly as wide as its buttons, so that layoutTitleBar can take that width
    // from the date.
    m_dayButtons->resize(left, DayButtonSize);
    m_toolButtons[index(TitleBarAction::PreviousDay)]->setObjectName(
        QStringLiteral("PreviousDayButton"));
    m_toolButtons[index(TitleBarAction::Today)]->setObjectName(QStringLiteral("TodayButton"));
    m_toolButtons[index(TitleBarAction::NextDay)]->setObjectName(QStringLiteral("NextDayButton"));
}

// Every action can be reached from the keyboard; the title bar's own keys (Backspace, Alt+Left,
// Insert) act on key-up in handleKeyUp, Escape in handleEscape.
void MainWindow::createActionKeys() {
    // Back, Cancel and Insert get no QKeySequence here: Escape, Backspace, Alt+Left and Insert are
    // handled by the event filter.
    setActionKeys(TitleBarAction::Back, textHintBack, textKeyBack);
    setActionKeys(TitleBarAction::Edit, textHintEdit, textKeyEdit, {QKeySequence(Qt::Key_F2)});
    setActionKeys(TitleBarAction::MultiChoice, textHintMultiChoice, textKeyMultiChoice,
                  {QKeySequence(Qt::CTRL | Qt::Key_M)});
    setActionKeys(
        TitleBarAction::OK, textHintOK, textKeyOK,
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    setActionKeys(TitleBarAction::Cancel, textHintCancel, textKeyCancel);
    setActionKeys(TitleBarAction::Menu, textHintMenu, textKeyMenu, {QKeySequence(Qt::Key_F10)});
    // Screen readers keep Insert for themselves: Ctrl+N adds a column as well.
    setActionKeys(TitleBarAction::AddColumn, textHintAddColumn, textKeyAddColumn,
                  {QKeySequence(Qt::CTRL | Qt::Key_N)});
    setActionKeys(TitleBarAction::Refresh, textHintRefresh, textKeyRefresh,
                  {QKeySequence(Qt::Key_F5)});
    setActionKeys(TitleBarAction::History, textHintHistory, textKeyHistory,
                  {QKeySequence(Qt::CTRL | Qt::Key_H)});
    setActionKeys(TitleBarAction::PreviousDay, textHintPreviousDay, textKeyPreviousDay,
                  {QKeySequence(Qt::CTRL | Qt::Key_Left)});
    setActionKeys(TitleBarAction::Today, textHintToday, textKeyToday,
                  {QKeySequence(Qt::CTRL | Qt::Key_Home)});
    setActionKeys(TitleBarAction::NextDay, textHintNextDay, textKeyNextDay,
                  {QKeySequence(Qt::CTRL | Qt::Key_Right)});
    setActionKeys(TitleBarAction::PickDay, textHintPickDay, textKeyPickDay,
                  {QKeySequence(Qt::CTRL | Qt::Key_D)});
}

// The tooltip pairs the hint with the key text; the shortcuts themselves are set only when keys is
// not empty.
void MainWindow::setActionKeys(TitleBarAction kind, const UiText &hint, const UiText &keyText,
                               const QList<QKeySequence> &keys) {
    QAction *shown = action(kind);
    shown->setToolTip(resStringFmt(&textToolTipKey, {uiText(&hint), uiText(&keyText)}));
    // A screen reader says the button's words; the keys are its description.
    QToolButton *button = kind == TitleBarAction::Back ? m_backButton : toolButton(kind);
    // Kinds without a button of their own, such as PickDay, get no accessible name here.
    if (button != nullptr) {
        button->setAccessibleName(uiText(&hint));
        button->setAccessibleDescription(uiText(&keyText));
    }
    if (keys.isEmpty())
        return;
    shown->setShortcuts(keys);
    // Held by the window, so that the keys work whichever button shows the action.
    addAction(shown);
}

// Both lookups index by kind without a check; toolButton gives whatever m_toolButtons holds for
// that slot.
QAction *MainWindow::action(TitleBarAction kind) const {
    return m_actions[index(kind)];
}

QToolButton *MainWindow::toolButton(TitleBarAction kind) const {
    return m_toolButtons[index(kind)];
}

// --- Screen type and title bar --------------------------------------------------------------

int MainWindow::screenType() const {
    // The navigation stack's current context wins; the active screen's own type counts only when
    // the stack is empty, and SCREEN_NONE when there is neither.
    if (const NavigationContext *context = g_navigation->current())
        return static_cast<int>(context->message());
    return m_activeScreen != nullptr ? m_activeScreen->screenType() : SCREEN_NONE;
}

void MainWindow::updateTitleBar() {
    const NavigationContext *context = g_navigation->current();
    // The content is kept in m_titleContent because resizeEvent lays the bar out again from it.
    m_titleContent =
        m_activeScreen != nullptr ? m_activeScreen->titleBar(context) : TitleBarContent();
    // An action is visible exactly when it is enabled, so a disabled action never shows as a
    // greyed button.
    for (int i = 0; i < ActionKindCount; ++i) {
        const bool enabled = m_titleContent.actions.test(static_cast<std::size_t>(i));
        m_actions[static_cast<std::size_t>(i)]->setEnabled(enabled);
        m_actions[static_cast<std::size_t>(i)]->setVisible(enabled);
    }
    // The buttons are shown and hidden explicitly to follow their actions' visibility.
    m_backButton->setVisible(action(TitleBarAction::Back)->isVisible());
    for (const TitleBarAction kind : ToolBarOrder)
        toolButton(kind)->setVisible(action(kind)->isVisible());
    // The whole group of day buttons follows PreviousDay alone.
    m_dayButtons->setVisible(action(TitleBarAction::PreviousDay)->isVisible());
    // The date opens the calendar where the screen offers one.
    const bool pickDay = action(TitleBarAction::PickDay)->isEnabled();
    m_subTitleLabel->setToolTip(pickDay ? action(TitleBarAction::PickDay)->toolTip() : QString());
    if (pickDay)
        m_subTitleLabel->setCursor(Qt::PointingHandCursor);
    else
        m_subTitleLabel->unsetCursor();
    // The window says which screen is shown, to the desktop and to a screen reader alike.
    const QString caption = uiText(&textAppCaption);
    // With a visible title, the window caption becomes "title – program"; otherwise it is the
    // program's caption alone.
    setWindowTitle(m_titleContent.visible && !m_titleContent.title.isEmpty()
                       ? QStringLiteral("%1 – %2").arg(m_titleContent.title, caption)
                       : caption);
    m_activityPanel->setVisible(m_titleContent.visible);
    m_titleLabel->setVisible(m_titleContent.visible);
    m_subTitleLabel->setVisible(m_titleContent.visible);
    // Layout comes last, because it measures which buttons were just made visible.
    layoutTitleBar(m_titleContent);
}

// Positions of the tool bar and the labels, and the texts shortened to the labels' widths.
void MainWindow::layoutTitleBar(const TitleBarContent &content) {
    m_activityPanel->resize(width(), m_activityPanel->height());
    int toolBarWidth = 0;
    // isVisibleTo asks about the button's own flag, so the result holds even while the window
    // itself is hidden.
    for (const TitleBarAction kind : ToolBarOrder) {
        QToolButton *button = toolButton(kind);
        if (button->isVisibleTo(m_actionToolBar)) {
            button->move(toolBarWidth, 0);
            toolBarWidth += button->width();
        }
    }
    // Right-aligned in the panel; with no visible buttons it has zero width at the right edge.
    m_actionToolBar->setGeometry(m_activityPanel->width() - toolBarWidth, ToolBarTop, toolBarWidth,
                                 ActivityPanelHeight);

    // Without a back button, the labels move left to where the back button would be.
    const int left =
        m_backButton->isVisibleTo(m_activityPanel) ? m_titleLabelLeft : m_backButton->x();
    // The labels take what is left after the tool bar and three times the back button's left
    // margin: a 584-pixel panel with a back button and three tool buttons of 39 gives 584 - 55 -
    // 117 - 21 = 391.
    const int labelWidth =
        qMax(0, m_activityPanel->width() - left - toolBarWidth - 3 * m_backButton->x());
    m_titleLabel->setGeometry(left, m_titleLabel->y(), labelWidth, m_titleLabel->height());
    m_subTitleLabel->setGeometry(left, m_subTitleLabel->y(), labelWidth, m_subTitleLabel->height());
    // The title is cut with "..." to the label's width, so it never runs under the tool bar.
    m_titleLabel->setText(
        fitTextToWidth(QFontMetrics(m_titleLabel->font()), content.title, labelWidth));
    // The day buttons follow the date and take their room from it.
    const bool dayButtons = m_dayButtons->isVisibleTo(m_activityPanel);
    // The date gives up the day buttons' width plus the gap, but never goes below zero.
    const int subTitleWidth =
        dayButtons ? qMax(0, labelWidth - m_dayButtons->width() - DayButtonsGap) : labelWidth;
    const QFontMetrics subTitleMetrics(m_subTitleLabel->font());
    const QString subTitle = fitTextToWidth(subTitleMetrics, content.subTitle, subTitleWidth);
    m_subTitleLabel->setText(subTitle);
    // The label shrinks to its text so that the buttons can follow right after the date rather
    // than at the end of the label's full width.
    if (dayButtons) {
        const int textWidth = subTitleMetrics.horizontalAdvance(subTitle);
        m_subTitleLabel->setGeometry(left, m_subTitleLabel->y(),
                                     textWidth + m_subTitleLabel->contentsMargins().left() +
                                         m_subTitleLabel->contentsMargins().right(),
                                     m_subTitleLabel->height());
        const QRect text = m_subTitleLabel->contentsRect().translated(m_subTitleLabel->pos());
        // Centred on the text's line, DayButtonsGap pixels after the label's right edge.
        m_dayButtons->move(m_subTitleLabel->geometry().right() + DayButtonsGap,
                           text.center().y() - m_dayButtons->height() / 2);
    }
}

// --- Messages -------------------------------------------------------------------------------

template <typename TWork> void MainWindow::runHandler(TWork work) {
    // A nested call, such as an action triggered from inside a handler, only runs its work; the
    // outer call still owns the queue and drains it.
    if (m_inHandler) {
        runReported(work);
        return;
    }
    // Set before the work, so that messages posted during it are only queued.
    m_inHandler = true;
    runReported(work);
    // A box of a screen's handler may still be open around this one: then its messages wait.
    while (!m_deferred.empty() && !m_nestedLoopNotifier->isInNestedLoop()) {
        // Copied out and removed before it runs, because its handler may add more messages to the
        // queue.
        const PendingMessage message = m_deferred.front();
        m_deferred.pop_front();
        runReported([&] { handleMessage(message); });
    }
    // Cleared only after the queue is empty or a nested loop holds it, so a message queued
    // meanwhile is left for runHeldMessages.
    m_inHandler = false;
}

// Turns exceptions from a handler into an error box, so none of them leaves a Qt event handler.
template <typename TWork> void MainWindow::runReported(TWork work) {
    try {
        work();
    } catch (const Exception &e) {
        showError(e.message());
    } catch (const std::exception &e) {
        showError(QString::fromUtf8(e.what()));
    }
}

// Every window message ends here, and no window message reaches QWidget::event.
bool MainWindow::event(QEvent *event) {
    if (const WindowMessageEvent *message = asWindowMessage(event)) {
        // Behind the messages still held back, so that the order stays.
        m_deferred.push_back({message->msg(), message->wParam(), message->lParam()});
        // Runs at once unless a handler or nested loop holds the queue; then the message waits in
        // m_deferred.
        runHeldMessages();
        return true;
    }
    return QWidget::event(event);
}

// True while a handler runs or a box or wait has its own event loop open.
bool MainWindow::holdsMessages() const {
    return m_inHandler || m_nestedLoopNotifier->isInNestedLoop();
}

// An empty runHandler is enough: its drain loop runs the queued messages.
void MainWindow::runHeldMessages() {
    if (!m_deferred.empty() && !holdsMessages())
        runHandler([] {});
}

// Called by the notifier when a nested loop ends; nothing is queued when no message is waiting.
void MainWindow::nestedLoopLeft() {
    // Queued behind the handler that opened the box or waited: it runs when that has returned.
    if (!m_deferred.empty())
        QMetaObject::invokeMethod(
            this, [this] { runHeldMessages(); }, Qt::QueuedConnection);
}

// The lambda is called by ServerCallWait when it needs the area to cover: the visible active
// screen, or the window's free client area.
void MainWindow::waitForCall(BackgroundCall &call) {
    ServerCallWait wait(this, [this] {
        return m_activeScreen != nullptr && m_activeScreen->isVisible()
                   ? m_activeScreen->geometry()
                   : Screen::freeClientRect(this);
    });
    wait.wait(call);
}

void MainWindow::handleMessage(const PendingMessage &message) {
    // Registered screens and the program's whole block of screen messages both go to showScreen,
    // which handles the ones with no screen.
    if (m_registry.contains(message.msg) || isProgramScreenMessage(message.msg)) {
        showScreen(message.msg);
        return;
    }
    switch (message.msg) {
    // Picker answers reach the active screen only while it shows pick data; otherwise they are
    // dropped.
    case WM_PICK_CANCEL:
    case WM_PICK_SELECT:
        if (m_activeScreen != nullptr && m_activeScreen->isPickData())
            postToActiveScreen(message.msg, message.wParam, message.lParam);
        break;
    // Cancel posts this, so Cancel and Back share the same path with the picker check.
    case WM_ACTION_BACK:
        executeBack();
        break;
    case WM_UPDATE_TITLE:
        updateTitleBar();
        break;
    // Any other message is ignored.
    default:
        break;
    }
}

// The old screen is freed before the new one is made, so two screens never exist at once.
void MainWindow::showScreen(unsigned msg) {
    if (!m_registry.contains(msg)) {
        // No screen serves this message yet: the request is dropped, and so is the context
        // pushed for it, so that the stack still describes the screen shown.
        const NavigationContext *context = g_navigation->current();
        // Pops only when the top context belongs to this message, so a stack whose top belongs to
        // another message stays as it is.
        if (context != nullptr && context->message() == msg)
            g_navigation->pop();
        return;
    }
    freeActiveScreen();
    // A return to the login after a failure or an automatic logout starts from scratch.
    if (msg == WM_LOGIN_LOGGED_OUT || msg == WM_LOGIN_ERROR)
        g_navigation->clear();
    // The registry may return null; the window then stays without a screen, and the title bar
    // keeps the content of the freed one until the next update.
    m_activeScreen = m_registry.create(msg, this);
    if (m_activeScreen == nullptr)
        return;
    // The order matters: data is loaded before the screen appears, the bar is updated once it is
    // shown, and shown() comes last.
    m_activeScreen->loadBeforeShow(msg);
    showActiveScreen();
    m_activeScreen->shown(msg);
}

void MainWindow::showActiveScreen() {
    // The screen is given its window property and parent before show(), so it is shown as part of
    // this window.
    m_activeScreen->setWindowProperty(this);
    m_activeScreen->setParent(this);
    m_activeScreen->show();
    updateTitleBar();
    // load runs after updateTitleBar, so the bar already matches the screen while it loads; focus
    // comes last, once the controls are filled.
    m_activeScreen->load();
    m_activeScreen->setFocusControl();
}

// keepUnsavedWork runs before the delete, while the screen still holds its data.
void MainWindow::freeActiveScreen() {
    // Every way off a screen other than Back passes here, the window's end included.
    if (m_activeScreen != nullptr)
        m_activeScreen->keepUnsavedWork();
    delete m_activeScreen;
    m_activeScreen = nullptr;
}

void MainWindow::postToSelf(unsigned msg) {
    postWindowMessage(this, msg);
}

// The screen may be null; postWindowMessage then receives a null target.
void MainWindow::postToActiveScreen(unsigned msg, qintptr wParam, qintptr lParam) {
    postWindowMessage(m_activeScreen, msg, wParam, lParam);
}

// True when a picker was open; callers then stop, so one key or click only closes the picker.
bool MainWindow::cancelOpenPicker() {
    if (m_activeScreen == nullptr || !m_activeScreen->isPickData())
        return false;
    postToActiveScreen(WM_PICK_CANCEL);
    return true;
}

// --- Navigation -----------------------------------------------------------------------------

void MainWindow::goBack() {
    // Nothing happens at the bottom of the navigation stack.
    if (!g_navigation->canGoBack())
        return;
    if (m_activeScreen != nullptr) {
        // The screen can refuse to be left, for example to keep an unconfirmed edit.
        if (!m_activeScreen->confirmLeave())
            return;
        m_activeScreen->goingBack();
    }
    // back() gives the message of the previous screen, which is posted and shown later through the
    // queue, not from inside this handler.
    postToSelf(g_navigation->back());
}

void MainWindow::addColumn() {
    const NavigationContext *context = g_navigation->current();
    // The columns of a class get the class variant; every other context, or none, gets the group
    // variant.
    const unsigned message = context != nullptr && context->message() == WM_COLUMNS_CLASS
                                 ? WM_ADD_COLUMN_CLASS
                                 : WM_ADD_COLUMN_GROUP;
    // Posted only when openNext accepted the new context; it is given the allowed column contexts,
    // a new empty context and the message to show.
    if (g_navigation->openNext({WM_COLUMNS_CLASS, WM_COLUMNS_GROUP},
                               std::make_unique<NavigationContext>(), message, {}, ActiveKindRow, 0,
                               0))
        postToSelf(message);
}

// --- Actions --------------------------------------------------------------------------------

void MainWindow::executeBack() {
    // Back first closes an open picker; only a second Back leaves the screen.
    if (!cancelOpenPicker())
        goBack();
}

void MainWindow::executeEdit() {
    postToActiveScreen(WM_ACTION_EDIT);
}

void MainWindow::executeMultiChoice() {
    postToActiveScreen(WM_ACTION_MULTI_CHOICE);
}

// The three day steps and the calendar share WM_ACTION_DAY and differ only in wParam.
void MainWindow::executePreviousDay() {
    postToActiveScreen(WM_ACTION_DAY, DayStepBefore);
}

void MainWindow::executeToday() {
    postToActiveScreen(WM_ACTION_DAY, DayStepToday);
}

void MainWindow::executeNextDay() {
    postToActiveScreen(WM_ACTION_DAY, DayStepAfter);
}

void MainWindow::executePickDay() {
    postToActiveScreen(WM_ACTION_DAY, DayStepCalendar);
}

void MainWindow::executeOK() {
    postToActiveScreen(WM_ACTION_OK);
}

// Posted instead of calling executeBack, so it runs after the current handler.
void MainWindow::executeCancel() {
    postToSelf(WM_ACTION_BACK);
}

void MainWindow::executeSettings() {
    if (!cancelOpenPicker())
        postToSelf(WM_ACCESS_POINT);
}

void MainWindow::executeMenu() {
    if (!cancelOpenPicker())
        popupActionMenu();
}

void MainWindow::executeAddColumn() {
    if (!cancelOpenPicker())
        addColumn();
}

void MainWindow::executeRefresh() {
    // The screen is checked first, so without one no picker is cancelled and nothing is refreshed.
    if (m_activeScreen != nullptr && !cancelOpenPicker())
        m_activeScreen->refresh();
}

void MainWindow::executeHistory() {
    if (!cancelOpenPicker())
        postToActiveScreen(WM_ACTION_HISTORY);
}

void MainWindow::executeActivationKey() {
    postToSelf(WM_ACCESS_POINT);
}

void MainWindow::executeLogOut() {
    // While the user's drafts file is still known.
    if (m_activeScreen != nullptr)
        m_activeScreen->keepUnsavedWork();
    // The stack and user data are cleared at once; the login screen itself comes later through the
    // queue.
    g_navigation->clear();
    g_userAccess->initUserData();
    postToSelf(WM_LOGIN);
}

void MainWindow::executeAbout() {
    showInformation(uiText(&textAboutText));
}

// The menu opens with its right edge at the right end of the menu button, below the bar.
void MainWindow::popupActionMenu() {
    const QToolButton *menuButton = toolButton(TitleBarAction::Menu);
    // The menu button's right edge in window coordinates, at the panel's height less the tool
    // bar's top offset.
    const QPoint point(m_actionToolBar->x() + menuButton->x() + menuButton->width(),
                       m_activityPanel->height() - m_actionToolBar->y());
    const QPoint global = mapToGlobal(point);
    // Shifted left by the menu's width, so that its right edge meets the point.
    m_actionPopupMenu->popup(
        QPoint(global.x() - m_actionPopupMenu->sizeHint().width(), global.y()));
}

// A click on the bar does nothing else.
void MainWindow::titleBarClicked() {
    cancelOpenPicker();
}

// --- Window events --------------------------------------------------------------------------

void MainWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // The start-up sequence runs once, at the first show.
    if (m_started)
        return;
    m_started = true;
    fitToScreen();
    // With saved connection settings, start by connecting; otherwise the settings screen opens
    // first.
    postToSelf(g_settings->isSetConnectionParams() ? WM_CONNECTING : WM_ACCESS_POINT);
}

// The frame may arrive after the first show, with a move of the window.
void MainWindow::moveEvent(QMoveEvent *event) {
    QWidget::moveEvent(event);
    // Before the first show nothing is fitted, because the frame size is not known yet.
    if (m_started)
        fitToScreen();
}

// The window keeps its designed size where the screen has room for it; on a smaller or more
// scaled screen it is made to fit the screen's free area, so that nothing is cut off.
void MainWindow::fitToScreen() {
    // The frame's extra size, zero on each axis where the frame is not known yet.
    const QSize frame = frameGeometry().size() - size();
    const QRect available = screen()->availableGeometry();
    const QSize room = (available.size() - frame).expandedTo(QSize(0, 0));
    // The minimum becomes MinimumOuterSize less the frame, but no larger than the free room;
    // negative sizes are raised to 0.
    setMinimumSize((MinimumOuterSize - frame).expandedTo(QSize(0, 0)).boundedTo(room));
    // Example: a 16x39 frame on a 1366x728 free area leaves 1350x689, so a 584x611 window stays as
    // it is.
    if (width() <= room.width() && height() <= room.height())
        return;
    // On a 1024x600 free area the room is 1008x561, so the window becomes 584x561.
    resize(size().boundedTo(room));
    const QRect outer = frameGeometry();
    // Pulled back inside the free area by its outer rectangle, so no part of the frame is off the
    // screen.
    move(qBound(available.left(), outer.left(), available.right() + 1 - outer.width()),
         qBound(available.top(), outer.top(), available.bottom() + 1 - outer.height()));
}

void MainWindow::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    layoutTitleBar(m_titleContent);
    if (m_activeScreen == nullptr)
        return;
    // Screens that fill the window take the area below the bar; the others keep their own geometry
    // but still hear of the resize.
    if (m_activeScreen->fillsWindow())
        m_activeScreen->setGeometry(Screen::freeClientRect(this));
    m_activeScreen->screenResize();
}

void MainWindow::keyPressEvent(QKeyEvent *event) {
    // Only keys that no control takes: a control's unused key comes up here too.
    QWidget *focus = QApplication::focusWidget();
    // Only when the window itself, or nothing, has the focus; otherwise the base class passes the
    // key on.
    if (m_activeScreen != nullptr && (focus == nullptr || focus == this)) {
        runHandler([&] { m_activeScreen->executeKeyDown(event); });
        return;
    }
    QWidget::keyPressEvent(event);
}

// Watches the whole application: key-ups and wheel turns within this window, and clicks on
// the title bar, which nothing else takes.
bool MainWindow::eventFilter(QObject *watched, QEvent *event) {
    // A click on the date opens the calendar while PickDay is enabled; this test comes first so
    // that the general click rule below does not take it.
    if (watched == m_subTitleLabel && event->type() == QEvent::MouseButtonPress &&
        action(TitleBarAction::PickDay)->isEnabled()) {
        runHandler([&] { executePickDay(); });
        return true;
    }
    // Any other press on the bar or its labels is eaten, and only closes an open picker.
    if ((watched == m_activityPanel || watched == m_titleLabel || watched == m_subTitleLabel) &&
        event->type() == QEvent::MouseButtonPress) {
        runHandler([&] { titleBarClicked(); });
        return true;
    }
    const auto *widget = qobject_cast<QWidget *>(watched);
    // From here on, only events of widgets in this window count, because the filter sees the whole
    // application.
    if (widget == nullptr || widget->window() != this)
        return false;
    // Plain Escape only, and once, at the widget that receives the key first.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier &&
        isFirstKeyReceiver(widget)) {
        bool handled = false;
        runHandler([&] { handled = handleEscape(); });
        // An Escape that nothing handled goes on to the control.
        return handled;
    }
    // Key-ups are never consumed, so the control still gets its key.
    if (event->type() == QEvent::KeyRelease) {
        if (isFirstKeyReceiver(widget))
            handleKeyUp(static_cast<QKeyEvent *>(event));
        return false;
    }
    // The wheel is taken only when handleWheel scrolled a box.
    if (event->type() == QEvent::Wheel)
        return handleWheel(static_cast<QWheelEvent *>(event));
    return false;
}

// Tries a picker first, then Cancel, then Back; false when none of them applies.
bool MainWindow::handleEscape() {
    if (cancelOpenPicker())
        return true;
    // Storno on an editor, else Back: Escape leaves any screen that offers a way out.
    if (action(TitleBarAction::Cancel)->isEnabled()) {
        executeCancel();
        return true;
    }
    if (action(TitleBarAction::Back)->isEnabled()) {
        executeBack();
        return true;
    }
    return false;
}

// A key goes to the focused control, or to the window when none has the focus; a key-up that
// the control ignores then passes this filter again at every parent on its way up.
bool MainWindow::isFirstKeyReceiver(const QWidget *widget) const {
    // With a focused control only that control counts; without one only the window does.
    const QWidget *focus = QApplication::focusWidget();
    return widget == focus || (focus == nullptr && widget == this);
}

// Key preview: the window sees every key-up first and leaves the key to the control as well.
void MainWindow::handleKeyUp(QKeyEvent *event) {
    // Auto-repeat releases are skipped, so a held key acts once.
    if (event->isAutoRepeat())
        return;
    const bool backEnabled = action(TitleBarAction::Back)->isEnabled();
    const bool alt = event->modifiers().testFlag(Qt::AltModifier);
    switch (event->key()) {
    // Backspace goes back whatever modifiers are held, Left only with Alt; both are posted, so
    // they run after the current event.
    case Qt::Key_Backspace:
        if (backEnabled)
            postToSelf(WM_ACTION_BACK);
        break;
    case Qt::Key_Left:
        if (alt && backEnabled)
            postToSelf(WM_ACTION_BACK);
        break;
    // Insert adds a column at once through runHandler, not through the queue.
    case Qt::Key_Insert:
        if (action(TitleBarAction::AddColumn)->isEnabled())
            runHandler([&] { addColumn(); });
        break;
    default:
        break;
    }
}

// The wheel scrolls the screen's scroll box by the system's lines per notch while the pointer
// is over it; elsewhere the event goes its normal way.
bool MainWindow::handleWheel(QWheelEvent *event) {
    QAbstractScrollArea *scrollBox =
        m_activeScreen != nullptr ? m_activeScreen->wheelScrollBox() : nullptr;
    if (scrollBox == nullptr)
        return false;
    // The pointer is tested against the viewport, so the box's scroll bars and frame are not
    // counted as over it.
    QWidget *client = scrollBox->viewport();
    const QPoint position = client->mapFromGlobal(event->globalPosition().toPoint());
    if (!client->rect().contains(position))
        return false;
    const int lines = QApplication::wheelScrollLines();
    // Each line is one single step of the vertical bar: three lines give three steps.
    const bool up = event->angleDelta().y() > 0;
    for (int i = 0; i < lines; ++i)
        scrollBox->verticalScrollBar()->triggerAction(up ? QAbstractSlider::SliderSingleStepSub
                                                         : QAbstractSlider::SliderSingleStepAdd);
    return true;
}
