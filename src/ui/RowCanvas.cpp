/*
 * Wraps a QPainter for owner-drawn rows. setFont picks a size and colour derived from the list's
 * base font, and the measuring and drawing calls use whatever font the painter holds at that
 * moment, so setFont goes before textWidth, fit, textOut or textOutRight. While a RowTranscript is
 * open on the thread, fit and textOut consult it, so the spoken row follows the same drawing
 * calls.
 */
#include "ui/RowCanvas.h"

#include "ui/DrawRoutines.h"
#include "ui/RowTranscript.h"
#include "ui/Screen.h"
#include "ui/ScreenFonts.h"

#include <QFontMetrics>
#include <QPainter>

RowCanvas::RowCanvas(QPainter &painter, const QFont &font) : m_painter(painter), m_baseFont(font) {}

void RowCanvas::background(const QRect &rect, bool selected) {
    if (selected)
        drawGradientRect(&m_painter, rect, QColor::fromRgb(SelectedRowLeftColor),
                         QColor::fromRgb(SelectedRowRightColor));
    else
        fill(rect, ScreenBackgroundColor);
}

void RowCanvas::fill(const QRect &rect, QRgb color) {
    m_painter.fillRect(rect, QColor::fromRgb(color));
}

void RowCanvas::bottomLine(const QRect &rect) {
    m_painter.setPen(QColor::fromRgb(SeparatorColor));
    m_painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
}

void RowCanvas::setFont(int pointSize, bool bold, QRgb color) {
    m_painter.setFont(sizedFont(m_baseFont, pointSize, bold));
    m_painter.setPen(QColor::fromRgb(color));
}

int RowCanvas::textWidth(const QString &text) const {
    return m_painter.fontMetrics().horizontalAdvance(text);
}

QString RowCanvas::fit(const QString &text, int width) const {
    const RowTranscript *transcript = RowTranscript::active();
    // While a transcript that keeps whole texts is open, the unshortened text goes both to the
    // record and to the drawing.
    if (transcript != nullptr && transcript->keepsWholeTexts())
        return text;
    return fitTextToWidth(m_painter.fontMetrics(), text, width);
}

void RowCanvas::textOut(int x, int y, const QString &text) {
    if (text.isEmpty())
        return;
    const QFont font = m_painter.font();
    // The recorded box reaches down from y by the overhang plus the line height, the same height
    // textHeight reports.
    if (RowTranscript *transcript = RowTranscript::active())
        transcript->record(QRect(x, y, textWidth(text),
                                 capitalAccentOverhang(font) + m_painter.fontMetrics().height()),
                           text);
    // drawText takes a baseline. With y 10, overhang 1 and ascent 12 the baseline is 23, so the
    // marks of capitals stay at or below y.
    m_painter.drawText(
        QPoint(x, y + capitalAccentOverhang(font) + m_painter.fontMetrics().ascent()), text);
}

int RowCanvas::textOutRight(int right, int y, const QString &text) {
    // Right is exclusive: with right 100 and width 30 the text covers 70 to 99, and 70 is
    // returned.
    const int left = right - textWidth(text);
    textOut(left, y, text);
    return left;
}

int RowCanvas::textHeight(const QFont &font, int pointSize, bool bold) {
    const QFont sized = sizedFont(font, pointSize, bold);
    return capitalAccentOverhang(sized) + QFontMetrics(sized).height();
}
