/*
 * Draws absence kinds in a combo box. Each item shows the kind's abbreviation in a left column in
 * a larger font, its name and its type string on two lines to the right, and a dark line under it.
 * TDruhAbsencePainter holds the measured sizes and draws one item; the box's delegate uses it for
 * the popup rows, and paintEvent uses it for the current item inside the platform frame. Each
 * item's data is a pointer to its TDruhAbsenceRec, read back by ItemKind. InitItemSizes runs at
 * construction from the box's font, and FitZkratkaWidth can widen the abbreviation column once the
 * kinds are known.
 */
#include "screens/MDruhAbsenceBox.h"

#include "data/MTridniKnihaAbsenceRec.h"
#include "ui/MBaseFrame_FR.h"
#include "ui/MRowCanvas.h"
#include "ui/MScreenFonts.h"

#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <QStyledItemDelegate>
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

// The popup's items, drawn like the box.
class TDruhAbsenceDelegate : public QStyledItemDelegate {
public:
    explicit TDruhAbsenceDelegate(TDruhAbsenceBox *ABox) : QStyledItemDelegate(ABox), FBox(ABox) {}

    QSize sizeHint(const QStyleOptionViewItem &AOption, const QModelIndex &) const override {
        // Every popup row is as tall as the box's item height and as wide as the view gives it.
        return QSize(AOption.rect.width(), FBox->ItemHeight());
    }

    void paint(QPainter *APainter, const QStyleOptionViewItem &AOption,
               const QModelIndex &AIndex) const override {
        APainter->save();
        // The clip keeps the text and the bottom line inside this row; restore removes the clip
        // again for the next row.
        APainter->setClipRect(AOption.rect);
        FBox->Painter().DrawItem(*APainter, FBox->font(), AOption.rect,
                                 FBox->ItemKind(AIndex.row()),
                                 AOption.state.testFlag(QStyle::State_Selected));
        APainter->restore();
    }

private:
    TDruhAbsenceBox *FBox;
};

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
    // The width only grows: it becomes the widest abbreviation or keeps its previous value,
    // whichever is larger.
    for (const auto &kind : AKinds)
        FDruhAbsenceZkratkaWidth =
            std::max(FDruhAbsenceZkratkaWidth, metrics.horizontalAdvance(kind->FZkratka));
}

void TDruhAbsencePainter::DrawItem(QPainter &APainter, const QFont &AFont, const QRect &ARect,
                                   const TDruhAbsenceRec *AKind, bool ASelected) const {
    // An item whose data holds no kind pointer draws nothing, not even its background.
    if (AKind == nullptr)
        return;
    TRowCanvas canvas(APainter, AFont);
    canvas.Fill(ARect, ASelected ? SelectedItemColor : ItemColor);
    const int z = FDruhAbsenceZkratkaWidth;
    // The buffer of each item is one pixel larger than the item.
    const int h = ARect.height() + 1;
    canvas.SetFont(ZkratkaPointSize, false, ASelected ? SelectedTextColor : MainTextColor);
    // The abbreviation is centred in its column of width z after a 5-pixel margin. Vertically, a
    // row 49 high (h = 50) with an abbreviation height of 20 gives top + 5 + (50 - 20 - 10) / 2 =
    // top + 15.
    canvas.TextOut(ARect.left() + 5 + (z - canvas.TextWidth(AKind->FZkratka)) / 2,
                   ARect.top() + 5 + (h - FDruhAbsenceZkratkaHeight - 10) / 2,
                   canvas.Fit(AKind->FZkratka, z));
    const int x = ARect.left() + 5 + z + 5;
    // The name and type get the row width less the column and three 5-pixel gaps: width 199 and z
    // 30 give 200 - 30 - 15 = 155, starting at left + 40.
    const int room = ARect.width() + 1 - z - 15;
    canvas.SetFont(DruhAbsencePointSize, false, ASelected ? SelectedTextColor : MainTextColor);
    canvas.TextOut(x, ARect.top() + 5, canvas.Fit(AKind->FNazev, room));
    canvas.SetFont(DruhAbsencePointSize, false, ASelected ? SelectedTypColor : TypColor);
    // The type line sits 3 pixels below the name line, grey normally and yellow when selected.
    canvas.TextOut(x, ARect.top() + 5 + FDruhAbsenceHeight + 3,
                   canvas.Fit(AKind->GetTypStr(), room));
    APainter.setPen(QColor::fromRgb(ItemLineColor));
    APainter.drawLine(ARect.left(), ARect.bottom(), ARect.right(), ARect.bottom());
}

TDruhAbsenceBox::TDruhAbsenceBox(QWidget *AParent) : QComboBox(AParent) {
    setItemDelegate(new TDruhAbsenceDelegate(this));
    // Sizes are measured right away, so sizeHint has a height before any kinds are added.
    InitItemSizes();
}

void TDruhAbsenceBox::InitItemSizes() {
    FPainter.InitItemSizes(font());
    updateGeometry();
}

void TDruhAbsenceBox::FitZkratkaWidth(const TExList<TDruhAbsenceRec> &AKinds) {
    FPainter.FitZkratkaWidth(font(), AKinds);
    update();
}

const TDruhAbsenceRec *TDruhAbsenceBox::ItemKind(int AIndex) const {
    // value gives null when the index has no data of this pointer type, as for index -1 in an
    // empty box.
    return itemData(AIndex).value<const TDruhAbsenceRec *>();
}

QSize TDruhAbsenceBox::sizeHint() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QSize content(QComboBox::sizeHint().width(), ItemHeight());
    // The item height replaces the text height; the style then adds its frame and arrow.
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, this);
}

QSize TDruhAbsenceBox::minimumSizeHint() const {
    // The minimum keeps the full item height, so a layout cannot squeeze the box below one drawn
    // item.
    return QSize(QComboBox::minimumSizeHint().width(), sizeHint().height());
}

// The frame and the arrow of the platform's box, the chosen kind drawn inside; while the box
// has the focus, the kind is drawn selected.
void TDruhAbsenceBox::paintEvent(QPaintEvent *) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are cleared so the style draws only the frame and arrow, leaving the field for
    // DrawItem.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.setClipRect(field);
    FPainter.DrawItem(painter, font(), field, ItemKind(currentIndex()), hasFocus());
}
