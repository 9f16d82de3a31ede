/*
 * Builds a lesson's two-tab page control, each tab holding one owner-drawn list that fills its
 * page. fill loads both lists from the caller's rows and pupils and stores a pointer to each
 * object in its item. selectEntry and selectPupil find an item by that object. drawPupil paints a
 * pupil through the absence row painter, then the optional pupil mark. The private tab bar keeps
 * each tab at half the control's width.
 */
#include "screens/LessonPages.h"

#include "core/Messages.h"
#include "data/AbsenceQueries.h"
#include "screens/ScreenControls.h"
#include "screens/ScreenTexts.h"
#include "ui/OwnerDrawnList.h"
#include "ui/Screen.h"

#include <QApplication>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

constexpr int TabHeight = 30;
constexpr int PageControlPointSize = 9;

// Tabs of a fixed width, 30 px high.
class PageTabBar : public QTabBar {
public:
    explicit PageTabBar(QWidget *parent) : QTabBar(parent) {}
    // Refreshes the bar's geometry and size so the new width takes effect at once.
    void setTabWidth(int width) {
        m_tabWidth = width;
        updateGeometry();
        adjustSize();
    }

protected:
    // Every tab gets the same size whatever its text; a negative width from a very narrow control
    // becomes 0.
    QSize tabSizeHint(int) const override { return QSize(qMax(0, m_tabWidth), TabHeight); }
    // The minimum equals the hint, so the bar cannot squeeze a tab narrower.
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

private:
    int m_tabWidth = 100;
};

// The first item of list whose object found accepts, else the first item (-1 in an empty list).
template <typename T>
int findItem(const OwnerDrawnList *list, const std::function<bool(const T &)> &found) {
    // Scans from the top: a match at index 3 returns 3, and no match in a 5-row list returns 0.
    for (int i = 0; i < list->count(); ++i)
        if (found(*list->itemObject<T>(i)))
            return i;
    return list->count() > 0 ? 0 : -1;
}

void selectAndShow(OwnerDrawnList *list, int index) {
    list->setItemIndex(index);
    list->scrollIntoView(index);
}

} // namespace

// The lists start without a parent; addListPage puts each one into its page's layout.
LessonPages::LessonPages(QWidget *parent, int nameRoom)
    : QTabWidget(parent), m_nameRoom(nameRoom), m_entryList(new OwnerDrawnList),
      m_absenceList(new OwnerDrawnList) {
    setObjectName(QStringLiteral("PageControl"));
    setAccessibleName(uiText(&textLessonPagesName));
    setTabBar(new PageTabBar(this));
    setDocumentMode(true);
    m_entryList->setObjectName(QStringLiteral("ZapisListBox"));
    m_absenceList->setObjectName(QStringLiteral("AbsenceListBox"));
    m_entryPage = addListPage(m_entryList, textEntryTab, QStringLiteral("ZapisTabSheet"));
    m_absencePage = addListPage(m_absenceList, textAbsenceTab, QStringLiteral("AbsenceTabSheet"));

    m_entryRowPainter.serveList(m_entryList);
    m_absenceList->setDrawItem(
        [this](QPainter &painter, const QRect &rect, int index, bool selected) {
            drawPupil(painter, rect, index, selected);
        });
    // The focus moves only if it was already inside the pages, so a page switched from code while
    // another widget has the focus leaves that focus where it is.
    connect(this, &QTabWidget::currentChanged, this, [this] {
        // A page chosen by the user: its list takes the keys.
        if (isAncestorOf(QApplication::focusWidget()))
            (currentWidget() == m_entryPage ? m_entryList : m_absenceList)
                ->setFocus(Qt::OtherFocusReason);
    });
}

QWidget *LessonPages::addListPage(OwnerDrawnList *list, const UiText &text, const QString &name) {
    auto *sheet = new QWidget;
    sheet->setObjectName(name);
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
    list->setAccessibleName(uiText(&text));
    addTab(sheet, uiText(&text));
    return sheet;
}

void LessonPages::setAppearance() {
    setPointSize(this, PageControlPointSize);
    setTextColor(tabBar(), SecondaryTextColor);
    m_entryRowPainter.initItemSizes(m_entryList->font());
    m_absenceRowPainter.initItemSizes(m_absenceList->font());
    // Only the absence list gets a fixed row height here; the entry list is served by
    // m_entryRowPainter.
    m_absenceList->setItemHeight(m_absenceRowPainter.itemHeight());
}

void LessonPages::resizeEvent(QResizeEvent *event) {
    // Two tabs of width / 2 − 2 each: a 400 px control gives 198 px tabs.
    static_cast<PageTabBar *>(tabBar())->setTabWidth(width() / 2 - 2);
    QTabWidget::resizeEvent(event);
}

void LessonPages::clearLists() {
    m_entryList->clear();
    m_absenceList->clear();
}

void LessonPages::fill(const OwningList<EntryRow> &rows,
                       const std::function<QString(const EntryRow &)> &entryText,
                       const OwningList<PupilAbsence> &pupils,
                       const std::function<QString(const PupilAbsence &)> &pupilText) {
    std::vector<OwnerDrawnItem> entry;
    for (const auto &row : rows)
        entry.push_back({entryText(*row), QVariant::fromValue<const EntryRow *>(row.get())});
    m_entryList->setItems(std::move(entry));
    m_entryList->setItemIndex(m_entryList->count() > 0 ? 0 : -1);

    std::vector<OwnerDrawnItem> absence;
    for (const auto &pupil : pupils)
        absence.push_back(
            {pupilText(*pupil), QVariant::fromValue<const PupilAbsence *>(pupil.get())});
    m_absenceList->setItems(std::move(absence));
    m_absenceList->setItemIndex(m_absenceList->count() > 0 ? 0 : -1);

    // Called after the items are set, telling the entry list its rows' measures changed.
    m_entryList->itemsMeasureChanged();
}

void LessonPages::selectEntry(int kind) {
    selectAndShow(m_entryList, findItem<EntryRow>(m_entryList, [kind](const EntryRow &row) {
                      return static_cast<int>(row.m_type) == kind;
                  }));
}

void LessonPages::selectPupil(int pupilKey) {
    selectAndShow(m_absenceList,
                  findItem<PupilAbsence>(m_absenceList, [pupilKey](const PupilAbsence &pupil) {
                      return pupil.m_pupilKey == pupilKey;
                  }));
}

void LessonPages::drawPupil(QPainter &painter, const QRect &rect, int index, bool selected) {
    const auto *pupil = m_absenceList->itemObject<PupilAbsence>(index);
    // The name gets the row width less nameRoom: a 300 px row with 65 px left free gives 235 px.
    m_absenceRowPainter.drawItem(painter, m_absenceList->font(), rect, pupil, selected,
                                 rect.width() - m_nameRoom);
    // The mark is drawn last, over the row, and only for rows that carry a pupil.
    if (pupil != nullptr && m_pupilMark)
        m_pupilMark(painter, rect, *pupil, selected);
}
