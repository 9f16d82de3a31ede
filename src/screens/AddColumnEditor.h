#pragma once

#include "screens/EditorDraft.h"
#include "screens/EditorScreen.h"

#include <QDate>
#include <memory>

class QDateEdit;
class QLabel;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TMemoTypingLimit;
class TOwnerDrawnBox;
class TSloupecPridatLoadRec;
class TSloupecPridatSaveRec;
class TSpinEdit;

// A new grade column for the class ($0471) or classification group ($0472) and subject of the
// column list: the server's order number, a kind of examination, whether each grade carries its
// own date or all share the column's date and teacher, and a note. OK saves and goes back to
// the column list; Storno goes back without saving.
class TPrubeznaSloupecPridatFrame : public TEditorFrame {
    Q_OBJECT

public:
    // What the teacher edits, read and set in one piece.
    struct TValues {
        int Poradi = 0;
        int PKZkouseni = 0;
        bool IsZnamkaZmena = true;
        QDate Datum;
        int PKUcitel = 0;
        QString Poznamka;
    };

    explicit TPrubeznaSloupecPridatFrame(QWidget *AOwner);
    ~TPrubeznaSloupecPridatFrame() override;

    void SetFrameProperty() override;
    void SetControlVisible() override;
    bool CheckData() override;
    void FrameResize() override;
    void SetFormProperty(QWidget *AForm) override;
    void SetFocusControl() override;
    bool SetData() override;
    // Saves the new column; true when the server added it.
    bool GetData() override;
    void GoingBack() override;

    // The values as the controls hold them (the kind and teacher 0 when none is selected).
    TValues EditedValues() const;
    // Sets the controls (a kind or teacher not offered leaves none selected).
    void SetEditedValues(const TValues &AValues);

    TSpinEdit *PoradoveCisloEdit() const { return FPoradoveCisloEdit; }
    TOwnerDrawnBox *ZkouseniBox() const { return FZkouseniBox; }
    QRadioButton *ZnamkaIndividualniRadioButton() const { return FZnamkaIndividualniRadioButton; }
    QRadioButton *ZnamkaStejneRadioButton() const { return FZnamkaStejneRadioButton; }
    QDateEdit *DatumPicker() const { return FDatumPicker; }
    TOwnerDrawnBox *UcitelBox() const { return FUcitelBox; }
    QPlainTextEdit *PoznamkaMemo() const { return FPoznamkaMemo; }
    QPushButton *OKButton() const { return FOKButton; }
    QPushButton *StornoButton() const { return FStornoButton; }
    TDraftNoticeLabel *DraftNotice() const { return FDraft.Notice(); }

protected:
    void keyPressEvent(QKeyEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    bool LoadFrameData();
    void FillControls();
    // Shows or hides the date and the teacher by the mode, and moves the note and buttons.
    void ModeLayout();
    // The edited values as a draft keeps them; the order number is the server's proposal of
    // the moment and is left out.
    QJsonObject DraftValues() const;
    void PlaceMemo(int ATop);
    void SelectItem(TOwnerDrawnBox *ABox, int AKey);
    void ZkouseniBoxDrawItem(QPainter &APainter, const QRect &ARect, int AIndex, bool ASelected);
    void UcitelBoxDrawItem(QPainter &APainter, const QRect &ARect, int AIndex, bool ASelected);

    QLabel *FPoradoveCisloLabel;
    TSpinEdit *FPoradoveCisloEdit;
    QLabel *FZkouseniLabel;
    TOwnerDrawnBox *FZkouseniBox;
    QLabel *FZnamkaVlastnostiLabel;
    QRadioButton *FZnamkaIndividualniRadioButton;
    QRadioButton *FZnamkaStejneRadioButton;
    QLabel *FDatumLabel;
    QDateEdit *FDatumPicker;
    QLabel *FUcitelLabel;
    TOwnerDrawnBox *FUcitelBox;
    QLabel *FPoznamkaLabel;
    QPlainTextEdit *FPoznamkaMemo;
    TMemoTypingLimit *FPoznamkaLimit;
    QPushButton *FOKButton;
    QPushButton *FStornoButton;
    std::unique_ptr<TSloupecPridatLoadRec> FRecSPL;
    std::unique_ptr<TSloupecPridatSaveRec> FRecSPS;
    int FPoznamkaMemoTop = 0;
    bool FIsLoadData = false;
    int FZkouseniHeight = 0;
    int FVahaWidth = 0;
    int FUcitelHeight = 0;
    int FUcitelZkratkaWidth = 0;
    // A save only after a successful load.
    bool FLoaded = false;
    TEditorDraft FDraft;
};
