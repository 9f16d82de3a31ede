#include "screens/AbsenceSheet.h"

#include "core/Messages.h"
#include "core/NavigationContext.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/AbsenceQueries.h"
#include "data/AbsenceSheetContext.h"
#include "data/ClassBookQueries.h"
#include "data/DataModule.h"
#include "data/UserAccess.h"
#include "screens/AbsenceKindPicker.h"
#include "screens/AbsenceTexts.h"
#include "screens/LessonRecord.h"
#include "screens/ScreenControls.h"
#include "screens/ScreenTexts.h"
#include "ui/OwnerDrawnList.h"
#include "ui/WindowMessageEvent.h"

#include <QApplication>
#include <QJsonArray>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr int ButtonPointSize = 10;
constexpr int ButtonWidth = 120;
constexpr int ButtonHeight = 30;
constexpr int ButtonMargin = 10;
constexpr int CheckedImageWidth = 40;

QString Icon(const char *AName) {
    return QStringLiteral(":/vm_screens/icons/%1.svg").arg(QLatin1String(AName));
}

} // namespace

TTridniKnihaAbsenceFrame::TTridniKnihaAbsenceFrame(QWidget *AOwner)
    : TBaseFrame(AOwner), FPageControl(new TPageControl(this)), FZapisListBox(new TOwnerDrawnList),
      FAbsenceListBox(new TOwnerDrawnList), FOKButton(new QPushButton(this)),
      FStornoButton(new QPushButton(this)), FCheckedImage(Icon("absencechecked")),
      FClearImage(Icon("absenceclear")), FCheckedSelectedImage(Icon("absencecheckedselected")),
      FClearSelectedImage(Icon("absenceclearselected")),
      FRecPD(std::make_unique<TTridniKnihaPrehledDataRec>()),
      FRecAZ(std::make_unique<TTridniKnihaAbsenceZaciRec>()),
      FRecAZL(std::make_unique<TTridniKnihaAbsenceZaznamLoadRec>()),
      FRecAZS(std::make_unique<TTridniKnihaAbsenceZaznamSaveRec>()), FDraft(this) {
    FPageControl->setObjectName(QStringLiteral("PageControl"));
    FZapisListBox->setObjectName(QStringLiteral("ZapisListBox"));
    FAbsenceListBox->setObjectName(QStringLiteral("AbsenceListBox"));
    FZapisTabSheet =
        FPageControl->AddListPage(FZapisListBox, rsZapisTab, QStringLiteral("ZapisTabSheet"));
    FAbsenceTabSheet =
        FPageControl->AddListPage(FAbsenceListBox, rsAbsenceTab, QStringLiteral("AbsenceTabSheet"));
    FOKButton->setObjectName(QStringLiteral("OKButton"));
    FOKButton->setText(GetResString(&rsAbsenceOKButton));
    FOKButton->setDefault(true);
    FStornoButton->setObjectName(QStringLiteral("StornoButton"));
    FStornoButton->setText(GetResString(&rsAbsenceStornoButton));
    FStornoButton->setAutoDefault(true);
    connect(FOKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(FStornoButton, &QPushButton::clicked, this, [this] { StornoButtonClick(); });

    FZapisRowPainter.ServeList(FZapisListBox);
    FAbsenceListBox->SetDrawItem(
        [this](QPainter &APainter, const QRect &ARect, int AIndex, bool ASelected) {
            AbsenceListBoxDrawItem(APainter, ARect, AIndex, ASelected);
        });
    connect(FAbsenceListBox, &TOwnerDrawnList::ItemKeyUp, this,
            [this](int AKey) { AbsenceListBoxKeyUp(AKey); });
    connect(
        FAbsenceListBox, &TOwnerDrawnList::ItemMouseUp, this,
        [this](int AIndex, Qt::MouseButton AButton) { AbsenceListBoxMouseUp(AIndex, AButton); });
    connect(FPageControl, &QTabWidget::currentChanged, this, [this] {
        // A page chosen by the user: its list takes the keys.
        if (FPageControl->isAncestorOf(QApplication::focusWidget()))
            (FPageControl->currentWidget() == FZapisTabSheet ? FZapisListBox : FAbsenceListBox)
                ->setFocus(Qt::OtherFocusReason);
    });
    // Enter pressed in the pupils is OK; its release then reaches the picker, which ignores it.
    FAbsenceListBox->installEventFilter(this);
    FZapisListBox->installEventFilter(this);
}

TTridniKnihaAbsenceFrame::~TTridniKnihaAbsenceFrame() {
    // The lists' items point at the rows and pupils, which go with the records.
    delete FPageControl;
}

void TTridniKnihaAbsenceFrame::SetFrameProperty() {
    SetListScreenAppearance();
    FPageControl->SetTabFont();
    SetButtonSize({FOKButton, FStornoButton}, ButtonPointSize, ButtonWidth, ButtonHeight);
    FZapisRowPainter.InitItemSizes(FZapisListBox->font());
    FAbsenceRowPainter.InitItemSizes(FAbsenceListBox->font());
    FAbsenceListBox->SetItemHeight(FAbsenceRowPainter.ItemHeight());
    FPageControl->setCurrentWidget(FAbsenceTabSheet);
}

void TTridniKnihaAbsenceFrame::SetControlVisible() {}

void TTridniKnihaAbsenceFrame::SetFormProperty(QWidget *AForm) {
    PlaceFullHeight(AForm);
}

void TTridniKnihaAbsenceFrame::resizeEvent(QResizeEvent *AEvent) {
    TBaseFrame::resizeEvent(AEvent);
    FrameResize();
}

// The pages above, the buttons at the bottom right; each tab half as wide as the pages.
void TTridniKnihaAbsenceFrame::FrameResize() {
    TBaseFrame::FrameResize();
    const int buttonTop = height() - ButtonMargin - ButtonHeight;
    FPageControl->setGeometry(0, 0, width(), qMax(0, buttonTop - ButtonMargin));
    FPageControl->SetTabWidth(FPageControl->width() / 2 - 2);
    PlaceEditorButtons(FOKButton, FStornoButton, FDraft.Notice(), ButtonMargin,
                       width() - ButtonMargin, buttonTop, ButtonMargin);
}

bool TTridniKnihaAbsenceFrame::IsVyberData() const {
    return FVyberDruhAbsenceFrame != nullptr && IsPickerShown();
}

TTridniKnihaAbsenceActivityRec *TTridniKnihaAbsenceFrame::CurrentAbsence() const {
    return dynamic_cast<TTridniKnihaAbsenceActivityRec *>(Settings->GetCurrentActivity());
}

QSize TTridniKnihaAbsenceFrame::CheckedImageSize() const {
    return QSize(CheckedImageWidth, CheckedImageWidth);
}

// --- Loading ---------------------------------------------------------------------------------

bool TTridniKnihaAbsenceFrame::SetData() {
    bool result = TBaseFrame::SetData();
    if (result) {
        FZapisListBox->Clear();
        FAbsenceListBox->Clear();
        result = LoadFrameData();
    }
    if (result) {
        FillLists();
        const TTridniKnihaAbsenceActivityRec *lesson = CurrentAbsence();
        FDraft.SetRecord(QStringLiteral("absence"), {QString::number(lesson->PKSkupina()),
                                                     lesson->Datum().toString(Qt::ISODate),
                                                     QString::number(lesson->PKHodina())});
        if (const std::optional<QJsonObject> draft = FDraft.Restore(DraftValues(0)))
            ApplyDraft(*draft);
    }
    SetActivityItem();
    return result;
}

QJsonObject TTridniKnihaAbsenceFrame::DraftValues(int APKDruh) const {
    QJsonArray zaci;
    for (const auto &zak : FRecAZ->ZaciAbsenceList())
        if (zak->FIsVyber)
            zaci.append(zak->FPKZak);
    return {{QStringLiteral("zaci"), zaci}, {QStringLiteral("druh"), APKDruh}};
}

// Pupils no longer in the lesson are left out.
void TTridniKnihaAbsenceFrame::ApplyDraft(const QJsonObject &AValues) {
    const QJsonArray zaci = AValues.value(QStringLiteral("zaci")).toArray();
    for (const auto &zak : FRecAZ->ZaciAbsenceList())
        zak->FIsVyber = zaci.contains(zak->FPKZak);
    FDraftPKDruh = AValues.value(QStringLiteral("druh")).toInt();
    FAbsenceListBox->viewport()->update();
}

void TTridniKnihaAbsenceFrame::GoingBack() {
    FDraft.Discard();
}

bool TTridniKnihaAbsenceFrame::LoadFrameData() {
    const TTridniKnihaAbsenceActivityRec *current = CurrentAbsence();
    if (current == nullptr)
        return false;
    FPKTrida = current->PKTrida();
    FTridaZkratka = current->TridaZkratka();
    const TTridniKnihaPrehledRec *record = nullptr;
    if (FRecPD->Assign(current->RecPD()) && FRecAZ->Assign(current->RecAZ()))
        record = FRecPD->GetTridniKnihaPrehledRec(current->PKTridniKniha());
    if (record == nullptr) {
        FZapisList.Clear();
        return false;
    }
    BuildZapisList(FZapisList, *record, FTridaZkratka);
    FRecAZL->SetPKAbsence(0);
    return DataDM->LoadTridniKnihaAbsenceZaznamLoadRes(FRecAZL.get());
}

void TTridniKnihaAbsenceFrame::FillLists() {
    std::vector<TOwnerDrawnItem> zapis;
    for (const auto &row : FZapisList)
        zapis.push_back(
            {row->FData, QVariant::fromValue<const TTridniKnihaZaznamZapisRec *>(row.get())});
    FZapisListBox->SetItems(std::move(zapis));
    FZapisListBox->SetItemIndex(FZapisListBox->Count() > 0 ? 0 : -1);

    std::vector<TOwnerDrawnItem> zaci;
    for (const auto &zak : FRecAZ->ZaciAbsenceList())
        zaci.push_back({zak->GetIdentifikaceStr(),
                        QVariant::fromValue<const TTridniKnihaZakAbsenceRec *>(zak.get())});
    FAbsenceListBox->SetItems(std::move(zaci));
    FAbsenceListBox->SetItemIndex(FAbsenceListBox->Count() > 0 ? 0 : -1);

    FZapisListBox->ItemsMeasureChanged();
}

// --- Coming back and focus -------------------------------------------------------------------

void TTridniKnihaAbsenceFrame::SetActivityItem() {
    const TActivityRec *current = Settings->GetCurrentActivity();
    int found = FAbsenceListBox->Count() > 0 ? 0 : -1;
    if (current != nullptr && current->TypAktivni() == TypAktivniZak)
        for (int i = 0; i < FAbsenceListBox->Count(); ++i)
            if (FAbsenceListBox->ItemObject<TTridniKnihaZakAbsenceRec>(i)->FPKZak ==
                current->PKAktivni1()) {
                found = i;
                break;
            }
    FAbsenceListBox->SetItemIndex(found);
    FAbsenceListBox->ScrollIntoView(found);
}

void TTridniKnihaAbsenceFrame::SetFocusControl() {
    if (parentWidget() == nullptr || !parentWidget()->isVisible())
        return;
    FPageControl->setCurrentWidget(FAbsenceTabSheet);
    FAbsenceListBox->setFocus();
}

// --- Painting and ticking --------------------------------------------------------------------

// The pupil's row as on the lesson's "Absence" page, with the tick box at the right.
void TTridniKnihaAbsenceFrame::AbsenceListBoxDrawItem(QPainter &APainter, const QRect &ARect,
                                                      int AIndex, bool ASelected) {
    const auto *zak = FAbsenceListBox->ItemObject<TTridniKnihaZakAbsenceRec>(AIndex);
    const QSize image = CheckedImageSize();
    FAbsenceRowPainter.DrawItem(APainter, FAbsenceListBox->font(), ARect, zak, ASelected,
                                ARect.width() - image.width() - 70);
    if (zak == nullptr)
        return;
    QSvgRenderer &tick = zak->FIsVyber ? (ASelected ? FCheckedSelectedImage : FCheckedImage)
                                       : (ASelected ? FClearSelectedImage : FClearImage);
    // The item's buffer is one pixel wider and taller than the item.
    const QRect box(ARect.left() + ARect.width() + 1 - image.width() - 10,
                    ARect.top() + (ARect.height() + 1 - image.height()) / 2, image.width(),
                    image.height());
    tick.render(&APainter, box);
}

void TTridniKnihaAbsenceFrame::ToggleVyber(int AIndex) {
    if (AIndex < 0 || AIndex >= FRecAZ->ZaciAbsenceList().Count())
        return;
    TTridniKnihaZakAbsenceRec *zak = FRecAZ->ZaciAbsenceList()[AIndex];
    zak->FIsVyber = !zak->FIsVyber;
    FAbsenceListBox->viewport()->update();
}

void TTridniKnihaAbsenceFrame::AbsenceListBoxKeyUp(int AKey) {
    if (AKey == Qt::Key_Space && !IsVyberData())
        ToggleVyber(FAbsenceListBox->ItemIndex());
}

void TTridniKnihaAbsenceFrame::AbsenceListBoxMouseUp(int AIndex, Qt::MouseButton AButton) {
    if (IsVyberData())
        PostWindowMessage(this, WM_VYBER_CANCEL);
    else if (AButton == Qt::LeftButton)
        ToggleVyber(AIndex);
}

bool TTridniKnihaAbsenceFrame::eventFilter(QObject *AWatched, QEvent *AEvent) {
    if ((AWatched == FAbsenceListBox || AWatched == FZapisListBox) &&
        AEvent->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(AEvent);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            if (!key->isAutoRepeat())
                OKButtonClick();
            return true;
        }
    }
    return TBaseFrame::eventFilter(AWatched, AEvent);
}

// --- OK, the picker and saving ---------------------------------------------------------------

void TTridniKnihaAbsenceFrame::OKButtonClick() {
    PostWindowMessage(this, WM_ACTION_OK);
}

void TTridniKnihaAbsenceFrame::StornoButtonClick() {
    PostToMainForm(WM_ACTION_BACK);
}

void TTridniKnihaAbsenceFrame::ExecuteOK() {
    if (IsVyberData())
        return;
    if (FVyberDruhAbsenceFrame == nullptr) {
        FVyberDruhAbsenceFrame = CreatePicker<TVyberDruhAbsenceFrame>();
        FVyberDruhAbsenceFrame->SetData(FRecAZL.get());
    }
    FVyberDruhAbsenceFrame->SetPKDruhAbsence(FDraftPKDruh);
    ShowPicker(FVyberDruhAbsenceFrame);
    FOKButton->setEnabled(false);
    FStornoButton->setEnabled(false);
}

void TTridniKnihaAbsenceFrame::CloseVyber() {
    FOKButton->setEnabled(true);
    FStornoButton->setEnabled(true);
    HidePicker(FVyberDruhAbsenceFrame);
}

bool TTridniKnihaAbsenceFrame::SaveAbsence(int APKDruh) {
    const TTridniKnihaAbsenceActivityRec *current = CurrentAbsence();
    if (current == nullptr)
        return false;
    FRecAZS->SetPKUzivInet(UserAccess->PKUzivatel());
    FRecAZS->SetClient(Settings->GetClient());
    FRecAZS->ClearAbsenceLists();
    // The kind goes to a copy of each ticked pupil: should the save fail, the sheet still shows
    // the pupils as loaded, and a pupil unticked afterwards keeps the kind it has.
    TTridniKnihaZakAbsenceRec ticked;
    for (const auto &zak : FRecAZ->ZaciAbsenceList()) {
        const TTridniKnihaZakAbsenceRec *row = zak.get();
        if (zak->FIsVyber) {
            ticked.Assign(zak.get());
            ticked.FPKDruh = APKDruh;
            row = &ticked;
        }
        FRecAZS->AddZakAbsence(row, current->PKSkupina(), current->Datum(), current->PKHodina());
    }
    FDraft.Keep(DraftValues(APKDruh));
    if (!DataDM->SaveTridniKnihaAbsenceZaznamSaveRec(FRecAZS.get()))
        return false;
    FDraft.Discard();
    return true;
}

bool TTridniKnihaAbsenceFrame::WindowMessage(const TWindowMessageEvent &AMessage) {
    switch (AMessage.Msg()) {
    case WM_ACTION_OK:
        ExecuteOK();
        return true;
    case WM_VYBER_CANCEL:
        if (IsVyberData())
            CloseVyber();
        return true;
    case WM_VYBER_SELECT:
        if (IsVyberData()) {
            CloseVyber();
            if (SaveAbsence(FVyberDruhAbsenceFrame->GetPKDruhAbsence()))
                PostToMainForm(WM_ACTION_BACK);
        }
        return true;
    default:
        return false;
    }
}
