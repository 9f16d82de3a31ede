#include "screens/SubjectHistory.h"

#include "core/LessonRecordContext.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "data/ClassBookQueries.h"
#include "data/DataModule.h"
#include "screens/LessonEntryTexts.h"
#include "screens/ScreenTexts.h"
#include "ui/OwnerDrawnList.h"
#include "ui/RowCanvas.h"

#include <QLabel>
#include <QPainter>

namespace {

constexpr QRgb TemaMissingColor = 0xC0C0C0;

// What a row shows of one record.
struct THistorieRow {
    QString Predmet;
    QString Poradi;
    QString Vyuka;
    QString Skupina;
    QString SkupinaDruh;
    QString Datum;
    QString Ucitel;
    QString Tema;
    bool HasTema = false;
};

THistorieRow HistorieRow(const TTridniKnihaZaznamRec &ARec) {
    THistorieRow row;
    row.Predmet = DataDM->GetPrSkolaNazev(ARec.PKPredmet());
    if (ARec.Poradi() != 0)
        row.Poradi = GetResStringFmt(&rsPoradiHodiny, {ARec.Poradi()});
    row.Vyuka = ARec.VyukaStr();
    if (ARec.PKKlasSkupina() != 0) {
        row.Skupina = DataDM->GetKlasSkupinaZkratka(ARec.PKKlasSkupina());
        row.SkupinaDruh = GetResString(&rsHistorieKlasSkupina);
    } else if (ARec.PKTrida() != 0) {
        row.Skupina = DataDM->GetTridaZkratka(ARec.PKTrida());
        row.SkupinaDruh = GetResString(&rsCelaTrida);
    }
    row.Datum = ARec.DatumStr();
    row.Ucitel = DataDM->GetUcitelCeleJmeno(ARec.PKUcitel());
    row.HasTema = !ARec.Tema().isEmpty();
    row.Tema = row.HasTema ? ARec.Tema() : GetResString(&rsHistorieTemaNezadano);
    return row;
}

} // namespace

TTridniKnihaHistoriePredmetFrame::TTridniKnihaHistoriePredmetFrame(QWidget *AOwner)
    : TBaseFrame(AOwner), FSeznamListBox(new TOwnerDrawnList(this)),
      FRecHPD(std::make_unique<TTridniKnihaHistoriePredmetDataRec>()) {
    FSeznamListBox->setObjectName(QStringLiteral("SeznamListBox"));
    FSeznamListBox->setGeometry(rect());
    FSeznamListBox->hide();
    FSeznamListBox->SetDrawItem(
        [this](QPainter &APainter, const QRect &ARect, int AIndex, bool ASelected) {
            SeznamListBoxDrawItem(APainter, ARect, AIndex, ASelected);
        });
}

TTridniKnihaHistoriePredmetFrame::~TTridniKnihaHistoriePredmetFrame() {
    // The items point at the records.
    delete FSeznamListBox;
}

void TTridniKnihaHistoriePredmetFrame::SetFrameProperty() {
    SetListScreenAppearance();
    PrazdnyLabel()->setText(GetResString(&rsHistorieZadneZaznamy));
    PrazdnyLabel()->adjustSize();
    FSeznamListBox->SetBackgroundColor(QColor::fromRgb(ScreenBackgroundColor));
    FTitleHeight = TRowCanvas::TextHeight(FSeznamListBox->font(), RowTitlePointSize);
    FSubTitleHeight = TRowCanvas::TextHeight(FSeznamListBox->font(), RowSubTitlePointSize);
    FSeznamListBox->SetItemHeight(FTitleHeight + 2 * FSubTitleHeight + 17);
}

void TTridniKnihaHistoriePredmetFrame::SetControlVisible() {
    const bool any = FSeznamListBox->Count() > 0;
    FSeznamListBox->setVisible(any);
    PrazdnyLabel()->setVisible(!any);
}

void TTridniKnihaHistoriePredmetFrame::SetFormProperty(QWidget *AForm) {
    PlaceFullHeight(AForm);
    PrazdnyLabel()->move(PrazdnyLabel()->x(), (height() - PrazdnyLabel()->height()) / 2);
}

void TTridniKnihaHistoriePredmetFrame::resizeEvent(QResizeEvent *AEvent) {
    TBaseFrame::resizeEvent(AEvent);
    FrameResize();
}

void TTridniKnihaHistoriePredmetFrame::FrameResize() {
    TBaseFrame::FrameResize();
    FSeznamListBox->setGeometry(rect());
    if (FSeznamListBox->isVisibleTo(this))
        FSeznamListBox->viewport()->update();
    if (PrazdnyLabel()->isVisibleTo(this))
        PrazdnyLabel()->move(PrazdnyLabel()->x(), (height() - PrazdnyLabel()->height()) / 2);
}

void TTridniKnihaHistoriePredmetFrame::SetFocusControl() {
    if (FSeznamListBox->isVisible() && parentWidget() != nullptr && parentWidget()->isVisible())
        FSeznamListBox->setFocus();
}

bool TTridniKnihaHistoriePredmetFrame::SetData() {
    bool result = TBaseFrame::SetData();
    if (result) {
        FSeznamListBox->Clear();
        result = LoadFrameData();
    }
    if (result)
        FillList();
    SetControlVisible();
    FrameResize();
    return result;
}

bool TTridniKnihaHistoriePredmetFrame::LoadFrameData() {
    const auto *current =
        dynamic_cast<const TTridniKnihaZaznamActivityRec *>(Settings->GetCurrentActivity());
    if (current == nullptr)
        return false;
    FRecHPD->SetPKPredmet(current->PKPredmet());
    FRecHPD->SetPKTrida(current->PKTrida());
    FRecHPD->SetPKKlasSkupina(current->PKKlasSkupina());
    return DataDM->LoadTridniKnihaHistoriePredmetDataRec(FRecHPD.get());
}

void TTridniKnihaHistoriePredmetFrame::FillList() {
    std::vector<TOwnerDrawnItem> items;
    items.reserve(static_cast<std::size_t>(FRecHPD->ZaznamyList().Count()));
    for (const auto &record : FRecHPD->ZaznamyList())
        items.push_back({record->PoradiStr(),
                         QVariant::fromValue<const TTridniKnihaZaznamRec *>(record.get())});
    FSeznamListBox->SetItems(std::move(items));
    FSeznamListBox->SetItemIndex(FSeznamListBox->Count() > 0 ? 0 : -1);
}

QStringList TTridniKnihaHistoriePredmetFrame::RowTexts(int AIndex) const {
    const auto *record = FSeznamListBox->ItemObject<TTridniKnihaZaznamRec>(AIndex);
    if (record == nullptr)
        return {};
    const THistorieRow row = HistorieRow(*record);
    return {row.Predmet,     row.Poradi, row.Vyuka,  row.Skupina,
            row.SkupinaDruh, row.Datum,  row.Ucitel, row.Tema};
}

// Three lines: subject (bold) with the order and, at the right, the kind of teaching; class or
// group with its kind and the date, the teacher at the right; the topic. A grey line below.
void TTridniKnihaHistoriePredmetFrame::SeznamListBoxDrawItem(QPainter &APainter, const QRect &ARect,
                                                             int AIndex, bool ASelected) {
    TRowCanvas canvas(APainter, FSeznamListBox->font());
    canvas.Background(ARect, ASelected);
    if (const auto *record = FSeznamListBox->ItemObject<TTridniKnihaZaznamRec>(AIndex)) {
        const THistorieRow row = HistorieRow(*record);
        const int width = ARect.width() + 1;
        const int right = ARect.left() + width - 5;
        int x = ARect.left() + 5;
        int y = ARect.top() + 5;
        canvas.SetFont(RowTitlePointSize, true, MainTextColor);
        canvas.TextOut(x, y, row.Predmet);
        x += canvas.TextWidth(row.Predmet) + 3;
        y += (FTitleHeight - FSubTitleHeight) / 2;
        canvas.SetFont(RowSubTitlePointSize, false, SecondaryTextColor);
        canvas.TextOut(x, y, row.Poradi);
        canvas.TextOutRight(right, y, row.Vyuka);

        x = ARect.left() + 5;
        y += FSubTitleHeight + 3;
        canvas.SetFont(RowSubTitlePointSize, true, MainTextColor);
        canvas.TextOut(x, y, row.Skupina);
        x += canvas.TextWidth(row.Skupina) + 3;
        canvas.SetFont(RowSubTitlePointSize, false, SecondaryTextColor);
        canvas.TextOut(x, y, row.SkupinaDruh);
        x += canvas.TextWidth(row.SkupinaDruh) + 3;
        canvas.TextOut(x, y, row.Datum);
        canvas.SetFont(RowSubTitlePointSize, true, MainTextColor);
        canvas.TextOutRight(right, y, row.Ucitel);

        x = ARect.left() + 5;
        y += FSubTitleHeight + 3;
        canvas.SetFont(RowSubTitlePointSize, false,
                       row.HasTema ? SecondaryTextColor : TemaMissingColor);
        canvas.TextOut(x, y, canvas.Fit(row.Tema, width - 10));
    }
    canvas.BottomLine(ARect);
}
