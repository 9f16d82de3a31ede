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
class TInfoSloupecRec;
class TKlasifikaceUpravaRec;
class TMemoTypingLimit;
class TOwnerDrawnBox;
class TPrubeznaZnamkaActivityRec;
class TSeznamPrubeznaZakRec;

// The grade editor of a column of individually set grades ($046F for a class, $0470 for a
// group): one pupil's grade with its own date and note. OK saves and goes back to the grade
// sheet; Storno goes back without saving.
class TPrubeznaZnamkaFrame : public TEditorFrame {
    Q_OBJECT

public:
    // What the teacher edits, read and set in one piece.
    struct TValues {
        int PKZnamka = 0;
        QDate Datum;
        QString Poznamka;
    };

    explicit TPrubeznaZnamkaFrame(QWidget *AOwner);
    ~TPrubeznaZnamkaFrame() override;

    void SetFrameProperty() override;
    bool CheckData() override;
    void FrameResize() override;
    void SetFormProperty(QWidget *AForm) override;
    void SetFocusControl() override;
    bool SetData() override;
    // Saves what was changed; true when there was nothing to save or the server saved it.
    bool GetData() override;
    void GoingBack() override;

    // The chosen grade (0 for none), the picked date and the note as typed.
    TValues EditedValues() const;
    // Selects the grade (none when it is not offered), and sets the date and the note.
    void SetEditedValues(const TValues &AValues);

    QLabel *ZakLabel() const { return FZakLabel; }
    TOwnerDrawnBox *ZnamkaBox() const { return FZnamkaBox; }
    QDateEdit *DatumPicker() const { return FDatumPicker; }
    QPlainTextEdit *PoznamkaMemo() const { return FPoznamkaMemo; }
    QPushButton *OKButton() const { return FOKButton; }
    QPushButton *StornoButton() const { return FStornoButton; }
    TDraftNoticeLabel *DraftNotice() const { return FDraft.Notice(); }

protected:
    void keyPressEvent(QKeyEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    TPrubeznaZnamkaActivityRec *CurrentZnamka() const;
    bool LoadFrameData();
    void FillControls();
    void SelectZnamka(int APKZnamka);
    // The note to send: the one shown at loading when the teacher left it as it was (whole,
    // whatever its length or line ends), else the memo's text.
    QString PoznamkaToSave() const;
    // The edited values as a draft keeps them.
    QJsonObject DraftValues() const;
    void ZnamkaBoxDrawItem(QPainter &APainter, const QRect &ARect, int AIndex, bool ASelected);

    QLabel *FZakLabel;
    QLabel *FZnamkaLabel;
    TOwnerDrawnBox *FZnamkaBox;
    QLabel *FDatumLabel;
    QDateEdit *FDatumPicker;
    QLabel *FPoznamkaLabel;
    QPlainTextEdit *FPoznamkaMemo;
    TMemoTypingLimit *FPoznamkaLimit;
    QPushButton *FOKButton;
    QPushButton *FStornoButton;
    std::unique_ptr<TInfoSloupecRec> FRecIS;
    std::unique_ptr<TSeznamPrubeznaZakRec> FRecSPZ;
    std::unique_ptr<TKlasifikaceUpravaRec> FRecKU;
    QString FShownPoznamka;
    int FZnamkaHeight = 0;
    int FZadnaZnamkaHeight = 0;
    int FZadnaZnamkaTop = 0;
    // A save only over a loaded pupil and column.
    bool FLoaded = false;
    TEditorDraft FDraft;
};
