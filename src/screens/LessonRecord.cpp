#include "screens/LessonRecord.h"

#include "core/LessonRecordContext.h"
#include "core/Messages.h"
#include "core/NavigationContext.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/AbsenceQueries.h"
#include "data/AbsenceSheetContext.h"
#include "data/ClassBookQueries.h"
#include "data/DataModule.h"
#include "data/PupilAbsenceContext.h"
#include "screens/ScreenControls.h"
#include "screens/ScreenTexts.h"
#include "ui/OwnerDrawnList.h"
#include "ui/WindowMessageEvent.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

constexpr int TabHeight = 30;
constexpr int PageControlPointSize = 9;

constexpr unsigned ZapisMessages[3] = {WM_ZAPIS_TRIDA, WM_ZAPIS_PRAVE, WM_ZAPIS_UCITEL};
constexpr unsigned HistorieMessages[3] = {WM_HISTORIE_TRIDA, WM_HISTORIE_PRAVE, WM_HISTORIE_UCITEL};
constexpr unsigned ZakAbsenceMessages[3] = {WM_ZAK_ABSENCE_TRIDA, WM_ZAK_ABSENCE_PRAVE,
                                            WM_ZAK_ABSENCE_UCITEL};
constexpr unsigned AbsenceMessages[3] = {WM_ABSENCE_TRIDA, WM_ABSENCE_PRAVE, WM_ABSENCE_UCITEL};

// AMessages[0..2] for a lesson opened from a class's day, the lesson now or the teacher's day;
// 0 for any other context.
unsigned ByContext(unsigned AContext, const unsigned (&AMessages)[3]) {
    switch (AContext) {
    case WM_ZAZNAM_TRIDA:
        return AMessages[0];
    case WM_ZAZNAM_PRAVE:
        return AMessages[1];
    case WM_ZAZNAM_UCITEL:
        return AMessages[2];
    default:
        return 0;
    }
}

void ClearAktivni(TActivityRec *AContext) {
    AContext->SetTypAktivni(0);
    AContext->SetPKAktivni1(0);
    AContext->SetPKAktivni2(0);
}

// Tabs of a fixed width, 30 px high.
class TPageTabBar : public QTabBar {
public:
    explicit TPageTabBar(QWidget *AParent) : QTabBar(AParent) {}
    void SetTabWidth(int AWidth) {
        FTabWidth = AWidth;
        updateGeometry();
        adjustSize();
    }

protected:
    QSize tabSizeHint(int) const override { return QSize(qMax(0, FTabWidth), TabHeight); }
    QSize minimumTabSizeHint(int AIndex) const override { return tabSizeHint(AIndex); }

private:
    int FTabWidth = 100;
};

} // namespace

TPageControl::TPageControl(QWidget *AParent) : QTabWidget(AParent) {
    setTabBar(new TPageTabBar(this));
    setDocumentMode(true);
}

void TPageControl::SetTabWidth(int AWidth) {
    static_cast<TPageTabBar *>(tabBar())->SetTabWidth(AWidth);
}

QWidget *TPageControl::AddListPage(TOwnerDrawnList *AList, const TResString &AText,
                                   const QString &AName) {
    auto *sheet = new QWidget;
    sheet->setObjectName(AName);
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(AList);
    addTab(sheet, GetResString(&AText));
    return sheet;
}

void TPageControl::SetTabFont() {
    SetPointSize(this, PageControlPointSize);
    SetTextColor(tabBar(), SecondaryTextColor);
}

// --- TTridniKnihaZaznamFrame ----------------------------------------------------------------

TTridniKnihaZaznamFrame::TTridniKnihaZaznamFrame(QWidget *AOwner)
    : TBaseFrame(AOwner), FPageControl(new TPageControl(this)), FZapisListBox(new TOwnerDrawnList),
      FAbsenceListBox(new TOwnerDrawnList),
      FRecTKPD(std::make_unique<TTridniKnihaPrehledDataRec>()),
      FRecTKAZ(std::make_unique<TTridniKnihaAbsenceZaciRec>()) {
    FPageControl->setObjectName(QStringLiteral("PageControl"));
    FZapisListBox->setObjectName(QStringLiteral("ZapisListBox"));
    FAbsenceListBox->setObjectName(QStringLiteral("AbsenceListBox"));
    FZapisTabSheet =
        FPageControl->AddListPage(FZapisListBox, rsZapisTab, QStringLiteral("ZapisTabSheet"));
    FAbsenceTabSheet =
        FPageControl->AddListPage(FAbsenceListBox, rsAbsenceTab, QStringLiteral("AbsenceTabSheet"));
    FPageControl->setGeometry(rect());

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
        TOwnerDrawnList *list = IsTridniKnihaZaznamZapis() ? FZapisListBox : FAbsenceListBox;
        if (FPageControl->isAncestorOf(QApplication::focusWidget()))
            list->setFocus(Qt::OtherFocusReason);
        PageControlChange();
    });
}

TTridniKnihaZaznamFrame::~TTridniKnihaZaznamFrame() {
    // The lists' items point at the rows and pupils, which go with the records.
    delete FPageControl;
}

void TTridniKnihaZaznamFrame::SetFrameProperty() {
    SetListScreenAppearance();
    FPageControl->SetTabFont();
    FZapisRowPainter.InitItemSizes(FZapisListBox->font());
    FAbsenceRowPainter.InitItemSizes(FAbsenceListBox->font());
    FAbsenceListBox->SetItemHeight(FAbsenceRowPainter.ItemHeight());
    const QSignalBlocker blocker(FPageControl);
    FPageControl->setCurrentWidget(FZapisTabSheet);
}

void TTridniKnihaZaznamFrame::SetControlVisible() {}

void TTridniKnihaZaznamFrame::SetFormProperty(QWidget *AForm) {
    PlaceFullHeight(AForm);
}

void TTridniKnihaZaznamFrame::resizeEvent(QResizeEvent *AEvent) {
    TBaseFrame::resizeEvent(AEvent);
    // The pages fill the screen whatever its size, each tab half as wide.
    FrameResize();
}

void TTridniKnihaZaznamFrame::FrameResize() {
    TBaseFrame::FrameResize();
    FPageControl->setGeometry(rect());
    FPageControl->SetTabWidth(FPageControl->width() / 2 - 2);
}

bool TTridniKnihaZaznamFrame::IsTridniKnihaZaznamZapis() const {
    return FPageControl->currentWidget() == FZapisTabSheet;
}

bool TTridniKnihaZaznamFrame::IsTridniKnihaZaznamAbsence() const {
    return FPageControl->currentWidget() == FAbsenceTabSheet;
}

TTridniKnihaZaznamActivityRec *TTridniKnihaZaznamFrame::CurrentLesson() const {
    return Settings != nullptr
               ? dynamic_cast<TTridniKnihaZaznamActivityRec *>(Settings->GetCurrentActivity())
               : nullptr;
}

bool TTridniKnihaZaznamFrame::SetData() {
    bool result = TBaseFrame::SetData();
    if (result) {
        FZapisListBox->Clear();
        FAbsenceListBox->Clear();
        result = LoadFrameData();
    }
    if (result)
        FillLists();
    SetActivityItem();
    return result;
}

bool TTridniKnihaZaznamFrame::LoadFrameData() {
    TTridniKnihaZaznamActivityRec *current = CurrentLesson();
    if (current == nullptr || DataDM == nullptr)
        return false;
    FPKTrida = current->PKTrida();
    FTridaZkratka = current->TridaZkratka();
    FRecTKPD->SetPKSkupina(current->PKSkupina());
    FRecTKPD->SetPKTrida(current->PKTrida());
    FRecTKPD->SetPKKlasSkupina(current->PKKlasSkupina());
    FRecTKPD->SetDatum(current->Datum());
    FRecTKPD->SetPKTridniKniha(current->PKTridniKniha());
    if (!DataDM->LoadTridniKnihaPrehledDataRec(FRecTKPD.get()))
        return false;
    const TTridniKnihaPrehledRec *record =
        FRecTKPD->GetTridniKnihaPrehledRec(current->PKTridniKniha());
    if (record == nullptr)
        return false;
    BuildZapisList(FZapisList, *record, FTridaZkratka);
    FRecTKAZ->SetPKSkupina(current->PKSkupina());
    FRecTKAZ->SetPKTrida(current->PKTrida());
    FRecTKAZ->SetPKKlasSkupina(current->PKKlasSkupina());
    FRecTKAZ->SetDatum(current->Datum());
    FRecTKAZ->SetPKHodina(record->FPKHodina);
    return DataDM->LoadTridniKnihaAbsenceZaciRec(FRecTKAZ.get());
}

void TTridniKnihaZaznamFrame::FillLists() {
    std::vector<TOwnerDrawnItem> zapis;
    for (const auto &row : FZapisList)
        zapis.push_back(
            {row->GetTitle(), QVariant::fromValue<const TTridniKnihaZaznamZapisRec *>(row.get())});
    FZapisListBox->SetItems(std::move(zapis));
    FZapisListBox->SetItemIndex(FZapisListBox->Count() > 0 ? 0 : -1);

    std::vector<TOwnerDrawnItem> zaci;
    for (const auto &zak : FRecTKAZ->ZaciAbsenceList())
        zaci.push_back(
            {zak->FCeleJmeno, QVariant::fromValue<const TTridniKnihaZakAbsenceRec *>(zak.get())});
    FAbsenceListBox->SetItems(std::move(zaci));
    FAbsenceListBox->SetItemIndex(FAbsenceListBox->Count() > 0 ? 0 : -1);

    FZapisListBox->ItemsMeasureChanged();
}

const TTridniKnihaZaznamZapisRec *TTridniKnihaZaznamFrame::SelectedZapis() const {
    return FZapisListBox->ItemObject<TTridniKnihaZaznamZapisRec>(FZapisListBox->ItemIndex());
}

const TTridniKnihaZakAbsenceRec *TTridniKnihaZaznamFrame::SelectedZak() const {
    return FAbsenceListBox->ItemObject<TTridniKnihaZakAbsenceRec>(FAbsenceListBox->ItemIndex());
}

// --- Pages, focus, coming back --------------------------------------------------------------

void TTridniKnihaZaznamFrame::SetActivityItem() {
    const TActivityRec *current = Settings != nullptr ? Settings->GetCurrentActivity() : nullptr;
    const int typ = current != nullptr ? current->TypAktivni() : 0;
    if (typ == TypAktivniZapis) {
        const QSignalBlocker blocker(FPageControl);
        FPageControl->setCurrentWidget(FZapisTabSheet);
        int found = FZapisListBox->Count() > 0 ? 0 : -1;
        for (int i = 0; i < FZapisListBox->Count(); ++i)
            if (static_cast<int>(FZapisListBox->ItemObject<TTridniKnihaZaznamZapisRec>(i)->FTyp) ==
                current->PKAktivni1()) {
                found = i;
                break;
            }
        FZapisListBox->SetItemIndex(found);
        FZapisListBox->ScrollIntoView(found);
    } else if (typ == TypAktivniZak) {
        const QSignalBlocker blocker(FPageControl);
        FPageControl->setCurrentWidget(FAbsenceTabSheet);
        int found = FAbsenceListBox->Count() > 0 ? 0 : -1;
        for (int i = 0; i < FAbsenceListBox->Count(); ++i)
            if (FAbsenceListBox->ItemObject<TTridniKnihaZakAbsenceRec>(i)->FPKZak ==
                current->PKAktivni1()) {
                found = i;
                break;
            }
        FAbsenceListBox->SetItemIndex(found);
        FAbsenceListBox->ScrollIntoView(found);
    }
    PageControlChange();
}

void TTridniKnihaZaznamFrame::PageControlChange() {
    PostToMainForm(WM_UPDATE_TITLE);
}

void TTridniKnihaZaznamFrame::SetFocusControl() {
    const TActivityRec *current = Settings != nullptr ? Settings->GetCurrentActivity() : nullptr;
    const int typ = current != nullptr ? current->TypAktivni() : 0;
    if (typ != TypAktivniZapis && typ != TypAktivniZak) {
        const QSignalBlocker blocker(FPageControl);
        FPageControl->setCurrentWidget(FZapisTabSheet);
    }
    if (parentWidget() != nullptr && parentWidget()->isVisible())
        (IsTridniKnihaZaznamZapis() ? FZapisListBox : FAbsenceListBox)->setFocus();
}

void TTridniKnihaZaznamFrame::Refresh() {
    TTridniKnihaZaznamActivityRec *current = CurrentLesson();
    if (current == nullptr || parentWidget() == nullptr ||
        ByContext(current->Message(), ZapisMessages) == 0)
        return;
    ClearAktivni(current);
    if (IsTridniKnihaZaznamZapis()) {
        current->SetTypAktivni(TypAktivniZapis);
        if (const TTridniKnihaZaznamZapisRec *row = SelectedZapis())
            current->SetPKAktivni1(static_cast<int>(row->FTyp));
    } else if (IsTridniKnihaZaznamAbsence()) {
        current->SetTypAktivni(TypAktivniZak);
        if (const TTridniKnihaZakAbsenceRec *zak = SelectedZak())
            current->SetPKAktivni1(zak->FPKZak);
    }
    PostToMainForm(current->Message());
}

// --- Painting the pupils --------------------------------------------------------------------

void TTridniKnihaZaznamFrame::AbsenceListBoxDrawItem(QPainter &APainter, const QRect &ARect,
                                                     int AIndex, bool ASelected) {
    FAbsenceRowPainter.DrawItem(APainter, FAbsenceListBox->font(), ARect,
                                FAbsenceListBox->ItemObject<TTridniKnihaZakAbsenceRec>(AIndex),
                                ASelected, ARect.width() - 65);
}

// --- Opening the next screens ---------------------------------------------------------------

void TTridniKnihaZaznamFrame::AbsenceListBoxKeyUp(int) {
    OpenZakAbsence(SelectedZak());
}

void TTridniKnihaZaznamFrame::AbsenceListBoxMouseUp(int AIndex, Qt::MouseButton AButton) {
    if (AButton == Qt::LeftButton && AIndex >= 0)
        OpenZakAbsence(FAbsenceListBox->ItemObject<TTridniKnihaZakAbsenceRec>(AIndex));
}

void TTridniKnihaZaznamFrame::OpenZakAbsence(const TTridniKnihaZakAbsenceRec *ARecZA) {
    TTridniKnihaZaznamActivityRec *current = CurrentLesson();
    if (current == nullptr || parentWidget() == nullptr || ARecZA == nullptr)
        return;
    ClearAktivni(current);
    auto next = std::make_unique<TTridniKnihaZakAbsenceActivityRec>();
    next->Assign(current);
    next->RecZA()->Assign(ARecZA);
    const unsigned message = ByContext(current->Message(), ZakAbsenceMessages);
    next->SetMessage(message);
    current->SetTypAktivni(TypAktivniZak);
    current->SetPKAktivni1(ARecZA->FPKZak);
    if (message != 0 && Settings->RegisterActivity(std::move(next)))
        PostToMainForm(message);
}

void TTridniKnihaZaznamFrame::OpenFromZapis(const unsigned (&AMessages)[3]) {
    TTridniKnihaZaznamActivityRec *current = CurrentLesson();
    const TTridniKnihaZaznamZapisRec *row = SelectedZapis();
    if (!IsTridniKnihaZaznamZapis() || current == nullptr || parentWidget() == nullptr ||
        row == nullptr)
        return;
    ClearAktivni(current);
    auto next = std::make_unique<TTridniKnihaZaznamActivityRec>();
    next->Assign(current);
    const unsigned message = ByContext(current->Message(), AMessages);
    next->SetMessage(message);
    current->SetTypAktivni(TypAktivniZapis);
    current->SetPKAktivni1(static_cast<int>(row->FTyp));
    if (message != 0 && Settings->RegisterActivity(std::move(next)))
        PostToMainForm(message);
}

void TTridniKnihaZaznamFrame::ExecuteMultiChoise() {
    TTridniKnihaZaznamActivityRec *current = CurrentLesson();
    const TTridniKnihaZakAbsenceRec *zak = SelectedZak();
    if (!IsTridniKnihaZaznamAbsence() || current == nullptr || parentWidget() == nullptr ||
        zak == nullptr)
        return;
    ClearAktivni(current);
    auto next = std::make_unique<TTridniKnihaAbsenceActivityRec>();
    next->Assign(current);
    next->RecPD()->Assign(FRecTKPD.get());
    next->RecAZ()->Assign(FRecTKAZ.get());
    const unsigned message = ByContext(current->Message(), AbsenceMessages);
    next->SetMessage(message);
    for (TActivityRec *context :
         {static_cast<TActivityRec *>(current), static_cast<TActivityRec *>(next.get())}) {
        context->SetTypAktivni(TypAktivniZak);
        context->SetPKAktivni1(zak->FPKZak);
    }
    if (message != 0 && Settings->RegisterActivity(std::move(next)))
        PostToMainForm(message);
}

bool TTridniKnihaZaznamFrame::WindowMessage(const TWindowMessageEvent &AMessage) {
    switch (AMessage.Msg()) {
    case WM_ACTION_EDIT:
        OpenFromZapis(ZapisMessages);
        return true;
    case WM_ACTION_HISTORY:
        OpenFromZapis(HistorieMessages);
        return true;
    case WM_ACTION_MULTICHOISE:
        ExecuteMultiChoise();
        return true;
    default:
        return false;
    }
}
