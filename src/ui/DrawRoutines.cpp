/*
 * Painting helpers for the screens: shortening a text with "..." to a pixel width, and filling a
 * rectangle with a horizontal gradient drawn one column at a time.
 */
#include "ui/DrawRoutines.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace {

const QString Ellipsis = QStringLiteral("...");

// Example: from 0 to 255 over width 10 gives step 25.5, so column 3 gets 0 + ceil(76.5) = 77. The
// double modulo folds a negative value back into 0 to 255.
int gradientChannel(int from, int to, int width, int column) {
    const double step = static_cast<double>(to - from) / width;
    const int value = from + static_cast<int>(std::ceil(step * column));
    return ((value % 256) + 256) % 256;
}

} // namespace

QString fitTextToWidth(const QFontMetrics &metrics, const QString &text, int width) {
    if (text.isEmpty() || metrics.horizontalAdvance(text) <= width)
        return text;
    QString result = text;
    // Drops one UTF-16 unit at a time and measures again with the ellipsis appended, so the cost
    // grows with the number of units removed; when nothing fits, the loop empties result and only
    // "..." is left.
    while (!result.isEmpty() && metrics.horizontalAdvance(result + Ellipsis) > width)
        result.chop(1);
    return result + Ellipsis;
}

QString fitTextToWidth(QPainter *canvas, const QString &text, int width) {
    // The painter check comes first, so a null painter never has its font metrics read.
    if (canvas == nullptr || text.isEmpty())
        return text;
    return fitTextToWidth(canvas->fontMetrics(), text, width);
}

void drawGradientRect(QPainter *canvas, const QRect &rect, const QColor &colorA,
                      const QColor &colorB) {
    const int width = rect.width();
    if (canvas == nullptr || width < 1)
        return;
    // One fillRect per column, each 1 pixel wide and as tall as rect.
    for (int i = 0; i < width; ++i) {
        const QColor color(gradientChannel(colorA.red(), colorB.red(), width, i),
                           gradientChannel(colorA.green(), colorB.green(), width, i),
                           gradientChannel(colorA.blue(), colorB.blue(), width, i));
        canvas->fillRect(QRect(rect.left() + i, rect.top(), 1, rect.height()), color);
    }
}
