#pragma once

#include "core/OwningList.h"
#include "ui/KeyUpGuard.h"
#include "ui/Screen.h"

class QPainter;
class OwnerDrawnList;
class GradeCode;

// The grade picker: a small overlay over the grade sheet listing the school's grades under the
// heading "Známka". It only reports: WM_PICK_SELECT (1, and 1 when chosen by keyboard, 0 by
// mouse) or WM_VYBER_CANCEL to the main window; the sheet hides it and saves. Escape needs no
// handling here: the main window closes any open picker on it.
class GradePicker : public Screen {
    Q_OBJECT

public:
    explicit GradePicker(QWidget *owner);
    ~GradePicker() override;

    void setScreenProperty() override;
    void setControlVisible() override;
    void setWindowProperty(QWidget *window) override;
    void setFocusControl() override;
    bool load() override;

    // Selects the row of gradeKey; the first row when the grade is 0 or not listed.
    bool setGradeKey(int gradeKey);
    // The selected row's grade; 0 without a selection.
    int gradeKey() const;

    OwnerDrawnList *listBox() const { return m_listBox; }
    QWidget *infoPanel() const { return m_infoPanel; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Without grades the picker itself has the focus: Enter or Space then cancels.
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void infoPaintBoxPaint(QPainter &painter, const QRect &box);
    void listBoxDrawItem(QPainter &painter, const QRect &rect, int index, bool selected);
    // Reports row index, or cancels for no row.
    void reportItem(int index, bool byKeyboard);

    QWidget *m_infoPanel;
    QWidget *m_infoPaintBox;
    OwnerDrawnList *m_listBox;
    const OwningList<GradeCode> *m_gradesList = nullptr;
    int m_gradeHeight = 0;
    int m_titleHeight = 0;
    KeyUpGuard m_keyUpGuard;
};
