#pragma once

#include "screens/PupilGradePainter.h"
#include "ui/Screen.h"

#include <memory>

class QPainter;
class TInfoSloupecRec;
class TKlasifikaceUpravaRec;
class TOwnerDrawnList;
class TPrubeznaActivityRec;
class TPrubeznaZaznamRec;
class TSeznamPrubeznaRec;
class TSeznamPrubeznaZakRec;
class TSeznamZaciRec;
class TPrubeznaZnamkaZruseniFrame;
class TVyberPrubeznaZnamkyFrame;

// The grade sheet of one column ($046D for a class, $046E for a group): every pupil with the
// grade in that column. In an ordinary column the grade picker gives a grade that is saved at
// once; a column of individually set grades opens the grade editor instead. Delete or a right
// click on a pupil with a grade opens the cancel overlay.
class TPrubeznaFrame : public TBaseFrame {
    Q_OBJECT

public:
    explicit TPrubeznaFrame(QWidget *AOwner);
    ~TPrubeznaFrame() override;

    void SetFrameProperty() override;
    void SetControlVisible() override;
    void SetActivityItem() override;
    void FrameResize() override;
    void SetFormProperty(QWidget *AForm) override;
    void SetFocusControl() override;
    bool IsVyberData() const override;
    bool SetData() override;

    TOwnerDrawnList *SeznamListBox() const { return FSeznamListBox; }
    const TInfoSloupecRec &RecIS() const { return *FRecIS; }
    // The picker once it was opened; null before.
    TVyberPrubeznaZnamkyFrame *VyberZnamkyFrame() const { return FVyberZnamkyFrame; }
    // The cancel overlay once it was opened; null before.
    TPrubeznaZnamkaZruseniFrame *ZnamkaZruseniFrame() const { return FZnamkaZruseniFrame; }
    // The texts of row AIndex as painted: catalogue number, name, date, note, grade.
    QStringList RowTexts(int AIndex) const;

protected:
    bool WindowMessage(const TWindowMessageEvent &AMessage) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    TPrubeznaActivityRec *CurrentColumn() const;
    bool LoadSheet();
    TSeznamPrubeznaZakRec *SelectedZak() const;
    void SeznamListBoxDrawItem(QPainter &APainter, const QRect &ARect, int AIndex, bool ASelected);
    void SeznamListBoxKeyUp(int AKey);
    void SeznamListBoxMouseUp(int AIndex, Qt::MouseButton AButton);
    void OpenZnamka(TSeznamPrubeznaZakRec *ARecSPZ);
    void OpenZruseni(const TSeznamPrubeznaZakRec *ARecSPZ);
    void HideOverlays();
    void SavePickedZnamka();
    void LoadZnamka(TSeznamPrubeznaZakRec *ARecSPZ);
    // The class key of the requests: the class's, or the group's negated.
    int GradingPKTrida() const;

    TOwnerDrawnList *FSeznamListBox;
    std::unique_ptr<TInfoSloupecRec> FRecIS;
    std::unique_ptr<TSeznamZaciRec> FRecSZ;
    std::unique_ptr<TSeznamPrubeznaRec> FRecSP;
    std::unique_ptr<TKlasifikaceUpravaRec> FRecKU;
    std::unique_ptr<TPrubeznaZaznamRec> FRecPZ;
    TVyberPrubeznaZnamkyFrame *FVyberZnamkyFrame = nullptr;
    TPrubeznaZnamkaZruseniFrame *FZnamkaZruseniFrame = nullptr;
    TPrubeznaZakPainter FZakPainter;
};
