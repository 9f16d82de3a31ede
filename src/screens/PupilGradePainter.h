#pragma once

#include <QFont>
#include <QRect>
#include <QStringList>

class TRowCanvas;
class TSeznamPrubeznaZakRec;

// A pupil with the grade in one column, drawn as the grade sheet's rows show it (and the grade
// cancel overlay repeats it): "kat.č." over the catalogue number at the left; name, date and
// note of the grade in the middle; the grade large at the right.
class TPrubeznaZakPainter {
public:
    // Measures the lines with AFont, the control's font.
    void InitItemSizes(const QFont &AFont);
    int RowHeight() const { return FTitleHeight + 2 * FSubTitleHeight + 17; }
    int TitleHeight() const { return FTitleHeight; }
    int SubTitleHeight() const { return FSubTitleHeight; }
    // ATexts from Texts, into ARect.
    void DrawTexts(TRowCanvas &ACanvas, const QRect &ARect, const QStringList &ATexts) const;

    // The texts of a pupil as painted: catalogue number, name, date, note, grade; empty for
    // no pupil.
    static QStringList Texts(const TSeznamPrubeznaZakRec *ARecSPZ);

private:
    int FTitleHeight = 0;
    int FSubTitleHeight = 0;
    int FZnamkaHeight = 0;
    int FKatalogCisloTop = 0;
    int FZnamkaTop = 0;
};
