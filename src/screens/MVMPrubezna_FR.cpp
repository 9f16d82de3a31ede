/*
 * Lists the pupils of the current activity's column as owner-drawn rows and lets a grade be set
 * for a chosen pupil. SetData clears the list, LoadSheet fills FRecIS, FRecSZ and FRecSP from the
 * current TPrubeznaActivityRec and loads them through DataDM, and each entry of FRecSP's list then
 * becomes an item pointing at that entry. Choosing a row either opens a next screen, when
 * FRecIS->IsZnamkaZmena() holds, or shows a picker frame that is created once and reused. The
 * picker's WM_VYBER_SELECT saves through FRecKU and then reloads only that pupil's entry through
 * FRecPZ, so a repaint shows the stored values.
 */
#include "screens/MVMPrubezna_FR.h"

#include "core/MActivity.h"
#include "core/MMessages.h"
#include "core/MSettings.h"
#include "core/MWindowMessages.h"
#include "data/MPrubeznaActivity.h"
#include "data/MPrubeznaZnamkaActivity.h"
#include "data/MSeznamSloupceRec.h"
#include "data/MUserAccess.h"
#include "data/MVMData_DM.h"
#include "screens/MScreenResStrings.h"
#include "screens/MVMVyberPrubeznaZnamky_FR.h"
#include "ui/MOwnerDrawnList.h"
#include "ui/MRowCanvas.h"
#include "ui/MScreenFonts.h"
#include "ui/MWindowMessage.h"

#include <QLabel>

namespace {

constexpr int ListFontPixels = 12;
// Width of the left block in which "kat.č." and the catalogue number are each centred.
constexpr int KatalogBlockWidth = 50;
constexpr int ZnamkaPointSize = 14;
// Room for the grade at the right; it starts 55 pixels before the right edge, so 5 pixels stay
// free.
constexpr int ZnamkaWidth = 50;
// WM_VYBER_SELECT's first parameter from the grade picker.
constexpr qintptr VyberZnamka = 1;

} // namespace

// Row height and text offsets come from the list font's heights. For example, with a title height
// of 20 and a subtitle height of 15, rowHeight is 20 + 30 + 17 = 67, FKatalogCisloTop is (67 - 30
// - 4) / 2 = 16, and with a grade height of 24, FZnamkaTop is (67 - 1 - 24) / 2 = 21.
TPrubeznaFrame::TPrubeznaFrame(QWidget *AOwner)
    : TBaseFrame(AOwner), FSeznamListBox(new TOwnerDrawnList(this)),
      FRecIS(std::make_unique<TInfoSloupecRec>()), FRecSZ(std::make_unique<TSeznamZaciRec>()),
      FRecSP(std::make_unique<TSeznamPrubeznaRec>()),
      FRecKU(std::make_unique<TKlasifikaceUpravaRec>()),
      FRecPZ(std::make_unique<TPrubeznaZaznamRec>()) {
    FSeznamListBox->setObjectName(QStringLiteral("SeznamListBox"));
    FSeznamListBox->setFont(ScreenFont(ListFontPixels));
    // The list fills the frame; resizeEvent keeps it that way.
    FSeznamListBox->setGeometry(rect());
    const QFont &font = FSeznamListBox->font();
    FTitleHeight = TRowCanvas::TextHeight(font, RowTitlePointSize);
    FSubTitleHeight = TRowCanvas::TextHeight(font, RowSubTitlePointSize);
    FZnamkaHeight = TRowCanvas::TextHeight(font, ZnamkaPointSize);
    const int rowHeight = FTitleHeight + 2 * FSubTitleHeight + 17;
    FSeznamListBox->SetItemHeight(rowHeight);
    FKatalogCisloTop = (rowHeight - 2 * FSubTitleHeight - 4) / 2;
    FZnamkaTop = (rowHeight - 1 - FZnamkaHeight) / 2;
    FSeznamListBox->SetDrawItem(
        [this](QPainter &APainter, const QRect &ARect, int AIndex, bool ASelected) {
            SeznamListBoxDrawItem(APainter, ARect, AIndex, ASelected);
        });
    connect(FSeznamListBox, &TOwnerDrawnList::ItemKeyUp, this,
            [this](int AKey) { SeznamListBoxKeyUp(AKey); });
    connect(FSeznamListBox, &TOwnerDrawnList::ItemMouseUp, this,
            [this](int AIndex, Qt::MouseButton AButton) { SeznamListBoxMouseUp(AIndex, AButton); });
}

// Members are destroyed before the QWidget base deletes its children, so without this delete the
// list's items would outlive the entries they point at.
TPrubeznaFrame::~TPrubeznaFrame() {
    // The items point at the pupils, which go with the records.
    delete FSeznamListBox;
}

void TPrubeznaFrame::SetFrameProperty() {
    SetListScreenAppearance();
    FSeznamListBox->SetBackgroundColor(QColor::fromRgb(ScreenBackgroundColor));
}

// An empty list is hidden and PrazdnyLabel shown in its place.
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

// Focus goes to the list only when it is shown, which is never the case while it is empty.
void TPrubeznaFrame::SetFocusControl() {
    if (parentWidget() != nullptr && parentWidget()->isVisible() && FSeznamListBox->isVisible())
        FSeznamListBox->setFocus();
}

bool TPrubeznaFrame::IsVyberData() const {
    return IsPickerShown();
}

// Null when the current activity is not a TPrubeznaActivityRec.
TPrubeznaActivityRec *TPrubeznaFrame::CurrentColumn() const {
    return dynamic_cast<TPrubeznaActivityRec *>(Settings->GetCurrentActivity());
}

// The class key used by load, save and reload alike: for a group column it is derived from
// PKKlasSkupina through GradingClassKey, for a class column it is PKTrida, and 0 when there is no
// column.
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
    // The list is cleared and the visibility updated even when a load fails, so a failure shows
    // the empty label rather than the previous rows.
    bool result = TBaseFrame::SetData();
    FSeznamListBox->Clear();
    SetControlVisible();
    if (result)
        result = LoadSheet();
    if (result) {
        // Null entries are skipped, and each item's object is the entry itself, so later changes
        // to the entry show on repaint.
        for (const auto &zak : FRecSP->PrubeznaList())
            if (zak != nullptr)
                FSeznamListBox->AddItem(zak->GetIdentifikaceStr(),
                                        static_cast<const TSeznamPrubeznaZakRec *>(zak.get()));
        FSeznamListBox->SetItemIndex(FSeznamListBox->Count() > 0 ? 0 : -1);
        SetControlVisible();
        // Moves the selection from the first row to the pupil remembered in the activity, when
        // there is one.
        SetActivityItem();
    }
    return result;
}

// Only class and group columns with a RecSS are loaded; any other activity gives false and leaves
// the list empty.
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

// The search runs only for an active row of type TypAktivniRadek; with no match, row 0 is
// selected. For example, if PKAktivni1 equals the FPKZak of row 3, row 3 is selected and scrolled
// into view.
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
    // Five texts per row; none when the item has no object, and an empty grade when FPKZnamka is
    // 0.
    const auto *zak = FSeznamListBox->ItemObject<TSeznamPrubeznaZakRec>(AIndex);
    if (zak == nullptr)
        return {};
    return {zak->GetKatalogCisloStr(), zak->FCeleJmeno, zak->GetDatumStr(), zak->FPoznamka,
            zak->FPKZnamka != 0 ? DataDM->GetPrubeznaZnamkaZkratka(zak->FPKZnamka) : QString()};
}

// "kat.č." over the catalogue number at the left; name, date and note of the grade in the
// middle; the grade large at the right.
void TPrubeznaFrame::SeznamListBoxDrawItem(QPainter &APainter, const QRect &ARect, int AIndex,
                                           bool ASelected) {
    TRowCanvas canvas(APainter, FSeznamListBox->font());
    canvas.Background(ARect, ASelected);
    const QStringList texts = RowTexts(AIndex);
    // Anything other than five texts leaves the row with only its background and bottom line.
    if (texts.size() == 5) {
        const int x0 = ARect.left() + 5;
        int y = ARect.top() + FKatalogCisloTop;
        // The text is fitted to the block first and then centred by its fitted width; a 30-pixel
        // text starts at x0 + 10.
        const auto centred = [&](const QString &AText) {
            const QString text = canvas.Fit(AText, KatalogBlockWidth);
            canvas.TextOut(x0 + (KatalogBlockWidth - canvas.TextWidth(text)) / 2, y, text);
        };
        canvas.SetFont(RowSubTitlePointSize, false, SecondaryTextColor);
        centred(GetResString(&rsKatalogCislo));
        y += FSubTitleHeight + 3;
        canvas.SetFont(RowSubTitlePointSize, true, SecondaryTextColor);
        centred(texts.at(0));

        // The middle column starts after the 5-pixel margin, the 50-pixel block and a 5-pixel gap;
        // subtracting 120 leaves 60 pixels at the right for the grade.
        const int x = ARect.left() + 60;
        const int room = ARect.width() - 120;
        y = ARect.top() + 5;
        canvas.SetFont(RowTitlePointSize, true, MainTextColor);
        canvas.TextOut(x, y, canvas.Fit(texts.at(1), room));
        y += FTitleHeight + 3;
        canvas.SetFont(RowSubTitlePointSize, false, SecondaryTextColor);
        canvas.TextOut(x, y, canvas.Fit(texts.at(2), room));
        y += FSubTitleHeight + 3;
        canvas.TextOut(x, y, canvas.Fit(texts.at(3), room));

        canvas.SetFont(ZnamkaPointSize, false, MainTextColor);
        canvas.TextOut(ARect.right() + 1 - 55, ARect.top() + FZnamkaTop,
                       canvas.Fit(texts.at(4), ZnamkaWidth));
    }
    canvas.BottomLine(ARect);
}

// --- Input ----------------------------------------------------------------------------------

// Delete and the right button belong to the cancel overlay, which is not offered yet.
void TPrubeznaFrame::SeznamListBoxKeyUp(int AKey) {
    // Every key released in the list except Delete opens the selected pupil.
    if (AKey != Qt::Key_Delete)
        OpenZnamka(SelectedZak());
}

void TPrubeznaFrame::SeznamListBoxMouseUp(int AIndex, Qt::MouseButton AButton) {
    // While the picker is shown, any click closes it through a posted message instead of opening
    // another pupil.
    if (IsVyberData()) {
        // A click beside the open picker only closes it.
        PostWindowMessage(this, WM_VYBER_CANCEL);
        return;
    }
    // Only the left button on an existing row opens a pupil.
    if (AButton == Qt::LeftButton && AIndex >= 0)
        OpenZnamka(const_cast<TSeznamPrubeznaZakRec *>(
            FSeznamListBox->ItemObject<TSeznamPrubeznaZakRec>(AIndex)));
}

void TPrubeznaFrame::OpenZnamka(TSeznamPrubeznaZakRec *ARecSPZ) {
    if (ARecSPZ == nullptr || parentWidget() == nullptr)
        return;
    // The next screen gets the same kind as this one (class or group), a copy of the pupil's
    // entry, and the pupil key as the active row, which is the value that SetActivityItem matches
    // when this list is shown again.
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
    // The picker is built and loaded once; each opening only presets the pupil's current grade.
    if (FVyberZnamkyFrame == nullptr) {
        FVyberZnamkyFrame = CreatePicker<TVyberPrubeznaZnamkyFrame>();
        FVyberZnamkyFrame->SetData();
    }
    FVyberZnamkyFrame->SetPKZnamka(ARecSPZ->FPKZnamka);
    ShowPicker(FVyberZnamkyFrame);
}

// Both picker messages count as handled even when no picker is shown; any other message is left to
// the caller.
bool TPrubeznaFrame::WindowMessage(const TWindowMessageEvent &AMessage) {
    switch (AMessage.Msg()) {
    case WM_VYBER_CANCEL:
        if (IsVyberData())
            HidePicker(FVyberZnamkyFrame);
        return true;
    case WM_VYBER_SELECT:
        // The picker is hidden before saving, and the repaint after the save shows the reloaded
        // entry.
        if (IsVyberData() && AMessage.WParam() == VyberZnamka) {
            HidePicker(FVyberZnamkyFrame);
            SavePickedZnamka();
            FSeznamListBox->viewport()->update();
        }
        return true;
    default:
        return false;
    }
}

// --- Saving ---------------------------------------------------------------------------------

// The picked grade with the column's date, teacher and note; the row then shows what the
// server holds.
void TPrubeznaFrame::SavePickedZnamka() {
    const TPrubeznaActivityRec *current = CurrentColumn();
    TSeznamPrubeznaZakRec *zak = SelectedZak();
    // Nothing is saved without a picker, a column and a selected pupil.
    if (FVyberZnamkyFrame == nullptr || current == nullptr || zak == nullptr)
        return;
    // The request combines the pupil, the column fields held by FRecIS, the picked grade, the
    // current user and the client.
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
    // Only a successful save reloads the row; after a failure the row keeps its old values.
    if (DataDM->SavePrubeznaUprava(FRecKU.get()))
        LoadZnamka(zak);
}

// Reads the pupil's stored grade, date and note back into the entry that the list item points at;
// if the load fails, the entry stays as it was.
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
