#pragma once

#include "ui/Screen.h"

#include <memory>

class QPainter;
class TOwnerDrawnList;
class TSeznamSloupceRec;
class TSeznamSloupecRec;

// The grade columns of one subject in a class ($046B) or a classification group ($046C). A
// column opens its grade sheet; Insert and the title bar's button add a column.
class TSeznamSloupceFrame : public TBaseFrame {
    Q_OBJECT

public:
    explicit TSeznamSloupceFrame(QWidget *AOwner);
    ~TSeznamSloupceFrame() override;

    void SetFrameProperty() override;
    void SetControlVisible() override;
    void SetActivityItem() override;
    void SetFormProperty(QWidget *AForm) override;
    void SetFocusControl() override;
    bool SetData() override;
    bool IsAddColumnKeyScreen() const override;

    TOwnerDrawnList *SeznamListBox() const { return FSeznamListBox; }
    const TSeznamSloupceRec &RecSS() const { return *FRecSS; }
    int TitleHeight() const { return FTitleHeight; }
    int SubTitleHeight() const { return FSubTitleHeight; }

protected:
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    bool LoadColumns();
    void SeznamListBoxDrawItem(QPainter &APainter, const QRect &ARect, int AIndex, bool ASelected);
    void OpenColumn(const TSeznamSloupecRec *ARecS);

    TOwnerDrawnList *FSeznamListBox;
    std::unique_ptr<TSeznamSloupceRec> FRecSS;
    int FTitleHeight = 0;
    int FSubTitleHeight = 0;
    int FPoradiTop = 0;
};
