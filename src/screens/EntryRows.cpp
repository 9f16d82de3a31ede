/*
 * Builds and paints the rows of a class book record's detail list, and paints pupil absence rows.
 * buildEntryList turns one ClassBookEntry into labelled EntryRow items in a fixed order.
 * EntryRowPainter measures and draws those rows, and serveList plugs its measure and draw
 * callbacks into an OwnerDrawnList. initItemSizes has to run first, because row heights and text
 * positions come from the text heights it stores for the list's font. PupilAbsenceRowPainter draws
 * a centred catalogue number column beside the pupil's two names.
 */
#include "screens/EntryRows.h"

#include "core/Messages.h"
#include "data/AbsenceQueries.h"
#include "data/ClassBookItems.h"
#include "data/DataModule.h"
#include "screens/ScreenTexts.h"
#include "ui/OwnerDrawnList.h"
#include "ui/RowCanvas.h"
#include "ui/Screen.h"

#include <QPainter>

namespace {

constexpr int EntryTitlePointSize = 10;
constexpr int EntryDataPointSize = 13;
constexpr int EntryLabelPointSize = 9;
constexpr int AbsenceTitlePointSize = 10;
constexpr int AbsenceSubTitlePointSize = 9;
constexpr int CatalogueColumnWidth = 50;
constexpr int PupilColumnLeft = 60;

// title looks a label up by the kind's numeric value, so this order has to follow EntryRowKind's.
const UiText *const Titles[] = {
    &textEntrySubject,  &textEntryOrder,   &textEntryClass, &textEntryGradingGroup, &textEntryTopic,
    &textEntryTeaching, &textEntryTeacher, &textEntryNote,  &textEntryAdditional,
};

} // namespace

QString EntryRow::title() const {
    return uiText(Titles[static_cast<int>(m_type)]);
}

void buildEntryList(OwningList<EntryRow> &list, const ClassBookEntry &classBookEntry,
                    const QString &classAbbrev) {
    using T = EntryRowKind;
    list.clear();
    const auto add = [&](T type, const QString &data) {
        list.add(std::make_unique<EntryRow>(type, data));
    };
    // The subject and teacher rows show names looked up by key in the data module's code lists.
    add(T::tzdPredmet, g_dataModule->codeLists().schoolSubjectName(classBookEntry.m_subjectKey));
    add(T::tzdPoradi, classBookEntry.orderStr());
    add(T::tzdTrida, classAbbrev);
    // Only the grading group row depends on the record; every other row is added even with empty
    // text, so a list has eight or nine rows.
    if (classBookEntry.m_gradingGroupKey != 0)
        add(T::tzdKlasSkupina, classBookEntry.m_gradingGroupAbbrev);
    add(T::tzdTema, classBookEntry.m_topic);
    add(T::tzdVyuka, classBookEntry.teachingStr());
    add(T::tzdUcitel, g_dataModule->codeLists().teacherFullName(classBookEntry.m_teacherKey));
    add(T::tzdPoznamka, classBookEntry.m_note);
    add(T::tzdDoplnujici, classBookEntry.m_notebook);
}

void EntryRowPainter::initItemSizes(const QFont &font) {
    m_entryTitleHeight = RowCanvas::textHeight(font, EntryTitlePointSize);
    m_entryDataHeight = RowCanvas::textHeight(font, EntryDataPointSize);
}

int EntryRowPainter::measureItem(const EntryRow *entryRow) const {
    // A null row is a title line plus 11 px of margins.
    if (entryRow == nullptr)
        return m_entryTitleHeight + 11;
    const int dataLines = entryRow->m_type == EntryRowKind::tzdDoplnujici ? 3 : 1;
    // For example, with a title height of 14 and a data height of 18, a one-line row is
    // 5+14+3+18+5+1 = 46 px, and the additional row with three data lines is 82 px.
    return 5 + m_entryTitleHeight + 3 + dataLines * m_entryDataHeight + 5 + 1;
}

void EntryRowPainter::drawItem(QPainter &painter, const QFont &font, const QRect &rect,
                               const EntryRow *entryRow, bool selected) const {
    RowCanvas canvas(painter, font);
    canvas.background(rect, selected);
    if (entryRow != nullptr) {
        // Both texts are cut to the row's width less the 5 px margin on either side.
        const int room = rect.width() - 10;
        canvas.setFont(EntryLabelPointSize, false, SecondaryTextColor);
        canvas.textOut(rect.left() + 5, rect.top() + 5, canvas.fit(entryRow->title(), room));
        // One line only, also for text of several lines.
        QString data = entryRow->m_data;
        // Windows line ends are replaced first, so each break becomes one space, not two.
        data.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ');
        canvas.setFont(EntryDataPointSize, false, MainTextColor);
        canvas.textOut(rect.left() + 5, rect.top() + 5 + m_entryTitleHeight + 3,
                       canvas.fit(data, room));
    }
    // The bottom line is drawn for a null row too, so such a row shows as an empty separator.
    canvas.bottomLine(rect);
}

void EntryRowPainter::serveList(OwnerDrawnList *list) const {
    // The callbacks capture this and list, so the painter has to stay alive while the list uses
    // them; each call fetches its row by index.
    list->setMeasureItem(
        [this, list](int index) { return measureItem(list->itemObject<EntryRow>(index)); });
    list->setDrawItem([this, list](QPainter &painter, const QRect &rect, int index, bool selected) {
        drawItem(painter, list->font(), rect, list->itemObject<EntryRow>(index), selected);
    });
}

void PupilAbsenceRowPainter::initItemSizes(const QFont &font) {
    m_absenceTitleHeight = RowCanvas::textHeight(font, AbsenceTitlePointSize);
    m_absenceSubTitleHeight = RowCanvas::textHeight(font, AbsenceSubTitlePointSize);
}

void PupilAbsenceRowPainter::drawItem(QPainter &painter, const QFont &font, const QRect &rect,
                                      const PupilAbsence *pupilAbsence, bool selected,
                                      int nameWidth) const {
    RowCanvas canvas(painter, font);
    canvas.background(rect, selected);
    if (pupilAbsence != nullptr) {
        const int x0 = rect.left() + 5;
        // The catalogue column starts lower by half the difference between the two text heights,
        // so its small label sits centred against the larger name line; for example, heights of 16
        // and 14 move it down 1 px.
        int y = rect.top() + 5 + (m_absenceTitleHeight - m_absenceSubTitleHeight) / 2;
        const auto centred = [&](const QString &text) {
            // Each text is centred on its full width within the 50 px catalogue column, then cut
            // to the column's width.
            canvas.textOut(x0 + (CatalogueColumnWidth - canvas.textWidth(text)) / 2, y,
                           canvas.fit(text, CatalogueColumnWidth));
        };
        canvas.setFont(AbsenceSubTitlePointSize, false, SecondaryTextColor);
        centred(uiText(&textCatalogueNumber));
        y += m_absenceSubTitleHeight + 3;
        canvas.setFont(AbsenceSubTitlePointSize, true, SecondaryTextColor);
        centred(pupilAbsence->catalogueNumberStr());

        // Names start 60 px from the row's left, past the catalogue column, and are cut to
        // nameWidth, which the caller supplies.
        const int x = rect.left() + PupilColumnLeft;
        y = rect.top() + 5;
        canvas.setFont(AbsenceTitlePointSize, true, MainTextColor);
        canvas.textOut(x, y, canvas.fit(pupilAbsence->m_fullName, nameWidth));
        y += m_absenceTitleHeight + 3;
        canvas.setFont(AbsenceSubTitlePointSize, false, SecondaryTextColor);
        canvas.textOut(x, y, canvas.fit(pupilAbsence->m_name, nameWidth));
    }
    canvas.bottomLine(rect);
}
