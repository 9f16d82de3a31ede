/*
 * Lists the grade columns of the current navigation context's subject in an owner-drawn list and
 * opens a column's grade sheet. load clears the list, runs GradeColumnsQuery with the context's
 * group, class and subject keys, fills each column's teacher name from the code lists and adds one
 * item per column that points at the query's own column object. setContextItem then reselects the
 * column the context marks as its active row, or else the last one. A key release other than
 * Delete, or a left click on a row, opens the column by pushing a GradeSheetContext that copies
 * it.
 */
#include "screens/GradeColumnList.h"

#include "core/Messages.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/DataModule.h"
#include "data/GradeColumnQueries.h"
#include "data/GradeSheetContext.h"
#include "data/Navigation.h"
#include "data/NavigationContext.h"
#include "screens/GradingTexts.h"
#include "screens/ScreenTitles.h"
#include "ui/OwnerDrawnList.h"
#include "ui/RowCanvas.h"
#include "ui/ScreenFonts.h"
#include "ui/UiTexts.h"

#include <QLabel>

namespace {

constexpr int ListFontPixels = 12;
constexpr int OrderBlockWidth = 50;

} // namespace

GradeColumnList::GradeColumnList(QWidget *owner)
    : Screen(owner), m_listBox(new OwnerDrawnList(this)),
      m_gradeColumnsQuery(std::make_unique<GradeColumnsQuery>()) {
    m_listBox->setObjectName(QStringLiteral("SeznamListBox"));
    m_listBox->setAccessibleName(uiText(&textColumnListName));
    m_listBox->setFont(screenFont(ListFontPixels));
    // Initial geometry only; resizeEvent keeps the list covering the whole screen.
    m_listBox->setGeometry(rect());
    m_titleHeight = RowCanvas::textHeight(m_listBox->font(), RowTitlePointSize);
    m_subTitleHeight = RowCanvas::textHeight(m_listBox->font(), RowSubTitlePointSize);
    const int rowHeight = m_titleHeight + 2 * m_subTitleHeight + 17;
    m_listBox->setItemHeight(rowHeight);
    // Vertical start of the two-line order block; with the numbers above, (65 - 28 - 4) / 2 = 16.
    m_orderTop = (rowHeight - 2 * m_subTitleHeight - 4) / 2;
    m_listBox->setDrawItem([this](QPainter &painter, const QRect &rect, int index, bool selected) {
        listBoxDrawItem(painter, rect, index, selected);
    });
    connect(m_listBox, &OwnerDrawnList::itemKeyUp, this, [this](int key) {
        // Every released key except Delete opens the selected column; openColumn returns when
        // there is no column.
        if (key != Qt::Key_Delete)
            openColumn(m_listBox->itemObject<GradeColumn>(m_listBox->itemIndex()));
    });
    connect(m_listBox, &OwnerDrawnList::itemMouseUp, this,
            [this](int index, Qt::MouseButton button) {
                // Right clicks and clicks that hit no row (index below zero) open nothing.
                if (button == Qt::LeftButton && index >= 0)
                    openColumn(m_listBox->itemObject<GradeColumn>(index));
            });
}

GradeColumnList::~GradeColumnList() {
    // The items point at the columns, which go with the record.
    delete m_listBox;
}

void GradeColumnList::setScreenProperty() {
    setListScreenAppearance();
    m_listBox->setBackgroundColor(QColor::fromRgb(ScreenBackgroundColor));
}

void GradeColumnList::setControlVisible() {
    const bool hasItems = m_listBox->count() > 0;
    // The list and the empty-screen label are shown in turn, never both.
    m_listBox->setVisible(hasItems);
    emptyLabel()->setVisible(!hasItems);
}

void GradeColumnList::setWindowProperty(QWidget *window) {
    placeFullHeight(window);
}

void GradeColumnList::setFocusControl() {
    if (parentWidget() != nullptr && parentWidget()->isVisible() && m_listBox->isVisible())
        m_listBox->setFocus();
}

void GradeColumnList::resizeEvent(QResizeEvent *event) {
    Screen::resizeEvent(event);
    m_listBox->setGeometry(rect());
}

bool GradeColumnList::load() {
    bool result = Screen::load();
    // The list is emptied and hidden even when loading fails, so no columns of an earlier load
    // remain.
    m_listBox->clear();
    setControlVisible();
    if (result)
        result = loadColumns();
    if (result) {
        for (const auto &column : m_gradeColumnsQuery->columnsList())
            if (column != nullptr) {
                // The info line names the column's teacher after its date.
                column->m_teacherStr =
                    g_dataModule->codeLists().teacherFullName(column->m_teacherKey);
                // The item text is the order and the display text joined by a comma, e.g. order 3
                // gives "3, " then the text; the item's object is the query's column itself.
                m_listBox->addItem(
                    QStringLiteral("%1, %2").arg(column->m_order).arg(column->displayText()),
                    column.get());
            }
        // A first selection for a non-empty list, which setContextItem may then replace.
        m_listBox->setItemIndex(m_listBox->count() > 0 ? 0 : -1);
        setControlVisible();
        setContextItem();
    }
    return result;
}

bool GradeColumnList::loadColumns() {
    const NavigationContext *current = g_navigation->current();
    // Only the two column-list messages carry the keys this query needs.
    if (current == nullptr ||
        (current->message() != WM_COLUMNS_CLASS && current->message() != WM_COLUMNS_GROUP))
        return false;
    m_gradeColumnsQuery->setGroupKey(current->groupKey());
    // A classification group travels as its negated key in the class key.
    m_gradeColumnsQuery->setClassKey(current->message() == WM_COLUMNS_CLASS
                                         ? current->classKey()
                                         : gradingClassKey(0, current->gradingGroupKey()));
    m_gradeColumnsQuery->setSubjectKey(current->subjectKey());
    return g_dataModule->run({m_gradeColumnsQuery.get()});
}

void GradeColumnList::setContextItem() {
    const NavigationContext *current = g_navigation->current();
    int found = -1;
    // The scan stops at the first match and runs only when the context's active item is a row.
    for (int i = 0; current != nullptr && current->activeKind() == ActiveKindRow && found < 0 &&
                    i < m_listBox->count();
         ++i)
        if (m_listBox->itemObject<GradeColumn>(i)->m_columnKey == current->activeKey1())
            found = i;
    // Fresh from the dashboard the newest column, the last one, is selected.
    if (found < 0)
        found = m_listBox->count() - 1;
    if (found >= 0) {
        m_listBox->setItemIndex(found);
        m_listBox->scrollIntoView(found);
    }
}

// "sl.č." over the order number at the left; identification, date and teacher, and the note at
// the right. A column of individually set grades has two lines, lowered by half a small line.
void GradeColumnList::listBoxDrawItem(QPainter &painter, const QRect &rect, int index,
                                      bool selected) {
    RowCanvas canvas(painter, m_listBox->font());
    canvas.background(rect, selected);
    if (const auto *column = m_listBox->itemObject<GradeColumn>(index)) {
        // The order block starts 5 px in and is 50 wide; the text column starts at 60 and keeps 5
        // px free at the right, hence width - 65.
        const int x0 = rect.left() + 5;
        int y = rect.top() + m_orderTop;
        const auto centred = [&](const QString &givenText) {
            const QString text = canvas.fit(givenText, OrderBlockWidth);
            // The text's left is x0 plus half the free width: a 20-px-wide text lands at x0 + 15.
            canvas.textOut(x0 + (OrderBlockWidth - canvas.textWidth(text)) / 2, y, text);
        };
        canvas.setFont(RowSubTitlePointSize, false, SecondaryTextColor);
        centred(uiText(&textColumnNumber));
        y += m_subTitleHeight + 3;
        canvas.setFont(RowSubTitlePointSize, true, SecondaryTextColor);
        centred(column->orderStr());

        const int x = rect.left() + 60;
        const int room = rect.width() - 65;
        // Titles start 5 px below the row's top, or half a small line lower for a grade-change
        // column.
        y = rect.top() + 5 + (column->m_isGradeChange ? m_subTitleHeight / 2 : 0);
        canvas.setFont(RowTitlePointSize, true, MainTextColor);
        canvas.textOut(x, y, canvas.fit(column->displayText(), room));
        y += m_titleHeight + 3;
        canvas.setFont(RowSubTitlePointSize, false, SecondaryTextColor);
        canvas.textOut(x, y, canvas.fit(column->info1Str(), room));
        if (!column->m_isGradeChange) {
            y += m_subTitleHeight + 3;
            canvas.textOut(x, y, canvas.fit(column->info2Str(), room));
        }
    }
    canvas.bottomLine(rect);
}

void GradeColumnList::openColumn(const GradeColumn *gradeColumn) {
    const NavigationContext *current = g_navigation->current();
    if (parentWidget() == nullptr || gradeColumn == nullptr || current == nullptr)
        return;
    // A class list opens the class grade sheet; any other context opens the group one.
    const quint32 message =
        current->message() == WM_COLUMNS_CLASS ? WM_GRADING_CLASS : WM_GRADING_GROUP;
    openNextScreen(
        {WM_COLUMNS_CLASS, WM_COLUMNS_GROUP}, std::make_unique<GradeSheetContext>(), message,
        [gradeColumn](NavigationContext &next) {
            static_cast<GradeSheetContext &>(next).recSS()->assign(gradeColumn);
        },
        ActiveKindRow, gradeColumn->m_columnKey, 0);
}

TitleBarContent GradeColumnList::titleBar(const NavigationContext *context) const {
    if (context == nullptr)
        return TitleBarContent::shown(QString(), QString());
    // The main title names the class for a class list, otherwise the classification group.
    const QString title = context->message() == WM_COLUMNS_CLASS
                              ? titleText(textTitleGradingClasses, {context->classAbbrev()})
                              : titleText(textTitleGradingGroup, {context->gradingGroupAbbrev()});
    return TitleBarContent::shown(
        title, titleText(textTitleSubject, {context->subjectAbbrev(), context->subjectName()}),
        {TitleBarAction::Back, TitleBarAction::AddColumn});
}
