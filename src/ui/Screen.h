#pragma once

#include "core/UiText.h"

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
class TActivityRec;
class TWindowMessageEvent;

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
inline constexpr int PrazdnyLabelPointSize = 9;

// The screen type of no known screen.
inline constexpr int SCREEN_NONE = 1024;

// Height of the main window's title bar; full-height screens start below it. The main window
// sets it when it is created.
extern int TitleBarHeight;

class TBaseFrame;
template <typename T> T *CreateFrame(QWidget *AOwner);

// Base of every screen and overlay picker. The main window knows screens only through these
// operations: it creates one, places it, loads it, focuses it, asks whether a picker is open,
// refreshes and resizes it.
class TBaseFrame : public QWidget {
    Q_OBJECT

public:
    // AOwner is the main window, which also becomes the parent.
    explicit TBaseFrame(QWidget *AOwner);
    ~TBaseFrame() override;

    // The screen's own fonts, colours and geometry; runs once, right after construction
    // (CreateFrame below).
    virtual void SetFrameProperty();
    // After the list was filled or emptied: the list when it has items, else PrazdnyLabel.
    virtual void SetControlVisible();
    // Selects the row that the current navigation context names.
    virtual void SetActivityItem();
    // Validates the input; on the first error shows it, focuses the control, answers false.
    virtual bool CheckData();
    // Follows a resize of the main window; the base centres PrazdnyLabel horizontally.
    virtual void FrameResize();
    // Places the screen in AForm; the base centres it in AForm's client area.
    virtual void SetFormProperty(QWidget *AForm);
    // True while the screen shows an overlay picker.
    virtual bool IsVyberData() const;
    // Puts the keyboard focus on the screen's first control.
    virtual void SetFocusControl();
    // Reloads the data (the Refresh action).
    virtual void Refresh();
    // Loads the data and fills the controls; false when a step failed.
    virtual bool SetData();
    // Moves the controls' contents back into the data records.
    virtual bool GetData();

    // What the main window asks of particular screens; every other screen keeps the neutral
    // answer.
    // The title bar's screen type when no navigation context names one.
    virtual int GetFrameScreenType() const;
    // A key pressed while no control has the focus.
    virtual void ExecuteKeyDown(QKeyEvent *AEvent);
    // The scroll box that the main window scrolls with the mouse wheel; null for none.
    virtual QAbstractScrollArea *WheelScrollBox() const;
    // The lesson record's entry page and absence page (their actions in the title bar).
    virtual bool IsTridniKnihaZaznamZapis() const;
    virtual bool IsTridniKnihaZaznamAbsence() const;
    // True where the Insert key adds a grade column.
    virtual bool IsAddColumnKeyScreen() const;
    // The login screen's notice that the user was logged out automatically.
    virtual void ShowErrorMessage();
    // The main window goes back from this screen: Storno, Escape, the cancel or back action, or
    // the way back after a save. Not when a failure sends the user to the login screen.
    virtual void GoingBack();

    QLabel *PrazdnyLabel() const { return FPrazdnyLabel; }
    // True for full-height screens, which the main window keeps filling its free client area.
    bool FillsForm() const { return FFillsForm; }
    // The client area of AForm below the title bar.
    static QRect FreeClientRect(const QWidget *AForm);

protected:
    // Full-height placement: the free client area of AForm below the title bar; the main
    // window keeps it filled. ACentrePrazdny centres PrazdnyLabel as well.
    void PlaceFullHeight(QWidget *AForm, bool ACentrePrazdny = true);
    // The look of a list screen: background #FBFBFB of its own, PrazdnyLabel grey at 9 pt.
    void SetListScreenAppearance();
    // The screen's own background colour.
    void SetBackgroundColor(const QColor &AColor);
    // Centres the screen again in its parent when the parent is the main window.
    void CentreInParentForm();
    // True when the parent is a top-level window (the main window).
    bool IsParentForm() const;
    // Posts AMsg to the main window (the parent window); nothing without a parent.
    void PostToMainForm(unsigned AMsg, qintptr AWParam = 0, qintptr ALParam = 0);
    // Shows an error box for a validation failure and focuses AControl.
    void RejectInput(const TResString &AMessage, QWidget *AControl);

    // Opens the next screen the common way, only while the current context's message is one
    // of AServed: the current context forgets its row to reselect; ANext gets a copy of the
    // current context, then AAddChoice adds the chosen row's data, and its message becomes
    // AMessage; the current context records the chosen row (ATypAktivni, APKAktivni1,
    // APKAktivni2) for the way back; ANext is pushed and AMessage posted to the main window.
    // False, with nothing pushed, when the context does not allow it.
    bool OpenNextScreen(std::initializer_list<quint32> AServed, std::unique_ptr<TActivityRec> ANext,
                        quint32 AMessage, const std::function<void(TActivityRec &)> &AAddChoice,
                        int ATypAktivni, int APKAktivni1, int APKAktivni2);

    // Overlay pickers: another screen laid over this one in the main window. The picker is
    // created on first use with CreatePicker, belongs to this screen (it goes when the screen
    // goes) and reports with WM_VYBER_SELECT or WM_VYBER_CANCEL posted to the main window, which
    // hands them to this screen while its IsVyberData answers true.
    template <typename T> T *CreatePicker() {
        T *picker = CreateFrame<T>(window());
        picker->hide();
        FPickers.append(picker);
        return picker;
    }
    // Places APicker over this screen with its own SetFormProperty, shows it and gives it the
    // focus.
    void ShowPicker(TBaseFrame *APicker);
    // Hides APicker and takes the focus back.
    void HidePicker(TBaseFrame *APicker);
    // True while one of this screen's pickers is shown.
    bool IsPickerShown() const;

    // A window message posted to this screen (pickers' results, actions); false when not
    // handled.
    virtual bool WindowMessage(const TWindowMessageEvent &AMessage);
    bool event(QEvent *AEvent) override;

private:
    QLabel *FPrazdnyLabel;
    bool FFillsForm = false;
    QList<QPointer<TBaseFrame>> FPickers;
};

// Creates a screen of class T owned by AOwner and lets it set itself up (SetFrameProperty).
template <typename T> T *CreateFrame(QWidget *AOwner) {
    auto *frame = new T(AOwner);
    frame->SetFrameProperty();
    return frame;
}
