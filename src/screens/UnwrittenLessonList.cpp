/*
 * Lists the current teacher's lessons without a written topic, up to the date and time in the
 * settings, and opens the chosen one for writing. load asks the data module for the lessons and
 * gives each list item a text and a pointer to its TodayLesson; drawing and opening read the
 * lesson through that pointer. refresh stores the selected lesson's class book key and row index
 * in the current navigation context before reloading, and setContextItem selects that row again
 * from them.
 */
#include "screens/UnwrittenLessonList.h"

#include "core/Messages.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/ClassBookItems.h"
#include "data/CodeListItems.h"
#include "data/DataModule.h"
#include "data/LessonRecordContext.h"
#include "data/Navigation.h"
#include "data/NavigationContext.h"
#include "data/UnwrittenLessons.h"
#include "screens/ScreenTexts.h"
#include "ui/OwnerDrawnList.h"
#include "ui/RowCanvas.h"
#include "ui/UiTexts.h"
#include "ui/WindowMessageEvent.h"

#include <QLabel>
#include <QLocale>

namespace {

// The colour of the line saying that the topic is missing.
constexpr QRgb TopicMissingColor = 0xC0C0C0;

// Day names come out in Czech whatever the system locale is; an invalid date gives an empty
// string, which unwrittenRowText leaves out.
QString weekdayDate(const QDate &date) {
    static const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    if (!date.isValid())
        return QString();
    return resStringFmt(&textTitleDay, {czech.dayName(date.dayOfWeek()), shortDateText(date)});
}

} // namespace

// The slot stays empty when the lesson key has no slot. The group is the grading group's
// abbreviation when its key is not 0, otherwise the whole-class text.
UnwrittenRow unwrittenRow(const TodayLesson &todayLesson) {
    const CodeLists &codeLists = g_dataModule->codeLists();
    UnwrittenRow row;
    row.day = weekdayDate(todayLesson.m_date);
    if (const LessonSlot *slot = lessonSlotOf(codeLists, todayLesson.m_lessonKey))
        row.slot = resStringFmt(&textTitleDay, {slot->abbrev(), slot->timeStr()});
    row.subject = codeLists.schoolSubjectName(todayLesson.m_subjectKey);
    row.schoolClass = codeLists.classAbbrev(todayLesson.m_classKey);
    row.group = todayLesson.m_gradingGroupKey != 0 ? todayLesson.m_gradingGroupAbbrev
                                                   : uiText(&textWholeClass);
    return row;
}

// removeAll(QString()) also drops empty strings, since Qt compares a null string equal to an empty
// one: with no slot, the text is day, subject, class and group joined by ", ".
QString unwrittenRowText(const UnwrittenRow &row) {
    QStringList parts{row.day, row.slot, row.subject};
    if (!row.schoolClass.isEmpty())
        parts << row.schoolClass;
    parts << row.group;
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

// The list fills the screen and stays hidden until load. A released key other than Delete, or a
// left-button release on an item, opens that lesson as WM_RECORD_TEACHER.
UnwrittenLessonList::UnwrittenLessonList(QWidget *owner)
    : Screen(owner), m_listBox(new OwnerDrawnList(this)),
      m_unwrittenLessons(std::make_unique<UnwrittenLessons>()) {
    m_listBox->setObjectName(QStringLiteral("SeznamListBox"));
    m_listBox->setAccessibleName(uiText(&textUnwrittenLessons));
    m_listBox->setGeometry(rect());
    m_listBox->hide();
    m_listBox->setDrawItem([this](QPainter &painter, const QRect &rect, int index, bool selected) {
        listBoxDrawItem(painter, rect, index, selected);
    });
    connect(m_listBox, &OwnerDrawnList::itemKeyUp, this, [this](int key) {
        if (key != Qt::Key_Delete)
            openLesson(selectedLesson(), WM_RECORD_TEACHER);
    });
    connect(m_listBox, &OwnerDrawnList::itemMouseUp, this,
            [this](int index, Qt::MouseButton button) {
                if (button == Qt::LeftButton && index >= 0)
                    openLesson(m_listBox->itemObject<TodayLesson>(index), WM_RECORD_TEACHER);
            });
}

UnwrittenLessonList::~UnwrittenLessonList() {
    // The items point at the lessons.
    delete m_listBox;
}

void UnwrittenLessonList::setScreenProperty() {
    setListScreenAppearance();
    m_listBox->setBackgroundColor(QColor::fromRgb(ScreenBackgroundColor));
    m_titleHeight = RowCanvas::textHeight(m_listBox->font(), RowTitlePointSize);
    m_subTitleHeight = RowCanvas::textHeight(m_listBox->font(), RowSubTitlePointSize);
    // A title line, two subtitle lines and 17 px of margins and gaps: a title of 20 px and
    // subtitles of 15 px give 20 + 30 + 17 = 67 px.
    m_listBox->setItemHeight(m_titleHeight + 2 * m_subTitleHeight + 17);
}

void UnwrittenLessonList::setControlVisible() {
    const bool any = m_listBox->count() > 0;
    m_listBox->setVisible(any);
    emptyLabel()->setVisible(!any);
}

void UnwrittenLessonList::setWindowProperty(QWidget *window) {
    placeFullHeight(window);
}

void UnwrittenLessonList::resizeEvent(QResizeEvent *event) {
    Screen::resizeEvent(event);
    m_listBox->setGeometry(rect());
}

void UnwrittenLessonList::setFocusControl() {
    if (parentWidget() != nullptr && parentWidget()->isVisible() && m_listBox->isVisible())
        m_listBox->setFocus();
}

// The list is emptied before the query, so a failed load leaves it empty and shows the empty label
// instead. The selection is restored only after a successful load.
bool UnwrittenLessonList::load() {
    bool result = Screen::load();
    m_listBox->clear();
    const NavigationContext *current = g_navigation != nullptr ? g_navigation->current() : nullptr;
    if (result && current != nullptr) {
        m_unwrittenLessons->prepare(current->teacherKey(),
                                    QDateTime(g_settings->date(), g_settings->time()));
        result = g_dataModule->loadUnwrittenLessons(m_unwrittenLessons.get(), true);
    }
    if (result) {
        std::vector<OwnerDrawnItem> items;
        for (const TodayLesson *lesson : m_unwrittenLessons->lessonList())
            items.push_back({unwrittenRowText(unwrittenRow(*lesson)),
                             QVariant::fromValue<const TodayLesson *>(lesson)});
        m_listBox->setItems(std::move(items));
        setContextItem();
    }
    setControlVisible();
    screenResize();
    return result;
}

QString UnwrittenLessonList::rowText(int index) const {
    return m_listBox->itemSpeech(index);
}

// Coming back, the lesson opened is selected again; when it has been written and left the
// list, the one that took its place.
void UnwrittenLessonList::setContextItem() {
    const int count = m_listBox->count();
    if (count == 0)
        return;
    const NavigationContext *current = g_navigation != nullptr ? g_navigation->current() : nullptr;
    int found = -1;
    if (current != nullptr && current->activeKey1() != 0) {
        for (int i = 0; i < count && found < 0; ++i)
            if (m_listBox->itemObject<TodayLesson>(i)->m_classBookKey == current->activeKey1())
                found = i;
        if (found < 0)
            found = qMin(current->activeKey2(), count - 1);
    }
    m_listBox->setItemIndex(qMax(found, 0));
    m_listBox->scrollIntoView(m_listBox->itemIndex());
}

// openLesson ignores a null lesson, so a missing selection opens nothing.
const TodayLesson *UnwrittenLessonList::selectedLesson() const {
    return m_listBox->itemObject<TodayLesson>(m_listBox->itemIndex());
}

// Three lines: the subject (bold) with the day at the right; the class and group with the slot
// and its times at the right; the missing topic. A grey line below.
void UnwrittenLessonList::listBoxDrawItem(QPainter &painter, const QRect &rect, int index,
                                          bool selected) {
    // The right edge is 5 px in from the row's end. The day is lowered by half the difference
    // between the title and subtitle heights, so it lines up with the larger subject text. The
    // group follows the bold class 3 px further on.
    RowCanvas canvas(painter, m_listBox->font());
    canvas.background(rect, selected);
    if (const auto *lesson = m_listBox->itemObject<TodayLesson>(index)) {
        const UnwrittenRow row = unwrittenRow(*lesson);
        const int width = rect.width() + 1;
        const int right = rect.left() + width - 5;
        int x = rect.left() + 5;
        int y = rect.top() + 5;
        canvas.setFont(RowTitlePointSize, true, MainTextColor);
        canvas.textOut(x, y, row.subject);
        y += (m_titleHeight - m_subTitleHeight) / 2;
        canvas.setFont(RowSubTitlePointSize, true, MainTextColor);
        canvas.textOutRight(right, y, row.day);

        y += m_subTitleHeight + 3;
        if (!row.schoolClass.isEmpty()) {
            canvas.textOut(x, y, row.schoolClass);
            x += canvas.textWidth(row.schoolClass) + 3;
        }
        canvas.setFont(RowSubTitlePointSize, false, SecondaryTextColor);
        canvas.textOut(x, y, row.group);
        canvas.textOutRight(right, y, row.slot);

        x = rect.left() + 5;
        y += m_subTitleHeight + 3;
        canvas.setFont(RowSubTitlePointSize, false, TopicMissingColor);
        canvas.textOut(x, y, canvas.fit(uiText(&textTopicNotWritten), width - 10));
    }
    canvas.bottomLine(rect);
}

// The row index is read before the next screen opens. It goes along with ActiveKindRow and the
// class book key, the same values refresh stores in the current context.
void UnwrittenLessonList::openLesson(const TodayLesson *todayLesson, quint32 message) {
    if (parentWidget() == nullptr || todayLesson == nullptr)
        return;
    const int index = m_listBox->itemIndex();
    // As from the teacher's day: the lesson with its own day, class and group.
    openNextScreen(
        {WM_UNWRITTEN_LESSONS}, std::make_unique<LessonRecordContext>(), message,
        [todayLesson](NavigationContext &context) {
            auto &next = static_cast<LessonRecordContext &>(context);
            const CodeLists &codeLists = g_dataModule->codeLists();
            next.setDate(todayLesson->m_date);
            next.setGroupKey(todayLesson->m_groupKey);
            next.setClassKey(todayLesson->m_classKey);
            next.setClassAbbrev(codeLists.classAbbrev(todayLesson->m_classKey));
            next.setGradingGroupKey(todayLesson->m_gradingGroupKey);
            next.setGradingGroupAbbrev(todayLesson->m_gradingGroupAbbrev);
            next.setGradingGroupDescription(todayLesson->m_gradingGroupDescription);
            next.setSubjectKey(todayLesson->m_subjectKey);
            next.setSubjectAbbrev(codeLists.schoolSubjectAbbrev(todayLesson->m_subjectKey));
            next.setSubjectName(codeLists.schoolSubjectName(todayLesson->m_subjectKey));
            next.setLessonKey(todayLesson->m_lessonKey);
            next.setClassBookKey(todayLesson->m_classBookKey);
        },
        ActiveKindRow, todayLesson->m_classBookKey, index);
}

// Only the edit action is handled here; it opens the selected lesson as WM_ENTRY_TEACHER, while a
// click or key opens it as WM_RECORD_TEACHER.
bool UnwrittenLessonList::windowMessage(const WindowMessageEvent &message) {
    if (message.msg() != WM_ACTION_EDIT)
        return false;
    openLesson(selectedLesson(), WM_ENTRY_TEACHER);
    return true;
}

// Does nothing unless the current context belongs to this screen. The stored key and row index let
// setContextItem select the same lesson after the reload that the posted message starts.
void UnwrittenLessonList::refresh() {
    NavigationContext *current = g_navigation != nullptr ? g_navigation->current() : nullptr;
    if (current == nullptr || parentWidget() == nullptr ||
        current->message() != WM_UNWRITTEN_LESSONS)
        return;
    const TodayLesson *lesson = selectedLesson();
    current->setActiveKind(ActiveKindRow);
    current->setActiveKey1(lesson != nullptr ? lesson->m_classBookKey : 0);
    current->setActiveKey2(qMax(m_listBox->itemIndex(), 0));
    postToMainWindow(current->message());
}

// The subtitle states how many days back the list reaches.
TitleBarContent UnwrittenLessonList::titleBar(const NavigationContext *) const {
    return TitleBarContent::shown(
        uiText(&textUnwrittenLessons),
        resStringFmt(&textUnwrittenDays, {UnwrittenLessons::DayCount}),
        {TitleBarAction::Back, TitleBarAction::Edit, TitleBarAction::Refresh});
}
