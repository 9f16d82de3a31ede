#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QFontMetrics;
class QPainter;

// text when it is empty or fits into width with the font of metrics; otherwise text shortened
// from the end and followed by "...". A width too small for any character gives "...".
QString fitTextToWidth(const QFontMetrics &metrics, const QString &text, int width);
// The same with the painter's font; text unchanged without a painter.
QString fitTextToWidth(QPainter *canvas, const QString &text, int width);

// Fills rect with a horizontal gradient from colorA at the left to colorB at the right, one
// vertical line per column. Column i of n = rect.width() gets, per channel c, the value
// (A_c + ceil(s_c * i)) mod 256 with s_c = (B_c - A_c) / n. Nothing is drawn for n < 1.
void drawGradientRect(QPainter *canvas, const QRect &rect, const QColor &colorA,
                      const QColor &colorB);
