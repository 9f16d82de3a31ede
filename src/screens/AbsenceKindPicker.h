#pragma once

#include "screens/AbsenceKindBox.h"
#include "ui/Screen.h"

#include <memory>

class OwnerDrawnList;
class AbsenceLoad;

// The absence type picker: a small panel titled "Vyberte druh absence" with the school's kinds
// of absence, laid centred over the main window while the absence sheet waits for a choice. It
// reports to the main window with WM_PICK_SELECT (0, 1 from the keyboard or 0 from the mouse)
// or WM_PICK_CANCEL (0, 0); the receiver reads the kind with absenceKindKey.
class AbsenceKindPicker : public Screen {
    Q_OBJECT

public:
    explicit AbsenceKindPicker(QWidget *owner);
    ~AbsenceKindPicker() override;

    void setScreenProperty() override;
    void setControlVisible() override;
    // Centred in window's client area, as high as its kinds (at most the client area less the
    // title bar).
    void setWindowProperty(QWidget *window) override;
    void setFocusControl() override;

    // A copy of absenceLoad's kinds, the first selected.
    bool load(const AbsenceLoad *absenceLoad);
    // Selects the first kind with this key; nothing when there is none (false).
    bool setAbsenceKindKey(int absenceKindKey);
    // The selected kind's key; 0 when nothing is selected.
    int absenceKindKey() const;

    QWidget *infoPanel() const { return m_infoPanel; }
    OwnerDrawnList *listBox() const { return m_listBox; }
    int titleTop() const { return m_titleTop; }

private:
    using Screen::load;
    void infoPaintBoxPaint(QPainter &painter, const QRect &rect);
    void listBoxKeyUp(int key);
    void listBoxMouseUp(int index);
    // Reports the choice of item index; an index outside the list cancels.
    void reportChoice(int index, bool fromKeyboard);

    QWidget *m_infoPanel;
    QWidget *m_infoPaintBox;
    OwnerDrawnList *m_listBox;
    std::unique_ptr<AbsenceLoad> m_absenceLoad;
    AbsenceKindPainter m_painter;
    int m_titleTop = 0;
};
