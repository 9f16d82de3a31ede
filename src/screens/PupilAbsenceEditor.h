#pragma once

#include "screens/EditorDraft.h"
#include "screens/EditorScreen.h"

#include <memory>

class QLabel;
class QPushButton;
class TDruhAbsenceBox;
class TTridniKnihaAbsenceZaznamLoadRec;
class TTridniKnihaAbsenceZaznamSaveRec;
class TTridniKnihaZakAbsenceActivityRec;
class TTridniKnihaZakAbsenceRec;
class QLineEdit;

// The absence of one pupil in one lesson: the kind of absence, chosen in a drop-down list, and
// a reason. OK saves what changed and returns to the lesson with the pupil selected; Storno
// returns without saving.
class TTridniKnihaZakAbsenceFrame : public TEditorFrame {
    Q_OBJECT

public:
    explicit TTridniKnihaZakAbsenceFrame(QWidget *AOwner);
    ~TTridniKnihaZakAbsenceFrame() override;

    void SetFrameProperty() override;
    void SetFormProperty(QWidget *AForm) override;
    void SetFocusControl() override;
    // False also when the pupil's stored kind is not among the school's kinds (then no kind
    // is selected).
    bool SetData() override;
    // The chosen kind and reason into the records, and the save of what changed.
    bool GetData() override;
    void GoingBack() override;

    QLabel *ZakLabel() const { return FZakLabel; }
    TDruhAbsenceBox *DruhAbsenceBox() const { return FDruhAbsenceBox; }
    QLineEdit *DuvodAbsenceEdit() const { return FDuvodAbsenceEdit; }
    QPushButton *OKButton() const { return FOKButton; }
    QPushButton *StornoButton() const { return FStornoButton; }
    TDraftNoticeLabel *DraftNotice() const { return FDraft.Notice(); }

protected:
    void keyPressEvent(QKeyEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    TTridniKnihaZakAbsenceActivityRec *CurrentZakAbsence() const;
    void LayoutControls();
    bool SaveAbsence();
    // The chosen kind and the reason as typed, as a draft keeps them.
    QJsonObject DraftValues() const;
    void ApplyDraft(const QJsonObject &AValues);

    QLabel *FZakLabel;
    QLabel *FDruhAbsenceLabel;
    TDruhAbsenceBox *FDruhAbsenceBox;
    QLabel *FDuvodAbsenceLabel;
    QLineEdit *FDuvodAbsenceEdit;
    QPushButton *FOKButton;
    QPushButton *FStornoButton;
    std::unique_ptr<TTridniKnihaZakAbsenceRec> FRecZA;
    std::unique_ptr<TTridniKnihaAbsenceZaznamLoadRec> FRecAZL;
    std::unique_ptr<TTridniKnihaAbsenceZaznamSaveRec> FRecAZS;
    // The reason as loaded: a reason that differs from it only in blanks at either end is kept
    // as it was.
    QString FLoadedDuvod;
    TEditorDraft FDraft;
};
