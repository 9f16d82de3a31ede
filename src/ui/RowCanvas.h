#pragma once

#include <QFont>
#include <QRect>
#include <QRgb>
#include <QString>

class QPainter;

// Drawing of owner-drawn rows the way the screens describe them: texts placed by their top-left
// corner in a font of a given point size, backgrounds by selection and the separator line.
// Right edges are exclusive (left + width), as the rows' layouts count them.
class TRowCanvas {
public:
    // AFont is the list's font, from which every size is derived.
    TRowCanvas(QPainter &APainter, const QFont &AFont);

    // The selected row's gradient (#FFE5DF to #FF974B) or the screen background (#FBFBFB).
    void Background(const QRect &ARect, bool ASelected);
    void Fill(const QRect &ARect, QRgb AColor);
    // A grey line across the last pixel row of ARect.
    void BottomLine(const QRect &ARect);

    void SetFont(int APointSize, bool ABold, QRgb AColor);
    int TextWidth(const QString &AText) const;
    // AText shortened with "..." to AWidth in the current font.
    QString Fit(const QString &AText, int AWidth) const;
    // AText with its top-left corner at (AX, AY).
    void TextOut(int AX, int AY, const QString &AText);
    // AText ending at ARight (exclusive); answers its left edge.
    int TextOutRight(int ARight, int AY, const QString &AText);

    // The height of a line of text in APointSize (what the rows measure their metrics with).
    static int TextHeight(const QFont &AFont, int APointSize, bool ABold = false);

private:
    QPainter &FPainter;
    QFont FBaseFont;
};
