#pragma once

#include "core/OwningList.h"
#include "ui/KeyUpGuard.h"
#include "ui/Screen.h"

class QPainter;
class TOwnerDrawnList;
class TPrubeznaZnamkaRec;

// The grade picker: a small overlay over the grade sheet listing the school's grades under the
// heading "Známka". It only reports: WM_VYBER_SELECT (1, and 1 when chosen by keyboard, 0 by
// mouse) or WM_VYBER_CANCEL to the main window; the sheet hides it and saves. Escape needs no
// handling here: the main window closes any open picker on it.
class TVyberPrubeznaZnamkyFrame : public TBaseFrame {
    Q_OBJECT

public:
    explicit TVyberPrubeznaZnamkyFrame(QWidget *AOwner);
    ~TVyberPrubeznaZnamkyFrame() override;

    void SetFrameProperty() override;
    void SetControlVisible() override;
    void SetFormProperty(QWidget *AForm) override;
    void SetFocusControl() override;
    bool SetData() override;

    // Selects the row of APKZnamka; the first row when the grade is 0 or not listed.
    bool SetPKZnamka(int APKZnamka);
    // The selected row's grade; 0 without a selection.
    int GetPKZnamka() const;

    TOwnerDrawnList *SeznamListBox() const { return FSeznamListBox; }
    QWidget *InfoPanel() const { return FInfoPanel; }

protected:
    void resizeEvent(QResizeEvent *AEvent) override;
    // Without grades the picker itself has the focus: Enter or Space then cancels.
    void keyPressEvent(QKeyEvent *AEvent) override;
    void keyReleaseEvent(QKeyEvent *AEvent) override;
    void focusOutEvent(QFocusEvent *AEvent) override;

private:
    void InfoPaintBoxPaint(QPainter &APainter, const QRect &ABox);
    void SeznamListBoxDrawItem(QPainter &APainter, const QRect &ARect, int AIndex, bool ASelected);
    // Reports row AIndex, or cancels for no row.
    void ReportItem(int AIndex, bool AByKeyboard);

    QWidget *FInfoPanel;
    QWidget *FInfoPaintBox;
    TOwnerDrawnList *FSeznamListBox;
    const TExList<TPrubeznaZnamkaRec> *FZnamkyList = nullptr;
    int FZnamkaHeight = 0;
    int FTitleHeight = 0;
    TKeyUpGuard FKeyUpGuard;
};
