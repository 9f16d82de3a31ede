#include "screens/AbsenceKindBox.h"

#include "data/AbsenceQueries.h"
#include "ui/RowCanvas.h"
#include "ui/Screen.h"
#include "ui/ScreenFonts.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int DruhAbsencePointSize = 9;
constexpr int ZkratkaPointSize = 11;
constexpr QRgb ItemColor = 0xFFFFFF;
constexpr QRgb SelectedItemColor = 0x3399FF;
constexpr QRgb SelectedTextColor = 0xFFFFFF;
constexpr QRgb TypColor = 0x808080;
constexpr QRgb SelectedTypColor = 0xFFFF00;
constexpr QRgb ItemLineColor = 0x000000;

} // namespace

void TDruhAbsencePainter::InitItemSizes(const QFont &AFont) {
    FDruhAbsenceHeight = TRowCanvas::TextHeight(AFont, DruhAbsencePointSize);
    FDruhAbsenceZkratkaHeight = TRowCanvas::TextHeight(AFont, ZkratkaPointSize);
    FDruhAbsenceZkratkaWidth =
        QFontMetrics(SizedFont(AFont, ZkratkaPointSize)).horizontalAdvance(QStringLiteral("012"));
}

void TDruhAbsencePainter::FitZkratkaWidth(const QFont &AFont,
                                          const TExList<TDruhAbsenceRec> &AKinds) {
    const QFontMetrics metrics(SizedFont(AFont, ZkratkaPointSize));
    for (const auto &kind : AKinds)
        FDruhAbsenceZkratkaWidth =
            std::max(FDruhAbsenceZkratkaWidth, metrics.horizontalAdvance(kind->FZkratka));
}

void TDruhAbsencePainter::DrawItem(QPainter &APainter, const QFont &AFont, const QRect &ARect,
                                   const TDruhAbsenceRec *AKind, bool ASelected) const {
    if (AKind == nullptr)
        return;
    TRowCanvas canvas(APainter, AFont);
    canvas.Fill(ARect, ASelected ? SelectedItemColor : ItemColor);
    const int z = FDruhAbsenceZkratkaWidth;
    // The buffer of each item is one pixel larger than the item.
    const int h = ARect.height() + 1;
    canvas.SetFont(ZkratkaPointSize, false, ASelected ? SelectedTextColor : MainTextColor);
    canvas.TextOut(ARect.left() + 5 + (z - canvas.TextWidth(AKind->FZkratka)) / 2,
                   ARect.top() + 5 + (h - FDruhAbsenceZkratkaHeight - 10) / 2,
                   canvas.Fit(AKind->FZkratka, z));
    const int x = ARect.left() + 5 + z + 5;
    const int room = ARect.width() + 1 - z - 15;
    canvas.SetFont(DruhAbsencePointSize, false, ASelected ? SelectedTextColor : MainTextColor);
    canvas.TextOut(x, ARect.top() + 5, canvas.Fit(AKind->FNazev, room));
    canvas.SetFont(DruhAbsencePointSize, false, ASelected ? SelectedTypColor : TypColor);
    canvas.TextOut(x, ARect.top() + 5 + FDruhAbsenceHeight + 3,
                   canvas.Fit(AKind->GetTypStr(), room));
    APainter.setPen(QColor::fromRgb(ItemLineColor));
    APainter.drawLine(ARect.left(), ARect.bottom(), ARect.right(), ARect.bottom());
}

TDruhAbsenceBox::TDruhAbsenceBox(QWidget *AParent) : TOwnerDrawnBox(AParent) {
    SetDrawItem([this](QPainter &APainter, const QRect &ARect, int AIndex, bool ASelected) {
        FPainter.DrawItem(APainter, font(), ARect, ItemKind(AIndex), ASelected);
    });
    InitItemSizes();
}

void TDruhAbsenceBox::InitItemSizes() {
    FPainter.InitItemSizes(font());
    SetItemHeight(FPainter.ItemHeight());
}

void TDruhAbsenceBox::FitZkratkaWidth(const TExList<TDruhAbsenceRec> &AKinds) {
    FPainter.FitZkratkaWidth(font(), AKinds);
    update();
}
