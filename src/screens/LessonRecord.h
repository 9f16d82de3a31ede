#pragma once

#include "core/OwningList.h"
#include "screens/EntryRows.h"
#include "ui/Screen.h"

#include <QTabWidget>

#include <memory>

class QPainter;
class TOwnerDrawnList;
class TTridniKnihaAbsenceZaciRec;
class TTridniKnihaPrehledDataRec;
class TTridniKnihaZakAbsenceRec;
class TTridniKnihaZaznamActivityRec;

// The two tabs, each as wide as half the page control.
class TPageControl : public QTabWidget {
    Q_OBJECT

public:
    explicit TPageControl(QWidget *AParent);
    void SetTabWidth(int AWidth);
    // A page named AName under the tab AText, with AList filling it.
    QWidget *AddListPage(TOwnerDrawnList *AList, const TResString &AText, const QString &AName);
    // The tabs' small grey texts.
    void SetTabFont();
};

// One lesson of the class book on two pages: "Zápis", the record's fields one per row, and
// "Absence", the lesson's pupils with their absence. From here the teacher opens the entry
// editor for a field, the subject's history, one pupil's absence or the absence sheet.
class TTridniKnihaZaznamFrame : public TBaseFrame {
    Q_OBJECT

public:
    explicit TTridniKnihaZaznamFrame(QWidget *AOwner);
    ~TTridniKnihaZaznamFrame() override;

    void SetFrameProperty() override;
    void SetControlVisible() override;
    void SetActivityItem() override;
    void FrameResize() override;
    void SetFormProperty(QWidget *AForm) override;
    void SetFocusControl() override;
    void Refresh() override;
    bool SetData() override;
    bool IsTridniKnihaZaznamZapis() const override;
    bool IsTridniKnihaZaznamAbsence() const override;

    TPageControl *PageControl() const { return FPageControl; }
    TOwnerDrawnList *ZapisListBox() const { return FZapisListBox; }
    TOwnerDrawnList *AbsenceListBox() const { return FAbsenceListBox; }
    const TExList<TTridniKnihaZaznamZapisRec> &ZapisList() const { return FZapisList; }
    const TZapisRowPainter &ZapisRowPainter() const { return FZapisRowPainter; }
    int AbsenceTitleHeight() const { return FAbsenceRowPainter.AbsenceTitleHeight(); }
    int AbsenceSubTitleHeight() const { return FAbsenceRowPainter.AbsenceSubTitleHeight(); }

protected:
    bool WindowMessage(const TWindowMessageEvent &AMessage) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    bool LoadFrameData();
    void FillLists();
    TTridniKnihaZaznamActivityRec *CurrentLesson() const;
    const TTridniKnihaZaznamZapisRec *SelectedZapis() const;
    const TTridniKnihaZakAbsenceRec *SelectedZak() const;
    void PageControlChange();
    void AbsenceListBoxDrawItem(QPainter &APainter, const QRect &ARect, int AIndex, bool ASelected);
    void AbsenceListBoxKeyUp(int AKey);
    void AbsenceListBoxMouseUp(int AIndex, Qt::MouseButton AButton);
    void OpenZakAbsence(const TTridniKnihaZakAbsenceRec *ARecZA);
    // Edit and History: opens AMessages[0..2] for the contexts $0473, $0474, $0476.
    void OpenFromZapis(const unsigned (&AMessages)[3]);
    void ExecuteMultiChoise();

    TPageControl *FPageControl;
    QWidget *FZapisTabSheet;
    QWidget *FAbsenceTabSheet;
    TOwnerDrawnList *FZapisListBox;
    TOwnerDrawnList *FAbsenceListBox;
    std::unique_ptr<TTridniKnihaPrehledDataRec> FRecTKPD;
    std::unique_ptr<TTridniKnihaAbsenceZaciRec> FRecTKAZ;
    TExList<TTridniKnihaZaznamZapisRec> FZapisList;
    int FPKTrida = 0;
    QString FTridaZkratka;
    TZapisRowPainter FZapisRowPainter;
    TZakAbsenceRowPainter FAbsenceRowPainter;
};
