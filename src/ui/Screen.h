#pragma once

#include "core/UiText.h"
#include "ui/TitleBar.h"

#include <QList>
#include <QPointer>
#include <QRgb>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>

class QAbstractScrollArea;
class QKeyEvent;
class QLabel;
class NavigationContext;
class WindowMessageEvent;

// Colours shared by the screens.
inline constexpr QRgb ScreenBackgroundColor = 0xFBFBFB;
inline constexpr QRgb SelectedRowLeftColor = 0xFFE5DF;
inline constexpr QRgb SelectedRowRightColor = 0xFF974B;
inline constexpr QRgb SeparatorColor = 0x808080;
inline constexpr QRgb SecondaryTextColor = 0x808080;
inline constexpr QRgb MainTextColor = 0x000000;

// Sample texts and point sizes from which the list screens measure their rows.
inline constexpr int RowTitlePointSize = 10;
inline constexpr int RowSubTitlePointSize = 9;
inline constexpr int EmptyLabelPointSize = 9;

// The screen type of no known screen.
inline constexpr int SCREEN_NONE = 1024;

// Height of the main window's title bar; full-height screens start below it. The main window
// sets it when it is created.
extern int TitleBarHeight;

class Screen;
template <typename T> T *createScreen(QWidget *owner);

// Base of every screen and overlay picker. The main window knows screens only through these
// operations: it creates one, places it, loads it, focuses it, asks whether a picker is open,
// refreshes and resizes it.
class Screen : public QWidget {
    Q_OBJECT

public:
    // owner is the main window, which also becomes the parent.
    explicit Screen(QWidget *owner);
    ~Screen() override;

    // The screen's own fonts, colours and geometry; runs once, right after construction
    // (createScreen below).
    virtual void setScreenProperty();
    // After the list was filled or emptied: the list when it has items, else emptyLabel.
    virtual void setControlVisible();
    // Selects the row that the current navigation context names.
    virtual void setContextItem();
    // Validates the input; on the first error shows it, focuses the control, answers false.
    virtual bool checkData();
    // Follows a resize of the main window; the base centres emptyLabel horizontally.
    virtual void screenResize();
    // Places the screen in window; the base centres it in window's client area.
    virtual void setWindowProperty(QWidget *window);
    // True while the screen shows an overlay picker.
    virtual bool isPickData() const;
    // Puts the keyboard focus on the screen's first control.
    virtual void setFocusControl();
    // Reloads the data (the Refresh action).
    virtual void refresh();
    // Loads the data and fills the controls; false when a step failed.
    virtual bool load();
    // Moves the controls' contents back into the data records.
    virtual bool save();

    // What the screen declares to the main window; the neutral answers fit a screen that does
    // not need them.
    // The screen's own type, for a screen shown without a navigation context.
    virtual int screenType() const;
    // What the title bar shows while this screen is active: title, subtitle and the actions
    // offered (for the page shown, where the screen has pages). context is the current
    // navigation context, null before the first one. The base hides the bar.
    virtual TitleBarContent titleBar(const NavigationContext *context) const;
    // Runs before the screen is placed and shown, with the message that opened it: the data
    // the screen and its title need before anything is drawn.
    virtual void loadBeforeShow(unsigned message);
    // Runs once the screen is shown, loaded and focused, with the message that opened it.
    virtual void shown(unsigned message);
    // A key pressed while no control has the focus.
    virtual void executeKeyDown(QKeyEvent *event);
    // The scroll box that the main window scrolls with the mouse wheel; null for none.
    virtual QAbstractScrollArea *wheelScrollBox() const;
    // The main window goes back from this screen: Storno, Escape, the cancel or back action, or
    // the way back after a save. Not when a failure sends the user to the login screen.
    virtual void goingBack();
    // Before goingBack: false keeps the screen (an editor whose teacher chose to go on).
    virtual bool confirmLeave();
    // The screen goes without going back (the window closes, the teacher logs out, a failure
    // brings the login): what was typed and not saved is kept where the screen can find it.
    virtual void keepUnsavedWork();

    QLabel *emptyLabel() const { return m_emptyLabel; }
    // True for full-height screens, which the main window keeps filling its free client area.
    bool fillsWindow() const { return m_fillsWindow; }
    // The client area of window below the title bar.
    static QRect freeClientRect(const QWidget *window);

protected:
    // Full-height placement: the free client area of window below the title bar; the main
    // window keeps it filled. centreEmpty centres emptyLabel as well.
    void placeFullHeight(QWidget *window, bool centreEmpty = true);
    // The look of a list screen: background #FBFBFB of its own, emptyLabel grey at 9 pt.
    void setListScreenAppearance();
    // The screen's own background colour.
    void setBackgroundColor(const QColor &color);
    // Centres the screen again in its parent when the parent is the main window.
    void centreInParentWindow();
    // True when the parent is a top-level window (the main window).
    bool isParentWindow() const;
    // Posts msg to the main window (the parent window); nothing without a parent.
    void postToMainWindow(unsigned msg, qintptr wParam = 0, qintptr lParam = 0);
    // Shows an error box for a validation failure and focuses control.
    void rejectInput(const UiText &message, QWidget *control);

    // Opens the next screen the common way, only while the current context's message is one
    // of served: the current context forgets its row to reselect; next gets a copy of the
    // current context, then addChoice adds the chosen row's data, and its message becomes
    // message; the current context records the chosen row (activeKind, activeKey1,
    // activeKey2) for the way back; next is pushed and message posted to the main window.
    // False, with nothing pushed, when the context does not allow it.
    bool openNextScreen(std::initializer_list<quint32> served,
                        std::unique_ptr<NavigationContext> next, quint32 message,
                        const std::function<void(NavigationContext &)> &addChoice, int activeKind,
                        int activeKey1, int activeKey2);

    // Overlay pickers: another screen laid over this one in the main window. The picker is
    // created on first use with createPicker, belongs to this screen (it goes when the screen
    // goes) and reports with WM_VYBER_SELECT or WM_VYBER_CANCEL posted to the main window, which
    // hands them to this screen while its isPickData answers true.
    template <typename T> T *createPicker() {
        T *picker = createScreen<T>(window());
        picker->hide();
        markAsPicker(picker);
        m_pickers.append(picker);
        return picker;
    }
    // Places picker over this screen with its own setWindowProperty, shows it and gives it the
    // focus.
    void showPicker(Screen *picker);
    // Hides picker and takes the focus back.
    void hidePicker(Screen *picker);
    // True while one of this screen's pickers is shown.
    bool isPickerShown() const;

    // A window message posted to this screen (pickers' results, actions); false when not
    // handled.
    virtual bool windowMessage(const WindowMessageEvent &message);
    bool event(QEvent *event) override;
    // Tab and Shift+Tab stay within a picker while it is shown.
    bool focusNextPrevChild(bool next) override;

private:
    // A picker is a dialog to a screen reader and keeps the focus within itself.
    static void markAsPicker(Screen *picker);

    bool m_holdsFocus = false;
    QLabel *m_emptyLabel;
    bool m_fillsWindow = false;
    QList<QPointer<Screen>> m_pickers;
};

// Creates a screen of class T owned by owner and lets it set itself up (setScreenProperty).
template <typename T> T *createScreen(QWidget *owner) {
    auto *screen = new T(owner);
    screen->setScreenProperty();
    return screen;
}
