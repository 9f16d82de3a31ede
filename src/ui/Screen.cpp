/*
 * Supplies the neutral answers of every screen and the helpers the derived screens share. These
 * cover placement below the main window's title bar, the list look with its centred empty-items
 * label, posting window messages to the main window, opening the next screen through the global
 * navigation, and overlay pickers. Pickers are created in the main window but listed in m_pickers,
 * so this screen deletes them. A picker keeps Tab and Shift+Tab cycling among its own controls.
 * Window message events that reach event go to windowMessage and are consumed there.
 */
#include "ui/Screen.h"

#include "core/Messages.h"
#include "core/Settings.h"
#include "data/Navigation.h"
#include "data/NavigationContext.h"
#include "ui/AccessibleRoles.h"
#include "ui/ScreenFonts.h"
#include "ui/WindowMessageEvent.h"

#include <QApplication>
#include <QLabel>

// Starts at 50. freeClientRect reads it at each call, so a change made later affects only later
// placements.
int TitleBarHeight = 50;

namespace {

const char *const EmptyText = "Žádné položky";

} // namespace

// The empty-items label starts hidden. screenResize later recentres its x and keeps its y.
Screen::Screen(QWidget *owner) : QWidget(owner), m_emptyLabel(new QLabel(this)) {
    resize(600, 400);
    m_emptyLabel->setObjectName(QStringLiteral("PrazdnyLabel"));
    m_emptyLabel->setText(QString::fromUtf8(EmptyText));
    m_emptyLabel->move(212, 10);
    m_emptyLabel->adjustSize();
    m_emptyLabel->hide();
}

// A picker that is already destroyed leaves a null QPointer here, and deleting null does nothing.
Screen::~Screen() {
    // The pickers live in the main window, not in this screen, but go with it.
    for (const QPointer<Screen> &picker : std::as_const(m_pickers))
        delete picker.data();
}

void Screen::setScreenProperty() {}

void Screen::setControlVisible() {}

void Screen::setContextItem() {}

bool Screen::checkData() {
    return true;
}

void Screen::screenResize() {
    // Only x changes: with screen width 600 and label width 100 the label moves to x 250.
    m_emptyLabel->move((width() - m_emptyLabel->width()) / 2, m_emptyLabel->y());
}

void Screen::setWindowProperty(QWidget *window) {
    if (window == nullptr)
        return;
    // With a window of 800x600 and a screen of 600x400, the screen moves to (100, 100).
    move((window->width() - width()) / 2, (window->height() - height()) / 2);
}

bool Screen::isPickData() const {
    return false;
}

void Screen::setFocusControl() {}

void Screen::refresh() {}

bool Screen::load() {
    return true;
}

bool Screen::save() {
    return true;
}

int Screen::screenType() const {
    return SCREEN_NONE;
}

void Screen::executeKeyDown(QKeyEvent *) {}

QAbstractScrollArea *Screen::wheelScrollBox() const {
    return nullptr;
}

TitleBarContent Screen::titleBar(const NavigationContext *) const {
    return TitleBarContent();
}

void Screen::loadBeforeShow(unsigned) {}

void Screen::shown(unsigned) {}

void Screen::goingBack() {}

bool Screen::confirmLeave() {
    return true;
}

void Screen::keepUnsavedWork() {}

QRect Screen::freeClientRect(const QWidget *window) {
    if (window == nullptr)
        return QRect();
    // With a window of 800x600 and a title bar of 50, the result is QRect(0, 50, 800, 550).
    return QRect(0, TitleBarHeight, window->width(), window->height() - TitleBarHeight);
}

void Screen::placeFullHeight(QWidget *window, bool centreEmpty) {
    if (window == nullptr)
        return;
    setGeometry(freeClientRect(window));
    m_fillsWindow = true;
    // The qualified call runs the base centring of the label, not a derived screen's override.
    if (centreEmpty)
        Screen::screenResize();
}

void Screen::setListScreenAppearance() {
    setBackgroundColor(QColor::fromRgb(ScreenBackgroundColor));
    QFont font = m_emptyLabel->font();
    font.setPointSize(EmptyLabelPointSize);
    m_emptyLabel->setFont(font);
    QPalette palette = m_emptyLabel->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(SecondaryTextColor));
    m_emptyLabel->setPalette(palette);
    m_emptyLabel->adjustSize();
    // The label's size is settled first, so the extra top margin grows that settled geometry
    // upward.
    makeRoomForCapitalAccents(m_emptyLabel);
}

void Screen::setBackgroundColor(const QColor &color) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
    setAutoFillBackground(true);
}

void Screen::centreInParentWindow() {
    if (isParentWindow())
        Screen::setWindowProperty(parentWidget());
}

bool Screen::isParentWindow() const {
    return parentWidget() != nullptr && parentWidget()->isWindow();
}

void Screen::postToMainWindow(unsigned msg, qintptr wParam, qintptr lParam) {
    if (parentWidget() != nullptr)
        postWindowMessage(window(), msg, wParam, lParam);
}

void Screen::rejectInput(const UiText &message, QWidget *control) {
    showError(&message);
    if (control != nullptr)
        control->setFocus();
}

bool Screen::openNextScreen(std::initializer_list<quint32> served,
                            std::unique_ptr<NavigationContext> next, quint32 message,
                            const std::function<void(NavigationContext &)> &addChoice,
                            int activeKind, int activeKey1, int activeKey2) {
    // Without a navigation, or when openNext refuses, nothing is posted and the answer is false.
    if (g_navigation == nullptr ||
        !g_navigation->openNext(served, std::move(next), message, addChoice, activeKind, activeKey1,
                                activeKey2))
        return false;
    postToMainWindow(message);
    return true;
}

void Screen::markAsPicker(Screen *picker) {
    setAccessibleRole(picker, QAccessible::Dialog);
    picker->m_holdsFocus = true;
}

bool Screen::focusNextPrevChild(bool next) {
    if (!m_holdsFocus)
        return QWidget::focusNextPrevChild(next);
    QList<QWidget *> stops;
    // Walks the focus chain once, from the widget after this one until it comes back round. It
    // keeps only descendants that are visible, enabled and reachable with Tab.
    for (QWidget *widget = nextInFocusChain(); widget != this && widget != nullptr;
         widget = widget->nextInFocusChain())
        if (isAncestorOf(widget) && widget->isVisibleTo(this) && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            stops.append(widget);
    // Answering true with no stops keeps the focus from leaving the picker.
    if (stops.isEmpty())
        return true;
    const qsizetype count = stops.size();
    const qsizetype current = stops.indexOf(QApplication::focusWidget());
    const qsizetype step = next ? 1 : -1;
    // Wraps around: with 3 stops, Tab from index 2 goes to 0, and Shift+Tab from 0 goes to (0 - 1
    // + 3) % 3 = 2. When the focus is on none of them, Tab starts at the first and Shift+Tab at
    // the last.
    const qsizetype target =
        current < 0 ? (next ? 0 : count - 1) : (current + step + count) % count;
    stops[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void Screen::showPicker(Screen *picker) {
    if (picker == nullptr)
        return;
    // The picker places itself with its own override against the main window, is raised above the
    // screen, and gets the focus only after it is shown.
    picker->setWindowProperty(window());
    picker->raise();
    picker->show();
    picker->setFocusControl();
}

void Screen::hidePicker(Screen *picker) {
    if (picker == nullptr)
        return;
    picker->hide();
    setFocusControl();
}

bool Screen::isPickerShown() const {
    for (const QPointer<Screen> &picker : m_pickers)
        if (picker != nullptr && picker->isVisibleTo(window()))
            return true;
    return false;
}

bool Screen::windowMessage(const WindowMessageEvent &) {
    return false;
}

bool Screen::event(QEvent *event) {
    if (const WindowMessageEvent *message = asWindowMessage(event)) {
        // The result of windowMessage is not used: the event counts as handled either way, so
        // QWidget never sees it.
        windowMessage(*message);
        return true;
    }
    return QWidget::event(event);
}
