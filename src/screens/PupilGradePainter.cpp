/*
 * Paints one pupil's grade row in three blocks: a centred catalogue-number block at the left,
 * name, date and note in the middle, and the grade abbreviation at the right. initItemSizes must
 * run before drawTexts, because the tops it derives from the font's line heights place the left
 * block and the grade vertically. texts builds the five strings that drawTexts reads by index, and
 * drawTexts draws nothing for any other count.
 */
#include "screens/PupilGradePainter.h"

#include "core/Messages.h"
#include "data/DataModule.h"
#include "data/GradingItems.h"
#include "screens/ScreenTexts.h"
#include "ui/RowCanvas.h"
#include "ui/Screen.h"

namespace {

constexpr int CatalogueBlockWidth = 50;
constexpr int GradePointSize = 14;
constexpr int GradeWidth = 50;

} // namespace

void PupilGradePainter::initItemSizes(const QFont &font) {
    m_titleHeight = RowCanvas::textHeight(font, RowTitlePointSize);
    m_subTitleHeight = RowCanvas::textHeight(font, RowSubTitlePointSize);
    m_gradeHeight = RowCanvas::textHeight(font, GradePointSize);
    // Centres the two subtitle lines and the gaps between them in the row. For example, with title
    // 20 and subtitle 15, rowHeight is 20 + 30 + 17 = 67, so the top is (67 - 30 - 4) / 2 = 16.
    m_catalogueNumberTop = (rowHeight() - 2 * m_subTitleHeight - 4) / 2;
    // Centres the grade in the row height less one pixel. For example, with row 67 and grade 19,
    // the top is (67 - 1 - 19) / 2 = 23.
    m_gradeTop = (rowHeight() - 1 - m_gradeHeight) / 2;
}

// The order of this list is the order drawTexts reads by index. A zero grade key gives an empty
// grade text instead of a lookup.
QStringList PupilGradePainter::texts(const PupilGrade *pupilGrade) {
    if (pupilGrade == nullptr)
        return {};
    return {pupilGrade->catalogueNumberStr(), pupilGrade->m_fullName, pupilGrade->dateStr(),
            pupilGrade->m_note,
            pupilGrade->m_gradeKey != 0
                ? g_dataModule->codeLists().gradeAbbrev(pupilGrade->m_gradeKey)
                : QString()};
}

void PupilGradePainter::drawTexts(RowCanvas &canvas, const QRect &rect,
                                  const QStringList &texts) const {
    // Guards the fixed indices 0 to 4 read below.
    if (texts.size() != 5)
        return;
    const int x0 = rect.left() + 5;
    int y = rect.top() + m_catalogueNumberTop;
    // Fits the text to the 50-pixel block and then centres it. For example, a text 30 pixels wide
    // starts at x0 + 10.
    const auto centred = [&](const QString &givenText) {
        const QString text = canvas.fit(givenText, CatalogueBlockWidth);
        canvas.textOut(x0 + (CatalogueBlockWidth - canvas.textWidth(text)) / 2, y, text);
    };
    canvas.setFont(RowSubTitlePointSize, false, SecondaryTextColor);
    centred(uiText(&textCatalogueNumber));
    y += m_subTitleHeight + 3;
    canvas.setFont(RowSubTitlePointSize, true, SecondaryTextColor);
    centred(texts.at(0));

    // The middle column starts past the left block at 60 and leaves 60 pixels at the right for the
    // grade, so its room is the width less 120.
    const int x = rect.left() + 60;
    const int room = rect.width() - 120;
    y = rect.top() + 5;
    canvas.setFont(RowTitlePointSize, true, MainTextColor);
    canvas.textOut(x, y, canvas.fit(texts.at(1), room));
    y += m_titleHeight + 3;
    canvas.setFont(RowSubTitlePointSize, false, SecondaryTextColor);
    canvas.textOut(x, y, canvas.fit(texts.at(2), room));
    y += m_subTitleHeight + 3;
    canvas.textOut(x, y, canvas.fit(texts.at(3), room));

    canvas.setFont(GradePointSize, false, MainTextColor);
    // The grade starts 55 pixels left of one past the right edge and is cut to 50 pixels.
    canvas.textOut(rect.right() + 1 - 55, rect.top() + m_gradeTop,
                   canvas.fit(texts.at(4), GradeWidth));
}
