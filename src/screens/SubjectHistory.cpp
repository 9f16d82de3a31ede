/*
 * Lists the lesson records of one subject for the class or classification group of the current
 * lesson. load runs the base load, then a query keyed by the subject, class and group keys of the
 * current LessonRecordContext, fills the owner-drawn list with items that point at the query's
 * records, and shows either the list or the empty label. Each row is drawn on demand from its
 * record through historyRow, so the records must stay alive as long as the list holds items.
 */
#include "screens/SubjectHistory.h"

#include "core/Messages.h"
#include "core/Settings.h"
#include "data/ClassBookQueries.h"
#include "data/DataModule.h"
#include "data/LessonRecordContext.h"
#include "data/Navigation.h"
#include "data/NavigationContext.h"
#include "screens/LessonEntryTexts.h"
#include "screens/ScreenTexts.h"
#include "screens/ScreenTitles.h"
#include "ui/OwnerDrawnList.h"
#include "ui/RowCanvas.h"
#include "ui/UiTexts.h"

#include <QLabel>
#include <QPainter>

namespace {

// The grey used for the placeholder that stands in when a lesson has no topic.
constexpr QRgb TopicMissingColor = 0xC0C0C0;

// What a row shows of one record.
struct HistoryRow {
    QString subject;
    QString order;
    QString teaching;
    QString group;
    QString groupKind;
    QString date;
    QString teacher;
    QString topic;
    // When false, topic holds the "not given" placeholder, and the row draws it in
    // TopicMissingColor.
    bool hasTopic = false;
};

HistoryRow historyRow(const ClassBookLesson &classBookLesson) {
    HistoryRow row;
    row.subject = g_dataModule->codeLists().schoolSubjectName(classBookLesson.subjectKey());
    // An order of 0 leaves the order text empty.
    if (classBookLesson.order() != 0)
        row.order = resStringFmt(&textOrderLessons, {classBookLesson.order()});
    row.teaching = classBookLesson.teachingStr();
    // The group key takes precedence over the class key; with both keys zero, group and groupKind
    // stay empty.
    if (classBookLesson.gradingGroupKey() != 0) {
        row.group = g_dataModule->codeLists().gradingGroupAbbrev(classBookLesson.gradingGroupKey());
        row.groupKind = uiText(&textHistoryGradingGroup);
    } else if (classBookLesson.classKey() != 0) {
        row.group = g_dataModule->codeLists().classAbbrev(classBookLesson.classKey());
        row.groupKind = uiText(&textWholeClass);
    }
    row.date = classBookLesson.dateStr();
    row.teacher = g_dataModule->codeLists().teacherFullName(classBookLesson.teacherKey());
    // Judged on the record's own topic, before the placeholder is substituted.
    row.hasTopic = !classBookLesson.topic().isEmpty();
    row.topic = row.hasTopic ? classBookLesson.topic() : uiText(&textHistoryTopicNotGiven);
    return row;
}

} // namespace

SubjectHistory::SubjectHistory(QWidget *owner)
    : Screen(owner), m_listBox(new OwnerDrawnList(this)),
      m_subjectHistoryQuery(std::make_unique<SubjectHistoryQuery>()) {
    m_listBox->setObjectName(QStringLiteral("SeznamListBox"));
    m_listBox->setAccessibleName(uiText(&textHistoryListName));
    m_listBox->setGeometry(rect());
    m_listBox->hide();
    // The lambda captures this, which is valid because the list is a child of this screen and is
    // deleted in the destructor.
    m_listBox->setDrawItem([this](QPainter &painter, const QRect &rect, int index, bool selected) {
        listBoxDrawItem(painter, rect, index, selected);
    });
}

// Deleting the list in the destructor body frees its items while m_subjectHistoryQuery and its
// records still exist. Left to Qt's child cleanup in the base destructor, the list would go only
// after the unique_ptr member had freed the records.
SubjectHistory::~SubjectHistory() {
    // The items point at the records.
    delete m_listBox;
}

void SubjectHistory::setScreenProperty() {
    setListScreenAppearance();
    emptyLabel()->setText(uiText(&textHistoryNoRecords));
    emptyLabel()->adjustSize();
    m_listBox->setBackgroundColor(QColor::fromRgb(ScreenBackgroundColor));
    m_titleHeight = RowCanvas::textHeight(m_listBox->font(), RowTitlePointSize);
    m_subTitleHeight = RowCanvas::textHeight(m_listBox->font(), RowSubTitlePointSize);
    // Three lines, the gaps and the margins give, for example, with title 20 and subtitle 15, a
    // height of 20 + 30 + 17 = 67, the same formula as PupilGradePainter::rowHeight.
    m_listBox->setItemHeight(m_titleHeight + 2 * m_subTitleHeight + 17);
}

void SubjectHistory::setControlVisible() {
    // An empty list hides itself and shows the empty label instead.
    const bool any = m_listBox->count() > 0;
    m_listBox->setVisible(any);
    emptyLabel()->setVisible(!any);
}

void SubjectHistory::setWindowProperty(QWidget *window) {
    placeFullHeight(window);
    // Centres the empty label vertically and keeps its x.
    emptyLabel()->move(emptyLabel()->x(), (height() - emptyLabel()->height()) / 2);
}

void SubjectHistory::resizeEvent(QResizeEvent *event) {
    Screen::resizeEvent(event);
    screenResize();
}

void SubjectHistory::screenResize() {
    Screen::screenResize();
    m_listBox->setGeometry(rect());
    // isVisibleTo(this) judges visibility relative to the screen, so the check still holds while
    // the screen itself is hidden.
    if (m_listBox->isVisibleTo(this))
        m_listBox->viewport()->update();
    if (emptyLabel()->isVisibleTo(this))
        emptyLabel()->move(emptyLabel()->x(), (height() - emptyLabel()->height()) / 2);
}

void SubjectHistory::setFocusControl() {
    // Focus is set only when the list shows and its parent is visible; an empty history leaves
    // focus where it was.
    if (m_listBox->isVisible() && parentWidget() != nullptr && parentWidget()->isVisible())
        m_listBox->setFocus();
}

// Each step runs only if the one before it succeeded. Visibility and layout are updated in every
// case, so a query that fails after the list was emptied shows the empty label.
bool SubjectHistory::load() {
    bool result = Screen::load();
    if (result) {
        // Emptied before the query runs again, because the list's items hold raw pointers into the
        // query's records.
        m_listBox->clear();
        result = loadScreenData();
    }
    if (result)
        fillList();
    setControlVisible();
    screenResize();
    return result;
}

bool SubjectHistory::loadScreenData() {
    // Only a LessonRecordContext supplies the keys; any other current context makes the load fail.
    const auto *current = dynamic_cast<const LessonRecordContext *>(g_navigation->current());
    if (current == nullptr)
        return false;
    m_subjectHistoryQuery->setSubjectKey(current->subjectKey());
    m_subjectHistoryQuery->setClassKey(current->classKey());
    m_subjectHistoryQuery->setGradingGroupKey(current->gradingGroupKey());
    return g_dataModule->run({m_subjectHistoryQuery.get()});
}

void SubjectHistory::fillList() {
    std::vector<OwnerDrawnItem> items;
    items.reserve(static_cast<std::size_t>(m_subjectHistoryQuery->recordsList().count()));
    for (const auto &record : m_subjectHistoryQuery->recordsList())
        items.push_back(
            {record->orderStr(), QVariant::fromValue<const ClassBookLesson *>(record.get())});
    m_listBox->setItems(std::move(items));
    // Selects the first row, or -1 when there are no records.
    m_listBox->setItemIndex(m_listBox->count() > 0 ? 0 : -1);
}

// Returns the same eight texts the row draws, in drawing order, or an empty list for an index with
// no record.
QStringList SubjectHistory::rowTexts(int index) const {
    const auto *record = m_listBox->itemObject<ClassBookLesson>(index);
    if (record == nullptr)
        return {};
    const HistoryRow row = historyRow(*record);
    return {row.subject,   row.order, row.teaching, row.group,
            row.groupKind, row.date,  row.teacher,  row.topic};
}

// Three lines: subject (bold) with the order and, at the right, the kind of teaching; class or
// group with its kind and the date, the teacher at the right; the topic. A grey line below.
void SubjectHistory::listBoxDrawItem(QPainter &painter, const QRect &rect, int index,
                                     bool selected) {
    RowCanvas canvas(painter, m_listBox->font());
    canvas.background(rect, selected);
    if (const auto *record = m_listBox->itemObject<ClassBookLesson>(index)) {
        const HistoryRow row = historyRow(*record);
        // right sits 5 pixels inside the edge; for example, with left 0 and width 399, right is 0
        // + 400 - 5 = 395.
        const int width = rect.width() + 1;
        const int right = rect.left() + width - 5;
        int x = rect.left() + 5;
        int y = rect.top() + 5;
        canvas.setFont(RowTitlePointSize, true, MainTextColor);
        canvas.textOut(x, y, row.subject);
        x += canvas.textWidth(row.subject) + 3;
        // Moves the smaller first-line texts down by half the height difference so they sit
        // centred against the title; for example, with title 20 and subtitle 14, they move down 3.
        y += (m_titleHeight - m_subTitleHeight) / 2;
        canvas.setFont(RowSubTitlePointSize, false, SecondaryTextColor);
        canvas.textOut(x, y, row.order);
        canvas.textOutRight(right, y, row.teaching);

        x = rect.left() + 5;
        y += m_subTitleHeight + 3;
        canvas.setFont(RowSubTitlePointSize, true, MainTextColor);
        canvas.textOut(x, y, row.group);
        x += canvas.textWidth(row.group) + 3;
        canvas.setFont(RowSubTitlePointSize, false, SecondaryTextColor);
        canvas.textOut(x, y, row.groupKind);
        x += canvas.textWidth(row.groupKind) + 3;
        canvas.textOut(x, y, row.date);
        canvas.setFont(RowSubTitlePointSize, true, MainTextColor);
        canvas.textOutRight(right, y, row.teacher);

        x = rect.left() + 5;
        y += m_subTitleHeight + 3;
        canvas.setFont(RowSubTitlePointSize, false,
                       row.hasTopic ? SecondaryTextColor : TopicMissingColor);
        // Only the topic is fitted, to the width less the 5-pixel margin on each side; the other
        // lines are drawn uncut.
        canvas.textOut(x, y, canvas.fit(row.topic, width - 10));
    }
    // The separating line is drawn even for an index with no record.
    canvas.bottomLine(rect);
}

TitleBarContent SubjectHistory::titleBar(const NavigationContext *context) const {
    // A null context gives an empty subject name, and groupFirstAbbrev returns empty for it as
    // well.
    return TitleBarContent::shown(
        uiText(&textTitleHistorySubject),
        titleText(textTitlePair, {context != nullptr ? context->subjectName() : QString(),
                                  groupFirstAbbrev(context)}),
        {TitleBarAction::Back});
}
