#pragma once

#include <QFont>
#include <QRect>
#include <QStringList>

class RowCanvas;
class PupilGrade;

// A pupil with the grade in one column, drawn as the grade sheet's rows show it (and the grade
// cancel overlay repeats it): "kat.č." over the catalogue number at the left; name, date and
// note of the grade in the middle; the grade large at the right.
class PupilGradePainter {
public:
    // Measures the lines with font, the control's font.
    void initItemSizes(const QFont &font);
    int rowHeight() const { return m_titleHeight + 2 * m_subTitleHeight + 17; }
    int titleHeight() const { return m_titleHeight; }
    int subTitleHeight() const { return m_subTitleHeight; }
    // texts from Texts, into rect.
    void drawTexts(RowCanvas &canvas, const QRect &rect, const QStringList &texts) const;

    // The texts of a pupil as painted: catalogue number, name, date, note, grade; empty for
    // no pupil.
    static QStringList texts(const PupilGrade *pupilGrade);

private:
    int m_titleHeight = 0;
    int m_subTitleHeight = 0;
    int m_gradeHeight = 0;
    int m_catalogueNumberTop = 0;
    int m_gradeTop = 0;
};
