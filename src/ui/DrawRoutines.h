#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QFontMetrics;
class QPainter;

// AText when it is empty or fits into AWidth with the font of AMetrics; otherwise AText shortened
// from the end and followed by "...". A width too small for any character gives "...".
QString FitTextToWidth(const QFontMetrics &AMetrics, const QString &AText, int AWidth);
// The same with the painter's font; AText unchanged without a painter.
QString FitTextToWidth(QPainter *ACanvas, const QString &AText, int AWidth);

// Fills ARect with a horizontal gradient from AColorA at the left to AColorB at the right, one
// vertical line per column. Column i of n = ARect.width() gets, per channel c, the value
// (A_c + ceil(s_c * i)) mod 256 with s_c = (B_c - A_c) / n. Nothing is drawn for n < 1.
void DrawGradientRect(QPainter *ACanvas, const QRect &ARect, const QColor &AColorA,
                      const QColor &AColorB);
