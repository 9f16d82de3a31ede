/*
 * Measures and draws a kind of absence as one row of an owner-drawn list. The painter keeps three
 * measurements taken from the control's font: initItemSizes must set them before drawItem uses
 * them, and fitAbbrevWidth may widen the abbreviation column later. The box hands each item's kind
 * to the painter through its draw callback and takes its item height from the painter.
 */
#include "screens/AbsenceKindBox.h"

#include "data/AbsenceQueries.h"
#include "ui/RowCanvas.h"
#include "ui/Screen.h"
#include "ui/ScreenFonts.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int AbsenceKindPointSize = 9;
constexpr int AbbrevPointSize = 11;
constexpr QRgb ItemColor = 0xFFFFFF;
constexpr QRgb SelectedItemColor = 0x3399FF;
constexpr QRgb SelectedTextColor = 0xFFFFFF;
constexpr QRgb TypeColor = 0x808080;
constexpr QRgb SelectedTypeColor = 0xFFFF00;
constexpr QRgb ItemLineColor = 0x000000;

} // namespace

void AbsenceKindPainter::initItemSizes(const QFont &font) {
    m_absenceKindHeight = RowCanvas::textHeight(font, AbsenceKindPointSize);
    m_absenceKindAbbrevHeight = RowCanvas::textHeight(font, AbbrevPointSize);
    // The abbreviation column starts as wide as three digits at the abbreviation size.
    m_absenceKindAbbrevWidth =
        QFontMetrics(sizedFont(font, AbbrevPointSize)).horizontalAdvance(QStringLiteral("012"));
}

void AbsenceKindPainter::fitAbbrevWidth(const QFont &font, const OwningList<AbsenceKind> &kinds) {
    const QFontMetrics metrics(sizedFont(font, AbbrevPointSize));
    // Keeps the larger of the current width and each abbreviation's, so a call never narrows the
    // column and an empty list leaves it unchanged.
    for (const auto &kind : kinds)
        m_absenceKindAbbrevWidth =
            std::max(m_absenceKindAbbrevWidth, metrics.horizontalAdvance(kind->m_abbrev));
}

void AbsenceKindPainter::drawItem(QPainter &painter, const QFont &font, const QRect &rect,
                                  const AbsenceKind *kind, bool selected) const {
    if (kind == nullptr)
        return;
    RowCanvas canvas(painter, font);
    canvas.fill(rect, selected ? SelectedItemColor : ItemColor);
    const int z = m_absenceKindAbbrevWidth;
    // The buffer of each item is one pixel larger than the item.
    const int h = rect.height() + 1;
    canvas.setFont(AbbrevPointSize, false, selected ? SelectedTextColor : MainTextColor);
    // Centres the abbreviation in its column, inset 5 pixels: with z 30 and an abbreviation 20
    // wide it starts at left + 10. Vertically it is centred in the height left after 10 pixels of
    // margin.
    canvas.textOut(rect.left() + 5 + (z - canvas.textWidth(kind->m_abbrev)) / 2,
                   rect.top() + 5 + (h - m_absenceKindAbbrevHeight - 10) / 2,
                   canvas.fit(kind->m_abbrev, z));
    const int x = rect.left() + 5 + z + 5;
    // The 15 pixels are the three 5-pixel gaps: before the column, after it and at the right. With
    // width 299 and z 30, x is left + 40 and room is 300 - 30 - 15 = 255.
    const int room = rect.width() + 1 - z - 15;
    canvas.setFont(AbsenceKindPointSize, false, selected ? SelectedTextColor : MainTextColor);
    canvas.textOut(x, rect.top() + 5, canvas.fit(kind->m_name, room));
    canvas.setFont(AbsenceKindPointSize, false, selected ? SelectedTypeColor : TypeColor);
    // The type sits 3 pixels below the name; itemHeight, twice the name height plus 14, leaves 5
    // pixels above the name and 6 below the type.
    canvas.textOut(x, rect.top() + 5 + m_absenceKindHeight + 3, canvas.fit(kind->typeStr(), room));
    painter.setPen(QColor::fromRgb(ItemLineColor));
    painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
}

AbsenceKindBox::AbsenceKindBox(QWidget *parent) : OwnerDrawnBox(parent) {
    // Each paint asks the box for the item's kind and uses the box's current font.
    setDrawItem([this](QPainter &painter, const QRect &rect, int index, bool selected) {
        m_painter.drawItem(painter, font(), rect, itemKind(index), selected);
    });
    // Measured once with the starting font; after a font change the owner must call initItemSizes
    // again.
    initItemSizes();
}

void AbsenceKindBox::initItemSizes() {
    m_painter.initItemSizes(font());
    setItemHeight(m_painter.itemHeight());
}

void AbsenceKindBox::fitAbbrevWidth(const OwningList<AbsenceKind> &kinds) {
    m_painter.fitAbbrevWidth(font(), kinds);
    // Item heights stay the same and only the column widens, so a repaint is enough.
    update();
}
