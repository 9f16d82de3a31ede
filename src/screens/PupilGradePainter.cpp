#include "screens/PupilGradePainter.h"

#include "core/Messages.h"
#include "data/DataModule.h"
#include "data/GradingItems.h"
#include "screens/ScreenTexts.h"
#include "ui/RowCanvas.h"
#include "ui/Screen.h"

namespace {

constexpr int KatalogBlockWidth = 50;
constexpr int ZnamkaPointSize = 14;
constexpr int ZnamkaWidth = 50;

} // namespace

void TPrubeznaZakPainter::InitItemSizes(const QFont &AFont) {
    FTitleHeight = TRowCanvas::TextHeight(AFont, RowTitlePointSize);
    FSubTitleHeight = TRowCanvas::TextHeight(AFont, RowSubTitlePointSize);
    FZnamkaHeight = TRowCanvas::TextHeight(AFont, ZnamkaPointSize);
    FKatalogCisloTop = (RowHeight() - 2 * FSubTitleHeight - 4) / 2;
    FZnamkaTop = (RowHeight() - 1 - FZnamkaHeight) / 2;
}

QStringList TPrubeznaZakPainter::Texts(const TSeznamPrubeznaZakRec *ARecSPZ) {
    if (ARecSPZ == nullptr)
        return {};
    return {ARecSPZ->GetKatalogCisloStr(), ARecSPZ->FCeleJmeno, ARecSPZ->GetDatumStr(),
            ARecSPZ->FPoznamka,
            ARecSPZ->FPKZnamka != 0 ? DataDM->GetPrubeznaZnamkaZkratka(ARecSPZ->FPKZnamka)
                                    : QString()};
}

void TPrubeznaZakPainter::DrawTexts(TRowCanvas &ACanvas, const QRect &ARect,
                                    const QStringList &ATexts) const {
    if (ATexts.size() != 5)
        return;
    const int x0 = ARect.left() + 5;
    int y = ARect.top() + FKatalogCisloTop;
    const auto centred = [&](const QString &AText) {
        const QString text = ACanvas.Fit(AText, KatalogBlockWidth);
        ACanvas.TextOut(x0 + (KatalogBlockWidth - ACanvas.TextWidth(text)) / 2, y, text);
    };
    ACanvas.SetFont(RowSubTitlePointSize, false, SecondaryTextColor);
    centred(GetResString(&rsKatalogCislo));
    y += FSubTitleHeight + 3;
    ACanvas.SetFont(RowSubTitlePointSize, true, SecondaryTextColor);
    centred(ATexts.at(0));

    const int x = ARect.left() + 60;
    const int room = ARect.width() - 120;
    y = ARect.top() + 5;
    ACanvas.SetFont(RowTitlePointSize, true, MainTextColor);
    ACanvas.TextOut(x, y, ACanvas.Fit(ATexts.at(1), room));
    y += FTitleHeight + 3;
    ACanvas.SetFont(RowSubTitlePointSize, false, SecondaryTextColor);
    ACanvas.TextOut(x, y, ACanvas.Fit(ATexts.at(2), room));
    y += FSubTitleHeight + 3;
    ACanvas.TextOut(x, y, ACanvas.Fit(ATexts.at(3), room));

    ACanvas.SetFont(ZnamkaPointSize, false, MainTextColor);
    ACanvas.TextOut(ARect.right() + 1 - 55, ARect.top() + FZnamkaTop,
                    ACanvas.Fit(ATexts.at(4), ZnamkaWidth));
}
