#pragma once

#include <QFont>
#include <QRect>
#include <QRgb>
#include <QString>

class QPainter;

// Drawing of owner-drawn rows the way the screens describe them: texts placed by their top-left
// corner in a font of a given point size, backgrounds by selection and the separator line.
// Right edges are exclusive (left + width), as the rows' layouts count them.
class RowCanvas {
public:
    // font is the list's font, from which every size is derived.
    RowCanvas(QPainter &painter, const QFont &font);

    // The selected row's gradient (#FFE5DF to #FF974B) or the screen background (#FBFBFB).
    void background(const QRect &rect, bool selected);
    void fill(const QRect &rect, QRgb color);
    // A grey line across the last pixel row of rect.
    void bottomLine(const QRect &rect);

    void setFont(int pointSize, bool bold, QRgb color);
    int textWidth(const QString &text) const;
    // text shortened with "..." to width in the current font.
    QString fit(const QString &text, int width) const;
    // text with its top-left corner at (x, y); the marks of capitals stay below y.
    void textOut(int x, int y, const QString &text);
    // text ending at right (exclusive); answers its left edge.
    int textOutRight(int right, int y, const QString &text);

    // The height of a line of text in pointSize with the marks of its capitals (what the rows
    // measure their metrics with).
    static int textHeight(const QFont &font, int pointSize, bool bold = false);

private:
    QPainter &m_painter;
    QFont m_baseFont;
};
