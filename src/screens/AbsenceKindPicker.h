#pragma once

#include "screens/AbsenceKindBox.h"
#include "ui/Screen.h"

#include <memory>

class TOwnerDrawnList;
class TTridniKnihaAbsenceZaznamLoadRec;

// The absence type picker: a small panel titled "Vyberte druh absence" with the school's kinds
// of absence, laid centred over the main window while the absence sheet waits for a choice. It
// reports to the main window with WM_VYBER_SELECT (0, 1 from the keyboard or 0 from the mouse)
// or WM_VYBER_CANCEL (0, 0); the receiver reads the kind with GetPKDruhAbsence.
class TVyberDruhAbsenceFrame : public TBaseFrame {
    Q_OBJECT

public:
    explicit TVyberDruhAbsenceFrame(QWidget *AOwner);
    ~TVyberDruhAbsenceFrame() override;

    void SetFrameProperty() override;
    void SetControlVisible() override;
    // Centred in AForm's client area, as high as its kinds (at most the client area less the
    // title bar).
    void SetFormProperty(QWidget *AForm) override;
    void SetFocusControl() override;

    // A copy of ARecAZL's kinds, the first selected.
    bool SetData(const TTridniKnihaAbsenceZaznamLoadRec *ARecAZL);
    // Selects the first kind with this key; nothing when there is none (false).
    bool SetPKDruhAbsence(int APKDruhAbsence);
    // The selected kind's key; 0 when nothing is selected.
    int GetPKDruhAbsence() const;

    QWidget *InfoPanel() const { return FInfoPanel; }
    TOwnerDrawnList *SeznamListBox() const { return FSeznamListBox; }
    int TitleTop() const { return FTitleTop; }

private:
    using TBaseFrame::SetData;
    void InfoPaintBoxPaint(QPainter &APainter, const QRect &ARect);
    void SeznamListBoxKeyUp(int AKey);
    void SeznamListBoxMouseUp(int AIndex);
    // Reports the choice of item AIndex; an index outside the list cancels.
    void ReportChoice(int AIndex, bool AFromKeyboard);

    QWidget *FInfoPanel;
    QWidget *FInfoPaintBox;
    TOwnerDrawnList *FSeznamListBox;
    std::unique_ptr<TTridniKnihaAbsenceZaznamLoadRec> FRecAZL;
    TDruhAbsencePainter FPainter;
    int FTitleTop = 0;
};
