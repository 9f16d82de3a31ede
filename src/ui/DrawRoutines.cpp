#include "ui/DrawRoutines.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace {

const QString Ellipsis = QStringLiteral("...");

int GradientChannel(int AFrom, int ATo, int AWidth, int AColumn) {
    const double step = static_cast<double>(ATo - AFrom) / AWidth;
    const int value = AFrom + static_cast<int>(std::ceil(step * AColumn));
    return ((value % 256) + 256) % 256;
}

} // namespace

QString FitTextToWidth(const QFontMetrics &AMetrics, const QString &AText, int AWidth) {
    if (AText.isEmpty() || AMetrics.horizontalAdvance(AText) <= AWidth)
        return AText;
    QString result = AText;
    while (!result.isEmpty() && AMetrics.horizontalAdvance(result + Ellipsis) > AWidth)
        result.chop(1);
    return result + Ellipsis;
}

QString FitTextToWidth(QPainter *ACanvas, const QString &AText, int AWidth) {
    if (ACanvas == nullptr || AText.isEmpty())
        return AText;
    return FitTextToWidth(ACanvas->fontMetrics(), AText, AWidth);
}

void DrawGradientRect(QPainter *ACanvas, const QRect &ARect, const QColor &AColorA,
                      const QColor &AColorB) {
    const int width = ARect.width();
    if (ACanvas == nullptr || width < 1)
        return;
    for (int i = 0; i < width; ++i) {
        const QColor color(GradientChannel(AColorA.red(), AColorB.red(), width, i),
                           GradientChannel(AColorA.green(), AColorB.green(), width, i),
                           GradientChannel(AColorA.blue(), AColorB.blue(), width, i));
        ACanvas->fillRect(QRect(ARect.left() + i, ARect.top(), 1, ARect.height()), color);
    }
}
