#pragma once

#include "screens/EditorDraft.h"
#include "screens/EditorScreen.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class TOfferEdit;
class TOwnerDrawnList;
class TSpinEdit;
class TTridniKnihaZapisLoadRec;
class TTridniKnihaZapisSaveRec;

// The teacher's entry of one lesson: topic (with the topics already taught in the subject as
// suggestions), order of the lesson in the subject, note and additional information. OK saves
// and goes back to the lesson; Storno goes back without saving. Enter in a one-line box is OK,
// Escape is Storno (or closes the open suggestions first, see TOfferEdit).
class TTridniKnihaZapisFrame : public TEditorFrame {
    Q_OBJECT

public:
    explicit TTridniKnihaZapisFrame(QWidget *AOwner);
    ~TTridniKnihaZapisFrame() override;

    void SetFrameProperty() override;
    void SetFormProperty(QWidget *AForm) override;
    void FrameResize() override;
    void SetFocusControl() override;
    bool SetData() override;
    bool GetData() override;
    void GoingBack() override;

    QLabel *TemaLabel() const { return FTemaLabel; }
    QLineEdit *TemaEdit() const { return FTemaEdit; }
    QLabel *PoradiLabel() const { return FPoradiLabel; }
    TSpinEdit *PoradiEdit() const { return FPoradiEdit; }
    QLabel *PoznamkaLabel() const { return FPoznamkaLabel; }
    QLineEdit *PoznamkaEdit() const { return FPoznamkaEdit; }
    QLabel *ZapisnikLabel() const { return FZapisnikLabel; }
    QPlainTextEdit *ZapisnikMemo() const { return FZapisnikMemo; }
    QPushButton *OKButton() const { return FOKButton; }
    QPushButton *StornoButton() const { return FStornoButton; }
    TOwnerDrawnList *TemaListBox() const { return FTemaListBox; }
    TOfferEdit *TemaOfferEdit() const { return FTemaOfferEdit.get(); }
    QScrollArea *ScrollBox() const { return FScrollBox; }
    int TemaHeight() const { return FTemaHeight; }
    int DatumHeight() const { return FDatumHeight; }
    TDraftNoticeLabel *DraftNotice() const { return FDraft.Notice(); }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    void LayoutControls();
    bool LoadFrameData();
    void FillControls();
    bool FillSaveRec();
    // What the teacher has in the four boxes, as a draft keeps it.
    QJsonObject DraftValues() const;
    void ApplyDraft(const QJsonObject &AValues);
    void FrameClick();
    void FocusChanged(QWidget *ANow);
    void TemaListBoxDrawItem(QPainter &APainter, const QRect &ARect, int AIndex, bool ASelected);

    QScrollArea *FScrollBox;
    QWidget *FContent;
    QLabel *FTemaLabel;
    QLineEdit *FTemaEdit;
    QLabel *FPoradiLabel;
    TSpinEdit *FPoradiEdit;
    QLabel *FPoznamkaLabel;
    QLineEdit *FPoznamkaEdit;
    QLabel *FZapisnikLabel;
    QPlainTextEdit *FZapisnikMemo;
    QPushButton *FOKButton;
    QPushButton *FStornoButton;
    TOwnerDrawnList *FTemaListBox;
    std::unique_ptr<TTridniKnihaZapisLoadRec> FRecZL;
    std::unique_ptr<TTridniKnihaZapisSaveRec> FRecZS;
    std::unique_ptr<TOfferEdit> FTemaOfferEdit;
    TEditorDraft FDraft;
    int FTemaHeight = 0;
    int FDatumHeight = 0;
    // A save overwrites every field, so it is allowed only over a loaded entry.
    bool FLoaded = false;
};
