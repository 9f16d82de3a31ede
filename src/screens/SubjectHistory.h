#pragma once

#include "ui/Screen.h"

#include <memory>

class QPainter;
class TOwnerDrawnList;
class TTridniKnihaHistoriePredmetDataRec;

// The class book records of one subject for the class or classification group of a lesson,
// in the server's order (the latest first): subject, order, kind of teaching, class or group,
// date, teacher and topic. Read-only.
class TTridniKnihaHistoriePredmetFrame : public TBaseFrame {
    Q_OBJECT

public:
    explicit TTridniKnihaHistoriePredmetFrame(QWidget *AOwner);
    ~TTridniKnihaHistoriePredmetFrame() override;

    void SetFrameProperty() override;
    void SetControlVisible() override;
    void FrameResize() override;
    void SetFormProperty(QWidget *AForm) override;
    void SetFocusControl() override;
    bool SetData() override;

    TOwnerDrawnList *SeznamListBox() const { return FSeznamListBox; }
    const TTridniKnihaHistoriePredmetDataRec &RecHPD() const { return *FRecHPD; }
    int TitleHeight() const { return FTitleHeight; }
    int SubTitleHeight() const { return FSubTitleHeight; }
    // The texts of row AIndex as drawn: subject, "(n.)", kind of teaching, class or group,
    // "klas. skupina" or "celá třída", date, teacher, topic.
    QStringList RowTexts(int AIndex) const;

protected:
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    bool LoadFrameData();
    void FillList();
    void SeznamListBoxDrawItem(QPainter &APainter, const QRect &ARect, int AIndex, bool ASelected);

    TOwnerDrawnList *FSeznamListBox;
    std::unique_ptr<TTridniKnihaHistoriePredmetDataRec> FRecHPD;
    int FTitleHeight = 0;
    int FSubTitleHeight = 0;
};
