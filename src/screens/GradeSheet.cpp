#include "screens/GradeSheet.h"

#include "core/Messages.h"
#include "core/NavigationContext.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/DataModule.h"
#include "data/GradeEditContext.h"
#include "data/GradeSheetContext.h"
#include "data/GradingQueries.h"
#include "data/UserAccess.h"
#include "screens/GradeCancelOverlay.h"
#include "screens/GradePicker.h"
#include "ui/OwnerDrawnList.h"
#include "ui/RowCanvas.h"
#include "ui/ScreenFonts.h"
#include "ui/WindowMessageEvent.h"

#include <QLabel>

namespace {

constexpr int ListFontPixels = 12;
// WM_VYBER_SELECT's first parameter: from the grade picker, from the cancel overlay.
constexpr qintptr VyberZnamka = 1;
constexpr qintptr VyberZruseni = 2;

} // namespace

TPrubeznaFrame::TPrubeznaFrame(QWidget *AOwner)
    : TBaseFrame(AOwner), FSeznamListBox(new TOwnerDrawnList(this)),
      FRecIS(std::make_unique<TInfoSloupecRec>()), FRecSZ(std::make_unique<TSeznamZaciRec>()),
      FRecSP(std::make_unique<TSeznamPrubeznaRec>()),
      FRecKU(std::make_unique<TKlasifikaceUpravaRec>()),
      FRecPZ(std::make_unique<TPrubeznaZaznamRec>()) {
    FSeznamListBox->setObjectName(QStringLiteral("SeznamListBox"));
    FSeznamListBox->setFont(ScreenFont(ListFontPixels));
    FSeznamListBox->setGeometry(rect());
    FZakPainter.InitItemSizes(FSeznamListBox->font());
    FSeznamListBox->SetItemHeight(FZakPainter.RowHeight());
    FSeznamListBox->SetDrawItem(
        [this](QPainter &APainter, const QRect &ARect, int AIndex, bool ASelected) {
            SeznamListBoxDrawItem(APainter, ARect, AIndex, ASelected);
        });
    connect(FSeznamListBox, &TOwnerDrawnList::ItemKeyUp, this,
            [this](int AKey) { SeznamListBoxKeyUp(AKey); });
    connect(FSeznamListBox, &TOwnerDrawnList::ItemMouseUp, this,
            [this](int AIndex, Qt::MouseButton AButton) { SeznamListBoxMouseUp(AIndex, AButton); });
}

TPrubeznaFrame::~TPrubeznaFrame() {
    // The items point at the pupils, which go with the records.
    delete FSeznamListBox;
}

void TPrubeznaFrame::SetFrameProperty() {
    SetListScreenAppearance();
    FSeznamListBox->SetBackgroundColor(QColor::fromRgb(ScreenBackgroundColor));
}

void TPrubeznaFrame::SetControlVisible() {
    const bool hasItems = FSeznamListBox->Count() > 0;
    FSeznamListBox->setVisible(hasItems);
    PrazdnyLabel()->setVisible(!hasItems);
}

void TPrubeznaFrame::FrameResize() {
    TBaseFrame::FrameResize();
    FSeznamListBox->viewport()->update();
}

void TPrubeznaFrame::SetFormProperty(QWidget *AForm) {
    PlaceFullHeight(AForm);
}

void TPrubeznaFrame::resizeEvent(QResizeEvent *AEvent) {
    TBaseFrame::resizeEvent(AEvent);
    FSeznamListBox->setGeometry(rect());
}

void TPrubeznaFrame::SetFocusControl() {
    if (parentWidget() != nullptr && parentWidget()->isVisible() && FSeznamListBox->isVisible())
        FSeznamListBox->setFocus();
}

bool TPrubeznaFrame::IsVyberData() const {
    return IsPickerShown();
}

TPrubeznaActivityRec *TPrubeznaFrame::CurrentColumn() const {
    return dynamic_cast<TPrubeznaActivityRec *>(Settings->GetCurrentActivity());
}

int TPrubeznaFrame::GradingPKTrida() const {
    const TPrubeznaActivityRec *current = CurrentColumn();
    if (current == nullptr)
        return 0;
    const bool group = current->Message() == WM_PRUBEZNA_SKUPINA ||
                       current->Message() == WM_PRUBEZNAZNAMKA_SKUPINA;
    return group ? GradingClassKey(0, current->PKKlasSkupina()) : current->PKTrida();
}

// --- Loading --------------------------------------------------------------------------------

bool TPrubeznaFrame::SetData() {
    bool result = TBaseFrame::SetData();
    FSeznamListBox->Clear();
    SetControlVisible();
    if (result)
        result = LoadSheet();
    if (result) {
        for (const auto &zak : FRecSP->PrubeznaList())
            if (zak != nullptr)
                FSeznamListBox->AddItem(zak->GetIdentifikaceStr(),
                                        static_cast<const TSeznamPrubeznaZakRec *>(zak.get()));
        FSeznamListBox->SetItemIndex(FSeznamListBox->Count() > 0 ? 0 : -1);
        SetControlVisible();
        SetActivityItem();
    }
    return result;
}

bool TPrubeznaFrame::LoadSheet() {
    const TPrubeznaActivityRec *current = CurrentColumn();
    if (current == nullptr || current->RecSS() == nullptr ||
        (current->Message() != WM_PRUBEZNA_TRIDA && current->Message() != WM_PRUBEZNA_SKUPINA))
        return false;
    const int pkTrida = GradingPKTrida();
    FRecIS->SetPKSloupec(current->RecSS()->FPKSloupec);
    FRecSZ->SetPKSkupina(current->PKSkupina());
    FRecSZ->SetPKTrida(pkTrida);
    FRecSZ->SetPKPredmet(current->PKPredmet());
    FRecSP->SetPKSkupina(current->PKSkupina());
    FRecSP->SetPKTrida(pkTrida);
    FRecSP->SetPKPredmet(current->PKPredmet());
    FRecSP->SetPKSloupec(current->RecSS()->FPKSloupec);
    return DataDM->LoadPrubeznaLists(FRecIS.get(), FRecSZ.get(), FRecSP.get());
}

void TPrubeznaFrame::SetActivityItem() {
    const TActivityRec *current = Settings->GetCurrentActivity();
    if (FSeznamListBox->Count() == 0)
        return;
    int found = 0;
    for (int i = 0; current != nullptr && current->TypAktivni() == TypAktivniRadek &&
                    i < FSeznamListBox->Count();
         ++i)
        if (FSeznamListBox->ItemObject<TSeznamPrubeznaZakRec>(i)->FPKZak == current->PKAktivni1()) {
            found = i;
            break;
        }
    FSeznamListBox->SetItemIndex(found);
    FSeznamListBox->ScrollIntoView(found);
}

TSeznamPrubeznaZakRec *TPrubeznaFrame::SelectedZak() const {
    // The items point into FRecSP's list, which this screen owns and updates.
    return const_cast<TSeznamPrubeznaZakRec *>(
        FSeznamListBox->ItemObject<TSeznamPrubeznaZakRec>(FSeznamListBox->ItemIndex()));
}

// --- Painting -------------------------------------------------------------------------------

QStringList TPrubeznaFrame::RowTexts(int AIndex) const {
    return TPrubeznaZakPainter::Texts(FSeznamListBox->ItemObject<TSeznamPrubeznaZakRec>(AIndex));
}

void TPrubeznaFrame::SeznamListBoxDrawItem(QPainter &APainter, const QRect &ARect, int AIndex,
                                           bool ASelected) {
    TRowCanvas canvas(APainter, FSeznamListBox->font());
    canvas.Background(ARect, ASelected);
    FZakPainter.DrawTexts(canvas, ARect, RowTexts(AIndex));
    canvas.BottomLine(ARect);
}

// --- Input ----------------------------------------------------------------------------------

void TPrubeznaFrame::SeznamListBoxKeyUp(int AKey) {
    if (AKey == Qt::Key_Delete)
        OpenZruseni(SelectedZak());
    else
        OpenZnamka(SelectedZak());
}

void TPrubeznaFrame::SeznamListBoxMouseUp(int AIndex, Qt::MouseButton AButton) {
    if (IsVyberData()) {
        // A click beside the open picker only closes it.
        PostWindowMessage(this, WM_VYBER_CANCEL);
        return;
    }
    if (AIndex < 0)
        return;
    auto *zak = const_cast<TSeznamPrubeznaZakRec *>(
        FSeznamListBox->ItemObject<TSeznamPrubeznaZakRec>(AIndex));
    if (AButton == Qt::LeftButton) {
        OpenZnamka(zak);
    } else if (AButton == Qt::RightButton && zak != nullptr && zak->FPKZnamka != 0) {
        // The overlay is about the row it was opened on, which the reload after it reads.
        FSeznamListBox->SetItemIndex(AIndex);
        OpenZruseni(zak);
    }
}

// Only for a pupil with a grade; the overlay gets a copy of the row.
void TPrubeznaFrame::OpenZruseni(const TSeznamPrubeznaZakRec *ARecSPZ) {
    if (ARecSPZ == nullptr || ARecSPZ->FPKZnamka == 0 || parentWidget() == nullptr)
        return;
    if (FZnamkaZruseniFrame == nullptr) {
        FZnamkaZruseniFrame = CreatePicker<TPrubeznaZnamkaZruseniFrame>();
        FZnamkaZruseniFrame->SetData();
    }
    if (FZnamkaZruseniFrame->SetSeznamPrubeznaZakRec(ARecSPZ))
        ShowPicker(FZnamkaZruseniFrame);
}

void TPrubeznaFrame::OpenZnamka(TSeznamPrubeznaZakRec *ARecSPZ) {
    if (ARecSPZ == nullptr || parentWidget() == nullptr)
        return;
    if (FRecIS->IsZnamkaZmena()) {
        const TActivityRec *current = Settings->GetCurrentActivity();
        if (current == nullptr)
            return;
        const quint32 message = current->Message() == WM_PRUBEZNA_TRIDA ? WM_PRUBEZNAZNAMKA_TRIDA
                                                                        : WM_PRUBEZNAZNAMKA_SKUPINA;
        OpenNextScreen(
            {WM_PRUBEZNA_TRIDA, WM_PRUBEZNA_SKUPINA},
            std::make_unique<TPrubeznaZnamkaActivityRec>(), message,
            [ARecSPZ](TActivityRec &ANext) {
                static_cast<TPrubeznaZnamkaActivityRec &>(ANext).RecSPZ()->Assign(ARecSPZ);
            },
            TypAktivniRadek, ARecSPZ->FPKZak, 0);
        return;
    }
    if (FVyberZnamkyFrame == nullptr) {
        FVyberZnamkyFrame = CreatePicker<TVyberPrubeznaZnamkyFrame>();
        FVyberZnamkyFrame->SetData();
    }
    FVyberZnamkyFrame->SetPKZnamka(ARecSPZ->FPKZnamka);
    ShowPicker(FVyberZnamkyFrame);
}

bool TPrubeznaFrame::WindowMessage(const TWindowMessageEvent &AMessage) {
    switch (AMessage.Msg()) {
    case WM_VYBER_CANCEL:
        if (IsVyberData())
            HideOverlays();
        return true;
    case WM_VYBER_SELECT:
        if (IsVyberData() && AMessage.WParam() == VyberZnamka) {
            HideOverlays();
            SavePickedZnamka();
            FSeznamListBox->viewport()->update();
        } else if (IsVyberData() && AMessage.WParam() == VyberZruseni) {
            // The overlay has saved; the row shows what the server holds now.
            HideOverlays();
            LoadZnamka(SelectedZak());
            FSeznamListBox->viewport()->update();
        }
        return true;
    default:
        return false;
    }
}

void TPrubeznaFrame::HideOverlays() {
    for (TBaseFrame *overlay : {static_cast<TBaseFrame *>(FVyberZnamkyFrame),
                                static_cast<TBaseFrame *>(FZnamkaZruseniFrame)})
        if (overlay != nullptr && overlay->isVisible())
            HidePicker(overlay);
}

// --- Saving ---------------------------------------------------------------------------------

// The picked grade with the column's date, teacher and note; the row then shows what the
// server holds.
void TPrubeznaFrame::SavePickedZnamka() {
    const TPrubeznaActivityRec *current = CurrentColumn();
    TSeznamPrubeznaZakRec *zak = SelectedZak();
    if (FVyberZnamkyFrame == nullptr || current == nullptr || zak == nullptr)
        return;
    FRecKU->SetPKZak(zak->FPKZak);
    FRecKU->SetPKUcitel(FRecIS->PKUcitel());
    FRecKU->SetPKPredmet(current->PKPredmet());
    FRecKU->SetPKTrida(GradingPKTrida());
    FRecKU->SetPKSloupec(FRecIS->PKSloupec());
    FRecKU->SetPKZnamka(FVyberZnamkyFrame->GetPKZnamka());
    FRecKU->SetPKZkouseni(FRecIS->PKZkouseni());
    FRecKU->SetDatum(FRecIS->Datum());
    FRecKU->SetPoznamka(FRecIS->Poznamka());
    FRecKU->SetPKUzivInet(UserAccess->PKUzivatel());
    FRecKU->SetClient(Settings->GetClient());
    if (DataDM->SavePrubeznaUprava(FRecKU.get()))
        LoadZnamka(zak);
}

void TPrubeznaFrame::LoadZnamka(TSeznamPrubeznaZakRec *ARecSPZ) {
    const TPrubeznaActivityRec *current = CurrentColumn();
    if (current == nullptr || ARecSPZ == nullptr)
        return;
    FRecPZ->SetPKZak(ARecSPZ->FPKZak);
    FRecPZ->SetPKPredmet(current->PKPredmet());
    FRecPZ->SetPKSloupec(FRecIS->PKSloupec());
    FRecPZ->SetPKTrida(GradingPKTrida());
    if (!DataDM->LoadPrubeznaZaznam(FRecPZ.get()))
        return;
    ARecSPZ->FPKZnamka = FRecPZ->PKZnamka();
    ARecSPZ->FDatum = FRecPZ->Datum();
    ARecSPZ->FPoznamka = FRecPZ->Poznamka();
}
