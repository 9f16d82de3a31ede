#include "screens/EntryRows.h"

#include "core/Messages.h"
#include "data/AbsenceQueries.h"
#include "data/ClassBookItems.h"
#include "screens/CodeListTexts.h"
#include "screens/ScreenTexts.h"
#include "ui/OwnerDrawnList.h"
#include "ui/RowCanvas.h"
#include "ui/Screen.h"

#include <QPainter>

namespace {

constexpr int ZapisTitlePointSize = 10;
constexpr int ZapisDataPointSize = 13;
constexpr int ZapisLabelPointSize = 9;
constexpr int AbsenceTitlePointSize = 10;
constexpr int AbsenceSubTitlePointSize = 9;
constexpr int KatalogColumnWidth = 50;
constexpr int ZakColumnLeft = 60;

const TResString *const Titles[] = {
    &rsZapisPredmet, &rsZapisPoradi, &rsZapisTrida,    &rsZapisKlasSkupina, &rsZapisTema,
    &rsZapisVyuka,   &rsZapisUcitel, &rsZapisPoznamka, &rsZapisDoplnujici,
};

} // namespace

QString TTridniKnihaZaznamZapisRec::GetTitle() const {
    return GetResString(Titles[static_cast<int>(FTyp)]);
}

void BuildZapisList(TExList<TTridniKnihaZaznamZapisRec> &AList, const TTridniKnihaPrehledRec &ARec,
                    const QString &ATridaZkratka) {
    using T = TTridniKnihaZaznamDataType;
    AList.Clear();
    const auto add = [&](T ATyp, const QString &AData) {
        AList.Add(std::make_unique<TTridniKnihaZaznamZapisRec>(ATyp, AData));
    };
    add(T::tzdPredmet, PrSkolaNazevText(ARec.FPKPredmet));
    add(T::tzdPoradi, ARec.GetPoradiStr());
    add(T::tzdTrida, ATridaZkratka);
    if (ARec.FPKKlasSkupina != 0)
        add(T::tzdKlasSkupina, ARec.FKlasSkupinaZkratka);
    add(T::tzdTema, ARec.FTema);
    add(T::tzdVyuka, ARec.GetVyukaStr());
    add(T::tzdUcitel, UcitelCeleJmenoText(ARec.FPKUcitel));
    add(T::tzdPoznamka, ARec.FPoznamka);
    add(T::tzdDoplnujici, ARec.FZapisnik);
}

void TZapisRowPainter::InitItemSizes(const QFont &AFont) {
    FZapisTitleHeight = TRowCanvas::TextHeight(AFont, ZapisTitlePointSize);
    FZapisDataHeight = TRowCanvas::TextHeight(AFont, ZapisDataPointSize);
}

int TZapisRowPainter::MeasureItem(const TTridniKnihaZaznamZapisRec *ARec) const {
    if (ARec == nullptr)
        return FZapisTitleHeight + 11;
    const int dataLines = ARec->FTyp == TTridniKnihaZaznamDataType::tzdDoplnujici ? 3 : 1;
    return 5 + FZapisTitleHeight + 3 + dataLines * FZapisDataHeight + 5 + 1;
}

void TZapisRowPainter::DrawItem(QPainter &APainter, const QFont &AFont, const QRect &ARect,
                                const TTridniKnihaZaznamZapisRec *ARec, bool ASelected) const {
    TRowCanvas canvas(APainter, AFont);
    canvas.Background(ARect, ASelected);
    if (ARec != nullptr) {
        const int room = ARect.width() - 10;
        canvas.SetFont(ZapisLabelPointSize, false, SecondaryTextColor);
        canvas.TextOut(ARect.left() + 5, ARect.top() + 5, canvas.Fit(ARec->GetTitle(), room));
        // One line only, also for text of several lines.
        QString data = ARec->FData;
        data.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ');
        canvas.SetFont(ZapisDataPointSize, false, MainTextColor);
        canvas.TextOut(ARect.left() + 5, ARect.top() + 5 + FZapisTitleHeight + 3,
                       canvas.Fit(data, room));
    }
    canvas.BottomLine(ARect);
}

void TZapisRowPainter::ServeList(TOwnerDrawnList *AList) const {
    AList->SetMeasureItem([this, AList](int AIndex) {
        return MeasureItem(AList->ItemObject<TTridniKnihaZaznamZapisRec>(AIndex));
    });
    AList->SetDrawItem(
        [this, AList](QPainter &APainter, const QRect &ARect, int AIndex, bool ASelected) {
            DrawItem(APainter, AList->font(), ARect,
                     AList->ItemObject<TTridniKnihaZaznamZapisRec>(AIndex), ASelected);
        });
}

void TZakAbsenceRowPainter::InitItemSizes(const QFont &AFont) {
    FAbsenceTitleHeight = TRowCanvas::TextHeight(AFont, AbsenceTitlePointSize);
    FAbsenceSubTitleHeight = TRowCanvas::TextHeight(AFont, AbsenceSubTitlePointSize);
}

void TZakAbsenceRowPainter::DrawItem(QPainter &APainter, const QFont &AFont, const QRect &ARect,
                                     const TTridniKnihaZakAbsenceRec *ARecZA, bool ASelected,
                                     int ANameWidth) const {
    TRowCanvas canvas(APainter, AFont);
    canvas.Background(ARect, ASelected);
    if (ARecZA != nullptr) {
        const int x0 = ARect.left() + 5;
        int y = ARect.top() + 5 + (FAbsenceTitleHeight - FAbsenceSubTitleHeight) / 2;
        const auto centred = [&](const QString &AText) {
            canvas.TextOut(x0 + (KatalogColumnWidth - canvas.TextWidth(AText)) / 2, y,
                           canvas.Fit(AText, KatalogColumnWidth));
        };
        canvas.SetFont(AbsenceSubTitlePointSize, false, SecondaryTextColor);
        centred(GetResString(&rsKatalogCislo));
        y += FAbsenceSubTitleHeight + 3;
        canvas.SetFont(AbsenceSubTitlePointSize, true, SecondaryTextColor);
        centred(ARecZA->GetKatalogCisloStr());

        const int x = ARect.left() + ZakColumnLeft;
        y = ARect.top() + 5;
        canvas.SetFont(AbsenceTitlePointSize, true, MainTextColor);
        canvas.TextOut(x, y, canvas.Fit(ARecZA->FCeleJmeno, ANameWidth));
        y += FAbsenceTitleHeight + 3;
        canvas.SetFont(AbsenceSubTitlePointSize, false, SecondaryTextColor);
        canvas.TextOut(x, y, canvas.Fit(ARecZA->FNazev, ANameWidth));
    }
    canvas.BottomLine(ARect);
}
