#pragma once

#include "core/OwningList.h"
#include "screens/EditorDraft.h"
#include "screens/EntryRows.h"
#include "ui/Screen.h"

#include <QSvgRenderer>

#include <memory>

class QPushButton;
class TOwnerDrawnList;
class TPageControl;
class TTridniKnihaAbsenceActivityRec;
class TTridniKnihaAbsenceZaciRec;
class TTridniKnihaAbsenceZaznamLoadRec;
class TTridniKnihaAbsenceZaznamSaveRec;
class TTridniKnihaPrehledDataRec;
class TTridniKnihaZakAbsenceRec;
class TVyberDruhAbsenceFrame;

// The absence of several pupils of one lesson at once: the teacher ticks pupils, presses OK and
// picks one kind of absence in the absence type picker; every ticked pupil gets that kind, and
// what differs from the loaded state goes to the server in one save. A second page shows the
// lesson's record as the lesson record view does.
class TTridniKnihaAbsenceFrame : public TBaseFrame {
    Q_OBJECT

public:
    explicit TTridniKnihaAbsenceFrame(QWidget *AOwner);
    ~TTridniKnihaAbsenceFrame() override;

    void SetFrameProperty() override;
    void SetControlVisible() override;
    void SetActivityItem() override;
    void FrameResize() override;
    void SetFormProperty(QWidget *AForm) override;
    bool IsVyberData() const override;
    void SetFocusControl() override;
    bool SetData() override;
    void GoingBack() override;

    TPageControl *PageControl() const { return FPageControl; }
    TOwnerDrawnList *ZapisListBox() const { return FZapisListBox; }
    TOwnerDrawnList *AbsenceListBox() const { return FAbsenceListBox; }
    QPushButton *OKButton() const { return FOKButton; }
    QPushButton *StornoButton() const { return FStornoButton; }
    // The picker; null until the first OK.
    TVyberDruhAbsenceFrame *VyberDruhAbsenceFrame() const { return FVyberDruhAbsenceFrame; }
    const TTridniKnihaAbsenceZaciRec &RecAZ() const { return *FRecAZ; }
    // The size of the tick boxes.
    QSize CheckedImageSize() const;
    TDraftNoticeLabel *DraftNotice() const { return FDraft.Notice(); }

protected:
    bool WindowMessage(const TWindowMessageEvent &AMessage) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    TTridniKnihaAbsenceActivityRec *CurrentAbsence() const;
    bool LoadFrameData();
    void FillLists();
    void AbsenceListBoxDrawItem(QPainter &APainter, const QRect &ARect, int AIndex, bool ASelected);
    void AbsenceListBoxKeyUp(int AKey);
    void AbsenceListBoxMouseUp(int AIndex, Qt::MouseButton AButton);
    void ToggleVyber(int AIndex);
    void ExecuteOK();
    void CloseVyber();
    // Saves the ticked pupils with the kind APKDruh; nothing is sent when nothing changes.
    bool SaveAbsence(int APKDruh);
    // The ticked pupils and the kind chosen for them, as a draft keeps them.
    QJsonObject DraftValues(int APKDruh) const;
    void ApplyDraft(const QJsonObject &AValues);
    void OKButtonClick();
    void StornoButtonClick();

    TPageControl *FPageControl;
    QWidget *FZapisTabSheet;
    QWidget *FAbsenceTabSheet;
    TOwnerDrawnList *FZapisListBox;
    TOwnerDrawnList *FAbsenceListBox;
    QPushButton *FOKButton;
    QPushButton *FStornoButton;
    QSvgRenderer FCheckedImage;
    QSvgRenderer FClearImage;
    QSvgRenderer FCheckedSelectedImage;
    QSvgRenderer FClearSelectedImage;
    std::unique_ptr<TTridniKnihaPrehledDataRec> FRecPD;
    std::unique_ptr<TTridniKnihaAbsenceZaciRec> FRecAZ;
    std::unique_ptr<TTridniKnihaAbsenceZaznamLoadRec> FRecAZL;
    std::unique_ptr<TTridniKnihaAbsenceZaznamSaveRec> FRecAZS;
    TExList<TTridniKnihaZaznamZapisRec> FZapisList;
    TVyberDruhAbsenceFrame *FVyberDruhAbsenceFrame = nullptr;
    int FPKTrida = 0;
    QString FTridaZkratka;
    TZapisRowPainter FZapisRowPainter;
    TZakAbsenceRowPainter FAbsenceRowPainter;
    TEditorDraft FDraft;
    // The kind the picker offers first: none, or the one of a restored draft.
    int FDraftPKDruh = 0;
};
