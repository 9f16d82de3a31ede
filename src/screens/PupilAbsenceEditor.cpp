#include "screens/PupilAbsenceEditor.h"

#include "core/Messages.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/AbsenceQueries.h"
#include "data/DataModule.h"
#include "data/PupilAbsenceContext.h"
#include "data/UserAccess.h"
#include "screens/AbsenceKindBox.h"
#include "screens/AbsenceTexts.h"
#include "screens/ScreenControls.h"
#include "screens/TypingLimit.h"
#include "ui/WindowMessageEvent.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int ControlLeft = 25;
constexpr int ZakLabelTop = 20;
constexpr int ZakLabelPointSize = 14;
constexpr int LabelPointSize = 10;
constexpr int DuvodPointSize = 13;
constexpr int ButtonPointSize = 10;
constexpr int ButtonWidth = 120;
constexpr int ButtonHeight = 35;
constexpr int ButtonGap = 10;
constexpr int DuvodMaxLength = 80;
// Between a label and its control, and between the groups of controls.
constexpr int LabelGap = 2;
constexpr int GroupGap = 21;
constexpr int ZakGap = 15;

} // namespace

TTridniKnihaZakAbsenceFrame::TTridniKnihaZakAbsenceFrame(QWidget *AOwner)
    : TEditorFrame(AOwner), FZakLabel(new QLabel(this)), FDruhAbsenceLabel(new QLabel(this)),
      FDruhAbsenceBox(new TDruhAbsenceBox(this)), FDuvodAbsenceLabel(new QLabel(this)),
      FDuvodAbsenceEdit(new QLineEdit(this)), FOKButton(new QPushButton(this)),
      FStornoButton(new QPushButton(this)), FRecZA(std::make_unique<TTridniKnihaZakAbsenceRec>()),
      FRecAZL(std::make_unique<TTridniKnihaAbsenceZaznamLoadRec>()),
      FRecAZS(std::make_unique<TTridniKnihaAbsenceZaznamSaveRec>()), FDraft(this) {
    FZakLabel->setObjectName(QStringLiteral("ZakLabel"));
    FDruhAbsenceLabel->setObjectName(QStringLiteral("DruhAbsenceLabel"));
    FDruhAbsenceLabel->setText(GetResString(&rsDruhAbsenceLabel));
    FDruhAbsenceLabel->setBuddy(FDruhAbsenceBox);
    FDruhAbsenceBox->setObjectName(QStringLiteral("DruhAbsenceBox"));
    FDuvodAbsenceLabel->setObjectName(QStringLiteral("DuvodAbsenceLabel"));
    FDuvodAbsenceLabel->setText(GetResString(&rsDuvodAbsenceLabel));
    FDuvodAbsenceLabel->setBuddy(FDuvodAbsenceEdit);
    FDuvodAbsenceEdit->setObjectName(QStringLiteral("DuvodAbsenceEdit"));
    new TTypingLimit(FDuvodAbsenceEdit, DuvodMaxLength);
    FOKButton->setText(GetResString(&rsAbsenceOKButton));
    FOKButton->setDefault(true);
    FStornoButton->setText(GetResString(&rsAbsenceStornoButton));
    // Enter on a focused Storno is Storno; anywhere else it is OK.
    FStornoButton->setAutoDefault(true);
    ConnectEditorButtons(FOKButton, FStornoButton);
    setTabOrder(FDruhAbsenceBox, FDuvodAbsenceEdit);
    setTabOrder(FDuvodAbsenceEdit, FOKButton);
    setTabOrder(FOKButton, FStornoButton);
}

TTridniKnihaZakAbsenceFrame::~TTridniKnihaZakAbsenceFrame() {
    // The box's items point at the kinds of FRecAZL.
    delete FDruhAbsenceBox;
}

void TTridniKnihaZakAbsenceFrame::SetFrameProperty() {
    SetPointSize(FZakLabel, ZakLabelPointSize);
    SetLabelColumn({FDruhAbsenceLabel, FDuvodAbsenceLabel}, LabelPointSize, ControlLeft);
    SetPointSize(FDuvodAbsenceEdit, DuvodPointSize);
    SetButtonSize({FOKButton, FStornoButton}, ButtonPointSize, ButtonWidth, ButtonHeight);
    FDruhAbsenceBox->InitItemSizes();
    LayoutControls();
}

// From the top: the pupil, the kind with its label, the reason with its label, the buttons at
// the right end below it. Every row is as wide as the screen allows.
void TTridniKnihaZakAbsenceFrame::LayoutControls() {
    const int controlWidth = qMax(ButtonWidth * 2 + ButtonGap, width() - 2 * ControlLeft);
    FZakLabel->setGeometry(ControlLeft, ZakLabelTop, controlWidth, FZakLabel->sizeHint().height());
    AutoSizeLabel(FDruhAbsenceLabel);
    FDruhAbsenceLabel->move(ControlLeft, FZakLabel->geometry().bottom() + 1 + ZakGap);
    FDruhAbsenceBox->setGeometry(ControlLeft, FDruhAbsenceLabel->geometry().bottom() + 1 + LabelGap,
                                 controlWidth, FDruhAbsenceBox->sizeHint().height());
    AutoSizeLabel(FDuvodAbsenceLabel);
    FDuvodAbsenceLabel->move(ControlLeft, FDruhAbsenceBox->geometry().bottom() + 1 + GroupGap);
    FDuvodAbsenceEdit->setGeometry(ControlLeft,
                                   FDuvodAbsenceLabel->geometry().bottom() + 1 + LabelGap,
                                   controlWidth, FDuvodAbsenceEdit->sizeHint().height());
    PlaceEditorButtons(FOKButton, FStornoButton, FDraft.Notice(), ControlLeft,
                       ControlLeft + controlWidth,
                       FDuvodAbsenceEdit->geometry().bottom() + 1 + GroupGap, ButtonGap);
}

void TTridniKnihaZakAbsenceFrame::resizeEvent(QResizeEvent *AEvent) {
    TBaseFrame::resizeEvent(AEvent);
    LayoutControls();
}

void TTridniKnihaZakAbsenceFrame::SetFormProperty(QWidget *AForm) {
    PlaceFullHeight(AForm);
}

void TTridniKnihaZakAbsenceFrame::SetFocusControl() {
    if (parentWidget() != nullptr && parentWidget()->isVisible())
        FDruhAbsenceBox->setFocus();
}

TTridniKnihaZakAbsenceActivityRec *TTridniKnihaZakAbsenceFrame::CurrentZakAbsence() const {
    return dynamic_cast<TTridniKnihaZakAbsenceActivityRec *>(Settings->GetCurrentActivity());
}

bool TTridniKnihaZakAbsenceFrame::SetData() {
    if (!TBaseFrame::SetData())
        return false;
    FDruhAbsenceBox->clear();
    FDuvodAbsenceEdit->clear();
    const TTridniKnihaZakAbsenceActivityRec *current = CurrentZakAbsence();
    if (current == nullptr)
        return false;
    FRecZA->Clear();
    if (!FRecZA->Assign(current->RecZA()))
        return false;
    FRecAZL->SetPKAbsence(FRecZA->FPKAbsence);
    if (!DataDM->LoadTridniKnihaAbsenceZaznamLoadRes(FRecAZL.get()))
        return false;
    FZakLabel->setText(FRecZA->GetIdentifikaceStr());
    FDruhAbsenceBox->FitZkratkaWidth(FRecAZL->DruhAbsenceList());
    int selected = -1;
    for (const auto &kind : FRecAZL->DruhAbsenceList()) {
        if (selected < 0 && kind->FPKDruhAbsence == FRecAZL->PKDruhAbsence())
            selected = FDruhAbsenceBox->count();
        FDruhAbsenceBox->AddItem(kind->GetIdentifikaceStr(), kind.get());
    }
    FDruhAbsenceBox->setCurrentIndex(selected);
    // The whole stored reason, also when it is longer than a teacher may type.
    FLoadedDuvod = FRecAZL->Duvod();
    TTypingLimit::SetText(FDuvodAbsenceEdit, FLoadedDuvod);
    FDuvodAbsenceEdit->setCursorPosition(0);
    if (selected < 0)
        return false;
    const TTridniKnihaZakAbsenceActivityRec *lesson = CurrentZakAbsence();
    FDraft.SetRecord(QStringLiteral("zakabsence"),
                     {QString::number(lesson->PKSkupina()), lesson->Datum().toString(Qt::ISODate),
                      QString::number(lesson->PKHodina()), QString::number(FRecZA->FPKZak)});
    if (const std::optional<QJsonObject> draft = FDraft.Restore(DraftValues()))
        ApplyDraft(*draft);
    return true;
}

QJsonObject TTridniKnihaZakAbsenceFrame::DraftValues() const {
    const TDruhAbsenceRec *kind = FDruhAbsenceBox->ItemKind(FDruhAbsenceBox->currentIndex());
    return {{QStringLiteral("druh"), kind != nullptr ? kind->FPKDruhAbsence : 0},
            {QStringLiteral("duvod"), FDuvodAbsenceEdit->text()}};
}

// A kind the school no longer has leaves the loaded one selected.
void TTridniKnihaZakAbsenceFrame::ApplyDraft(const QJsonObject &AValues) {
    const int druh = AValues.value(QStringLiteral("druh")).toInt();
    for (int i = 0; i < FDruhAbsenceBox->count(); ++i)
        if (const TDruhAbsenceRec *kind = FDruhAbsenceBox->ItemKind(i);
            kind != nullptr && kind->FPKDruhAbsence == druh) {
            FDruhAbsenceBox->setCurrentIndex(i);
            break;
        }
    TTypingLimit::SetText(FDuvodAbsenceEdit, AValues.value(QStringLiteral("duvod")).toString());
    FDuvodAbsenceEdit->setCursorPosition(0);
}

bool TTridniKnihaZakAbsenceFrame::GetData() {
    if (!TBaseFrame::GetData())
        return false;
    // No kind chosen (the stored kind is not among the school's kinds): the absence stays
    // as it is stored rather than being removed.
    if (const TDruhAbsenceRec *kind = FDruhAbsenceBox->ItemKind(FDruhAbsenceBox->currentIndex()))
        FRecAZL->SetPKDruhAbsence(kind->FPKDruhAbsence);
    const QString duvod = FDuvodAbsenceEdit->text().trimmed();
    FRecAZL->SetDuvod(duvod == FLoadedDuvod.trimmed() ? FLoadedDuvod : duvod);
    return SaveAbsence();
}

bool TTridniKnihaZakAbsenceFrame::SaveAbsence() {
    const TTridniKnihaZakAbsenceActivityRec *current = CurrentZakAbsence();
    if (current == nullptr)
        return false;
    FRecAZS->SetPKUzivInet(UserAccess->PKUzivatel());
    FRecAZS->SetClient(Settings->GetClient());
    FRecAZS->ClearAbsenceLists();
    FRecAZS->AddZaznamAbsence(FRecAZL.get(), FRecZA->FPKZak, current->PKSkupina(), current->Datum(),
                              current->PKHodina());
    FDraft.Keep(DraftValues());
    if (!DataDM->SaveTridniKnihaAbsenceZaznamSaveRec(FRecAZS.get()))
        return false;
    FDraft.Discard();
    return true;
}

void TTridniKnihaZakAbsenceFrame::GoingBack() {
    FDraft.Discard();
}

// Enter anywhere in the editor is OK (the kind's list and the reason leave it to the screen).
void TTridniKnihaZakAbsenceFrame::keyPressEvent(QKeyEvent *AEvent) {
    if (!HandleEditorKey(AEvent, false))
        TEditorFrame::keyPressEvent(AEvent);
}
