/*
 * Shows one school day as a scrolling list, either a class's lessons or a teacher's, chosen by the
 * current navigation context's message. load runs the matching query and fills the day slot list.
 * It then flattens that list into rows: a heading for each lesson slot, followed by its class book
 * records or by one placeholder row when it has none. The owner-drawn list holds only pointers to
 * these rows and calls back here by index to measure, paint, speak and pick cursors, so the rows
 * must outlive its items. Opening a record hands a lesson record context to the next screen.
 * Moving to another day or refreshing rewrites the current context and posts its message to the
 * main window, and setContextItem then reselects the remembered record.
 */
#include "screens/DayOverview.h"

#include "core/Messages.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/ClassBookQueries.h"
#include "data/CodeListItems.h"
#include "data/DataModule.h"
#include "data/LessonRecordContext.h"
#include "data/Navigation.h"
#include "data/NavigationContext.h"
#include "screens/DateDialog.h"
#include "screens/ScreenTexts.h"
#include "screens/ScreenTitles.h"
#include "ui/OwnerDrawnList.h"
#include "ui/RowCanvas.h"
#include "ui/UiTexts.h"
#include "ui/WindowMessageEvent.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include <optional>

namespace {

constexpr QRgb HeaderColor = 0xFF9F25;
constexpr QRgb HeaderTitleColor = 0xFCFCFC;
constexpr QRgb HeaderTimeColor = 0xFFFFFF;
constexpr QRgb SilverColor = 0xC0C0C0;
constexpr int HeaderTitlePointSize = 11;
constexpr int HeaderSubTitlePointSize = 10;
constexpr int HeaderMinutePointSize = 7;

QString res(const UiText &text) {
    return uiText(&text);
}

// An order of 0 gives an empty string, so no order label is painted; any other order is formatted
// into the order text, e.g. 3 into its lessons-order wording.
QString orderText(int order) {
    return order != 0 ? resStringFmt(&textOrderLessons, {order}) : QString();
}

// A zero grading group key means the lesson was for the whole class, so the whole-class text shows
// in place of a group abbreviation.
QString groupText(const ClassBookEntry &classBookEntry) {
    return classBookEntry.m_gradingGroupKey != 0 ? classBookEntry.m_gradingGroupAbbrev
                                                 : res(textWholeClass);
}

// A missing topic shows the not-written text, which paintRecord draws in silver.
QString topicText(const ClassBookEntry &classBookEntry) {
    return classBookEntry.m_topic.isEmpty() ? res(textTopicNotWritten) : classBookEntry.m_topic;
}

// A slot's heading in words: its times are painted with the minutes raised, which a screen
// reader should hear as times.
QString slotSpeech(const LessonSlot &slot) {
    // Reads as the slot's abbreviation, then the start hour and minute joined by a colon, the
    // separator text, and the end hour and minute, with no raised minutes.
    return QStringLiteral("%1 %2:%3%4%5:%6")
        .arg(slot.abbrev(), slot.startHourStr(), slot.startMinStr(), uiText(&textTimeSeparator),
             slot.endHourStr(), slot.endMinStr());
}

} // namespace

// --- Slots of the day -----------------------------------------------------------------------

int DaySlot::lessonKey() const {
    // A day slot with no lesson slot reports key 0, the same value daySlot treats as no key at
    // all.
    return m_lessonSlot != nullptr ? m_lessonSlot->lessonKey() : 0;
}

bool DaySlotList::assignLessonSlotsList(const OwningList<LessonSlot> *lessonSlotsList) {
    // Clearing first means a null list leaves the day empty and the load reports failure;
    // otherwise there is one DaySlot per lesson slot, in the code list's order.
    clear();
    if (lessonSlotsList == nullptr)
        return false;
    for (const auto &slot : *lessonSlotsList)
        add(std::make_unique<DaySlot>(slot.get()));
    return true;
}

DaySlot *DaySlotList::daySlot(int lessonKey) const {
    // Key 0 returns at once, so it is never matched against day slots whose lessonKey is 0 for
    // lack of a lesson slot.
    if (lessonKey == 0)
        return nullptr;
    for (const auto &slot : *this)
        if (slot != nullptr && slot->lessonKey() == lessonKey)
            return slot.get();
    return nullptr;
}

const LessonSlot *DayOverviewRow::lessonSlot() const {
    // get_if yields null when the row holds another alternative, so each row is exactly one of
    // heading, record or placeholder (monostate).
    const auto *slot = std::get_if<const LessonSlot *>(&m_dayOverviewRow);
    return slot != nullptr ? *slot : nullptr;
}

const ClassBookEntry *DayOverviewRow::classBook() const {
    const auto *record = std::get_if<const ClassBookEntry *>(&m_dayOverviewRow);
    return record != nullptr ? *record : nullptr;
}

// --- DayOverview ---------------------------------------------------------------

DayOverview::DayOverview(QWidget *owner)
    : Screen(owner), m_scrollBox(new OwnerDrawnList(this)),
      m_dayOverviewQuery(std::make_unique<DayOverviewQuery>()),
      m_todayLessonsQuery(std::make_unique<TodayLessonsQuery>()),
      m_list(std::make_unique<DaySlotList>()) {
    m_scrollBox->setObjectName(QStringLiteral("ScrollBox"));
    m_scrollBox->setAccessibleName(res(textDayListName));
    // The list holds the focus, so that a screen reader follows the selected row, and hands
    // every key to executeKeyDown.
    m_scrollBox->setFocusPolicy(Qt::ClickFocus);
    // Returning true marks the key as consumed, whether or not executeKeyDown acted on it.
    m_scrollBox->setKeyHandler([this](QKeyEvent *event) {
        executeKeyDown(event);
        return true;
    });
    // Scrolling is done explicitly by executeKeyDown and setContextItem, which can also bring a
    // slot's heading into view.
    m_scrollBox->setAutoScroll(false);
    // A page is the rows that fit into the screen's height, counted from the row after the
    // selected one.
    m_scrollBox->setPageByItems(true);
    m_scrollBox->setGeometry(rect());
    // The heights come from initItemSizes, which buildObjectList runs before the first items are
    // set.
    m_scrollBox->setMeasureItem([this](int index) { return rowHeight(index); });
    m_scrollBox->setDrawItem(
        [this](QPainter &painter, const QRect &rect, int index, bool selected) {
            paintBoxPaint(painter, rect, index, selected);
        });
    // A lesson's row also says its slot and times, which the heading above it shows.
    m_scrollBox->setItemSpeech([this](int index) {
        if (index < 0 || index >= m_objectList.count())
            return QString();
        if (const LessonSlot *slot = m_objectList[index]->lessonSlot())
            return slotSpeech(*slot);
        // A record or placeholder row borrows the nearest heading above it, e.g. rows [heading,
        // record, record] make index 2 walk back to index 0.
        const QString row = m_scrollBox->paintedText(index);
        for (int heading = index - 1; heading >= 0; --heading)
            if (const LessonSlot *slot = m_objectList[heading]->lessonSlot())
                return slotSpeech(*slot) + QStringLiteral(", ") + row;
        return row;
    });
    // Only record rows open, so only they get the pointing hand.
    m_scrollBox->setItemCursor([this](int index) {
        const bool record = index >= 0 && index < m_objectList.count() &&
                            m_objectList[index]->classBook() != nullptr;
        return record ? Qt::PointingHandCursor : Qt::ArrowCursor;
    });
    connect(m_scrollBox, &OwnerDrawnList::itemMouseUp, this,
            [this](int index, Qt::MouseButton button) { paintBoxMouseUp(index, button); });
}

DayOverview::~DayOverview() {
    // The list's items point at the rows, the rows at the records.
    delete m_scrollBox;
}

void DayOverview::setScreenProperty() {
    setListScreenAppearance();
}

void DayOverview::setControlVisible() {
    // Visibility follows the day slots, not the rows: with no slots at all, the empty label
    // replaces the list.
    const bool hasSlots = !m_list->isEmpty();
    m_scrollBox->setVisible(hasSlots);
    emptyLabel()->setVisible(!hasSlots);
    const QColor color = hasSlots ? QApplication::palette().color(QPalette::Button)
                                  : QColor::fromRgb(ScreenBackgroundColor);
    setBackgroundColor(color);
    // Below the last row the screen's colour shows, as between stacked rows.
    m_scrollBox->setBackgroundColor(color);
}

void DayOverview::setWindowProperty(QWidget *window) {
    placeFullHeight(window);
}

void DayOverview::setFocusControl() {
    // The list is hidden on an empty day, so focus is set only when it shows.
    if (m_scrollBox->isVisible())
        m_scrollBox->setFocus(Qt::OtherFocusReason);
}

void DayOverview::resizeEvent(QResizeEvent *event) {
    Screen::resizeEvent(event);
    // The rows fill the screen whatever its size.
    m_scrollBox->setGeometry(rect());
}

void DayOverview::screenResize() {
    Screen::screenResize();
    m_scrollBox->setGeometry(rect());
}

QAbstractScrollArea *DayOverview::wheelScrollBox() const {
    return m_scrollBox;
}

bool DayOverview::load() {
    if (!Screen::load())
        return false;
    // The first pass places the controls from whatever the list holds before the query runs, so a
    // failed load still leaves a laid-out screen; the second pass follows the new rows.
    setControlVisible();
    screenResize();
    if (!loadScreenData())
        return false;
    buildObjectList();
    setControlVisible();
    screenResize();
    // Runs after the rows exist, since it looks up the remembered record among them.
    setContextItem();
    return true;
}

bool DayOverview::loadScreenData() {
    NavigationContext *current = g_navigation != nullptr ? g_navigation->current() : nullptr;
    if (current == nullptr || g_dataModule == nullptr)
        return false;
    // Each kind of day has its own query: a class day filters by class, group and grading group,
    // and a teacher's day by teacher; any other message fails the load.
    switch (current->message()) {
    case WM_OVERVIEW_CLASS:
        m_classKey = current->classKey();
        m_classAbbrev = current->classAbbrev();
        m_dayOverviewQuery->setGroupKey(current->groupKey());
        m_dayOverviewQuery->setClassKey(current->classKey());
        m_dayOverviewQuery->setGradingGroupKey(current->gradingGroupKey());
        m_dayOverviewQuery->setDate(current->date());
        m_dayOverviewQuery->setClassBookKey(0);
        // The chain stops at the first failing step, and load then returns false without
        // rebuilding the rows.
        return g_dataModule->run({m_dayOverviewQuery.get()}) &&
               m_list->assignLessonSlotsList(&g_dataModule->codeLists().lessonSlotsList()) &&
               m_list->assignDayOverviewList(&m_dayOverviewQuery->overviewList());
    case WM_OVERVIEW_TEACHER:
        // A teacher's day spans several classes, so there is no screen class; recordClass reads
        // each record's own class instead.
        m_classKey = 0;
        m_classAbbrev.clear();
        m_todayLessonsQuery->setTeacherKey(current->teacherKey());
        m_todayLessonsQuery->setDate(current->date());
        return g_dataModule->run({m_todayLessonsQuery.get()}) &&
               m_list->assignLessonSlotsList(&g_dataModule->codeLists().lessonSlotsList()) &&
               m_list->assignDayOverviewList(&m_todayLessonsQuery->overviewList());
    default:
        return false;
    }
}

// The heights come from the list's fonts, measured once.
void DayOverview::initItemSizes() {
    const QFont &font = m_scrollBox->font();
    m_headerTitleHeight = RowCanvas::textHeight(font, HeaderTitlePointSize);
    m_headerSubTitleHeight = RowCanvas::textHeight(font, HeaderSubTitlePointSize);
    m_titleHeight = RowCanvas::textHeight(font, RowTitlePointSize);
    m_subTitleHeight = RowCanvas::textHeight(font, RowSubTitlePointSize);
    // Headings and empty rows take 5 pixels above and below their one line. A record takes 5
    // above, three lines with 3-pixel gaps, 1 for the bottom line and 5 below: with heights 16 and
    // 13 that is 5+16+3+13+3+13+1+5 = 59.
    m_headerHeight = m_headerTitleHeight + 10;
    m_emptyHeight = m_subTitleHeight + 10;
    m_overviewHeight = 5 + m_titleHeight + 3 + m_subTitleHeight + 3 + m_subTitleHeight + 1 + 5;
}

void DayOverview::buildObjectList() {
    // The list's items point at the rows, so they are dropped before the rows are freed.
    m_scrollBox->clear();
    m_objectList.clear();
    // A zero height means the fonts were never measured; they are measured only on the first
    // build.
    if (m_overviewHeight == 0)
        initItemSizes();
    // A slot with two records gives heading, record, record; a slot with none gives heading,
    // placeholder.
    for (const auto &slot : *m_list) {
        m_objectList.add(std::make_unique<DayOverviewRow>(slot->recVH()));
        for (const ClassBookEntry *record : slot->classBookList())
            m_objectList.add(std::make_unique<DayOverviewRow>(record));
        if (slot->classBookList().empty())
            m_objectList.add(std::make_unique<DayOverviewRow>(std::monostate()));
    }
    std::vector<OwnerDrawnItem> items;
    items.reserve(static_cast<std::size_t>(m_objectList.count()));
    for (const auto &row : m_objectList)
        items.push_back(
            {QString(), QVariant::fromValue<const DayOverviewRow *>(row.get()), row->isEnabled()});
    m_scrollBox->setItems(std::move(items));
    // Heights are measured again because the new rows may mix headings, records and placeholders
    // differently.
    m_scrollBox->itemsMeasureChanged();
    // Starts at the top; load's setContextItem may then move to a remembered record.
    m_scrollBox->moveItemIndex(OwnerDrawnList::Move::First);
}

int DayOverview::rowHeight(int index) const {
    if (index < 0 || index >= m_objectList.count())
        return 0;
    const DayOverviewRow &row = *m_objectList[index];
    // Out-of-range indexes give 0 above; headings, records and placeholders each have one fixed
    // height.
    if (row.isLessonSlot())
        return m_headerHeight;
    return row.classBook() != nullptr ? m_overviewHeight : m_emptyHeight;
}

QString DayOverview::recordClass(const ClassBookEntry &classBookEntry, bool &always) const {
    // A teacher's-day record carries its own class key, whose abbreviation may be empty, so always
    // is false and paintRecord may skip it. A class day's records use the screen's class, shown
    // even when empty.
    if (const auto *day = dynamic_cast<const TodayLesson *>(&classBookEntry)) {
        always = false;
        return g_dataModule->codeLists().classAbbrev(day->m_classKey);
    }
    always = true;
    return m_classAbbrev;
}

QStringList DayOverview::rowTexts(int index) const {
    if (index < 0 || index >= m_objectList.count())
        return {};
    const DayOverviewRow &row = *m_objectList[index];
    // A heading gives five texts (abbreviation, then start and end hours and minutes), a record
    // seven, and a placeholder one.
    if (const LessonSlot *slot = row.lessonSlot())
        return {slot->abbrev(), slot->startHourStr(), slot->startMinStr(), slot->endHourStr(),
                slot->endMinStr()};
    if (const ClassBookEntry *record = row.classBook()) {
        bool always = true;
        return {g_dataModule->codeLists().schoolSubjectName(record->m_subjectKey),
                orderText(record->m_order),
                record->teachingStr(),
                recordClass(*record, always),
                groupText(*record),
                g_dataModule->codeLists().teacherFullName(record->m_teacherKey),
                topicText(*record)};
    }
    return {res(textNoRecord)};
}

// --- Painting -------------------------------------------------------------------------------

void DayOverview::paintBoxPaint(QPainter &painter, const QRect &rect, int index, bool selected) {
    // Headings fill their whole rect in their own colour and skip the selection background;
    // records and placeholders paint it with the selected state.
    if (index < 0 || index >= m_objectList.count())
        return;
    const DayOverviewRow &row = *m_objectList[index];
    RowCanvas canvas(painter, m_scrollBox->font());
    if (const LessonSlot *slot = row.lessonSlot()) {
        paintHeader(canvas, rect, *slot);
        return;
    }
    canvas.background(rect, selected);
    if (const ClassBookEntry *record = row.classBook()) {
        paintRecord(canvas, rect, *record);
        return;
    }
    canvas.setFont(RowSubTitlePointSize, false, SilverColor);
    canvas.textOut(rect.left() + 5, rect.top() + 5, canvas.fit(res(textNoRecord), rect.width()));
}

// The slot's abbreviation at the left; its times at the right, the minutes smaller and a
// pixel higher, each piece a pixel left of the one after it.
void DayOverview::paintHeader(RowCanvas &canvas, const QRect &rect, const LessonSlot &lessonSlot) {
    canvas.fill(rect, HeaderColor);
    const int x = rect.left() + 5;
    int y = rect.top() + 5;
    canvas.setFont(HeaderTitlePointSize, false, HeaderTitleColor);
    canvas.textOut(x, y, lessonSlot.abbrev());

    // Lowers the smaller time fonts by half the height difference to centre them on the title
    // line, e.g. heights 20 and 16 move y down 2.
    y += (m_headerTitleHeight - m_headerSubTitleHeight) / 2;
    int right = rect.left() + rect.width() - 5;
    const auto piece = [&](const QString &text, int pointSize, int raise) {
        canvas.setFont(pointSize, false, HeaderTimeColor);
        // Pieces are drawn right to left, so right moves one pixel left of what textOutRight
        // returns before the next piece is drawn.
        right = canvas.textOutRight(right, y - raise, text) - 1;
    };
    // The end time is drawn first because it is rightmost.
    piece(lessonSlot.endMinStr(), HeaderMinutePointSize, 1);
    piece(lessonSlot.endHourStr(), HeaderSubTitlePointSize, 0);
    piece(res(textTimeSeparator), HeaderSubTitlePointSize, 0);
    piece(lessonSlot.startMinStr(), HeaderMinutePointSize, 1);
    piece(lessonSlot.startHourStr(), HeaderSubTitlePointSize, 0);
}

void DayOverview::paintRecord(RowCanvas &canvas, const QRect &rect,
                              const ClassBookEntry &classBookEntry) {
    const int right = rect.left() + rect.width() - 5;
    int x = rect.left() + 5;
    int y = rect.top() + 5;

    // Subject, order and kind of teaching.
    canvas.setFont(RowTitlePointSize, true, MainTextColor);
    const QString subject =
        g_dataModule->codeLists().schoolSubjectName(classBookEntry.m_subjectKey);
    canvas.textOut(x, y, subject);
    x += canvas.textWidth(subject) + 3;
    // Centres the smaller order text on the bold subject line, as in paintHeader.
    y += (m_titleHeight - m_subTitleHeight) / 2;
    canvas.setFont(RowSubTitlePointSize, false, SecondaryTextColor);
    canvas.textOut(x, y, orderText(classBookEntry.m_order));
    canvas.textOutRight(right, y, classBookEntry.teachingStr());

    // Class, group and teacher.
    x = rect.left() + 5;
    y += m_subTitleHeight + 3;
    bool always = true;
    const QString schoolClass = recordClass(classBookEntry, always);
    canvas.setFont(RowSubTitlePointSize, true, MainTextColor);
    // The class is skipped only for a teacher's-day record whose class has no abbreviation, so the
    // group text does not start after a blank gap.
    if (always || !schoolClass.isEmpty()) {
        canvas.textOut(x, y, schoolClass);
        x += canvas.textWidth(schoolClass) + 3;
    }
    canvas.setFont(RowSubTitlePointSize, false, SecondaryTextColor);
    canvas.textOut(x, y, groupText(classBookEntry));
    canvas.setFont(RowSubTitlePointSize, true, MainTextColor);
    canvas.textOutRight(right, y,
                        g_dataModule->codeLists().teacherFullName(classBookEntry.m_teacherKey));

    // Topic.
    x = rect.left() + 5;
    y += m_subTitleHeight + 3;
    canvas.setFont(RowSubTitlePointSize, false,
                   classBookEntry.m_topic.isEmpty() ? SilverColor : SecondaryTextColor);
    // The topic is cut to the row's width less both 5-pixel margins.
    canvas.textOut(x, y, canvas.fit(topicText(classBookEntry), rect.width() - 10));

    canvas.bottomLine(rect);
}

// --- Mouse and keys -------------------------------------------------------------------------

void DayOverview::paintBoxMouseUp(int index, Qt::MouseButton) {
    // Only record rows open; the list reports only the row pressed, which the press selected.
    if (index >= 0 && m_objectList[index]->classBook() != nullptr)
        executeItem();
}

int DayOverview::itemIndex() const {
    return m_scrollBox->itemIndex();
}

namespace {

// The list's move for a key pressed on the day: Right and Left step as Down and Up do.
std::optional<OwnerDrawnList::Move> keyMove(int key) {
    // Keys with no move give nullopt, leaving executeKeyDown to try Enter, Return and Space.
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Right:
        return OwnerDrawnList::Move::Down;
    case Qt::Key_Up:
    case Qt::Key_Left:
        return OwnerDrawnList::Move::Up;
    case Qt::Key_PageDown:
        return OwnerDrawnList::Move::PageDown;
    case Qt::Key_PageUp:
        return OwnerDrawnList::Move::PageUp;
    case Qt::Key_Home:
        return OwnerDrawnList::Move::First;
    case Qt::Key_End:
        return OwnerDrawnList::Move::Last;
    default:
        return std::nullopt;
    }
}

// Upward moves may land on a slot's first record, whose heading executeKeyDown also scrolls into
// view.
bool isUpward(OwnerDrawnList::Move move) {
    return move == OwnerDrawnList::Move::Up || move == OwnerDrawnList::Move::PageUp ||
           move == OwnerDrawnList::Move::First;
}

} // namespace

void DayOverview::executeKeyDown(QKeyEvent *event) {
    // Keys held with Shift, Ctrl or Alt, or pressed while a mouse button is down, neither move nor
    // open, but the selection is still scrolled into view.
    const bool free =
        (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0 &&
        QApplication::mouseButtons() == Qt::NoButton;
    bool upward = false;
    if (free) {
        if (const std::optional<OwnerDrawnList::Move> move = keyMove(event->key())) {
            m_scrollBox->moveItemIndex(*move);
            upward = isUpward(*move);
        } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                   event->key() == Qt::Key_Space) {
            executeItem();
        }
    }
    const int index = m_scrollBox->itemIndex();
    // Nothing selected (an empty list): nothing to scroll to.
    if (index >= 0) {
        // Moving up onto a slot's first record scrolls its heading into view too: going from row 5
        // to row 4 under a heading at row 3 shows row 3.
        if (upward && index > 0 && m_objectList[index - 1]->isLessonSlot())
            m_scrollBox->scrollIntoView(index - 1);
        else
            m_scrollBox->scrollIntoView(index);
    }
    // Repaints so that the moved selection shows at once.
    m_scrollBox->viewport()->update();
}

// --- Opening a record, coming back, refresh -------------------------------------------------

void DayOverview::executeItem() {
    const NavigationContext *current = g_navigation != nullptr ? g_navigation->current() : nullptr;
    const int index = m_scrollBox->itemIndex();
    if (current == nullptr || parentWidget() == nullptr || index < 0 ||
        index >= m_objectList.count())
        return;
    const ClassBookEntry *record = m_objectList[index]->classBook();
    if (record == nullptr)
        return;
    // On a teacher's day every record must be a TodayLesson, since its class and group come from
    // the record; any other record opens nothing.
    const bool teacherDay = current->message() == WM_OVERVIEW_TEACHER;
    // A teacher's-day record brings its own class and group.
    const auto *day = teacherDay ? dynamic_cast<const TodayLesson *>(record) : nullptr;
    if (teacherDay && day == nullptr)
        return;
    // The chosen record's class book key goes in as the active key, so setContextItem can select
    // the same row when the teacher comes back.
    openNextScreen(
        {WM_OVERVIEW_CLASS, WM_OVERVIEW_TEACHER}, std::make_unique<LessonRecordContext>(),
        teacherDay ? WM_RECORD_TEACHER : WM_RECORD_CLASS,
        [record, day](NavigationContext &context) {
            auto &next = static_cast<LessonRecordContext &>(context);
            next.setGradingGroupKey(record->m_gradingGroupKey);
            next.setGradingGroupAbbrev(record->m_gradingGroupAbbrev);
            next.setGradingGroupDescription(record->m_gradingGroupDescription);
            next.setSubjectKey(record->m_subjectKey);
            next.setLessonKey(record->m_lessonKey);
            next.setClassBookKey(record->m_classBookKey);
            next.setSubjectAbbrev(
                g_dataModule->codeLists().schoolSubjectAbbrev(record->m_subjectKey));
            next.setSubjectName(g_dataModule->codeLists().schoolSubjectName(record->m_subjectKey));
            // A teacher's-day record sets its own group, class and class abbreviation; a class-day
            // record with a grading group clears the class key and abbreviation.
            if (day != nullptr) {
                next.setGroupKey(day->m_groupKey);
                next.setClassKey(day->m_classKey);
                next.setClassAbbrev(g_dataModule->codeLists().classAbbrev(day->m_classKey));
            } else if (record->m_gradingGroupKey != 0) {
                next.setClassKey(0);
                next.setClassAbbrev(QString());
            }
        },
        ActiveKindRow, record->m_classBookKey, 0);
}

void DayOverview::setContextItem() {
    // With no rows there is nothing to select or scroll.
    if (m_objectList.isEmpty())
        return;
    const NavigationContext *current = g_navigation != nullptr ? g_navigation->current() : nullptr;
    int found = -1;
    // An active key of 0 means no remembered record, and the first row is selected instead.
    if (current != nullptr && current->activeKey1() != 0)
        for (int i = 0; i < m_objectList.count() && found < 0; ++i)
            if (const ClassBookEntry *record = m_objectList[i]->classBook())
                if (record->m_classBookKey == current->activeKey1())
                    found = i;
    if (found >= 0)
        m_scrollBox->setItemIndex(found);
    else
        m_scrollBox->moveItemIndex(OwnerDrawnList::Move::First);
    m_scrollBox->scrollIntoView(m_scrollBox->itemIndex());
    m_scrollBox->viewport()->update();
}

namespace {

// The school day step days on: Saturdays and Sundays are passed over.
QDate nextSchoolDay(const QDate &date, int step) {
    // step is a signed day count, and weekend days are passed in the same direction, e.g. from
    // Friday with step 1: Saturday, Sunday, then Monday.
    QDate day = date.addDays(step);
    while (day.dayOfWeek() > 5)
        day = day.addDays(step);
    return day;
}

} // namespace

bool DayOverview::windowMessage(const WindowMessageEvent &message) {
    // Only the day-action message is handled; its wParam carries the DayStep.
    if (message.msg() != WM_ACTION_DAY)
        return false;
    moveToDay(static_cast<DayStep>(message.wParam()));
    return true;
}

void DayOverview::moveToDay(DayStep step) {
    const NavigationContext *current = g_navigation != nullptr ? g_navigation->current() : nullptr;
    if (current == nullptr)
        return;
    // A context without a valid date starts from the settings' date.
    QDate day = current->date().isValid() ? current->date() : g_settings->date();
    switch (step) {
    case DayStepBefore:
    case DayStepAfter:
        day = nextSchoolDay(day, step);
        break;
    case DayStepToday:
        day = g_settings->date();
        break;
    case DayStepCalendar:
        // A cancelled calendar leaves the day unchanged and reloads nothing.
        if (!pickDate(window(), day))
            return;
        break;
    }
    showDay(day);
}

void DayOverview::showDay(const QDate &date) {
    NavigationContext *current = g_navigation != nullptr ? g_navigation->current() : nullptr;
    if (current == nullptr || parentWidget() == nullptr || !date.isValid() ||
        (current->message() != WM_OVERVIEW_CLASS && current->message() != WM_OVERVIEW_TEACHER))
        return;
    // The new date goes into the current context, and its active keys are cleared so the new day
    // opens at its first row; posting the context's message asks the main window to load the day
    // again.
    current->setDate(date);
    current->setActiveKind(ActiveKindRow);
    current->setActiveKey1(0);
    current->setActiveKey2(0);
    postToMainWindow(current->message());
}

void DayOverview::refresh() {
    NavigationContext *current = g_navigation != nullptr ? g_navigation->current() : nullptr;
    if (current == nullptr || parentWidget() == nullptr ||
        (current->message() != WM_OVERVIEW_CLASS && current->message() != WM_OVERVIEW_TEACHER))
        return;
    // Unlike showDay, the selected record's class book key is kept, so the reload selects the same
    // record.
    const int index = m_scrollBox->itemIndex();
    const ClassBookEntry *record =
        index >= 0 && index < m_objectList.count() ? m_objectList[index]->classBook() : nullptr;
    current->setActiveKind(ActiveKindRow);
    current->setActiveKey1(record != nullptr ? record->m_classBookKey : 0);
    current->setActiveKey2(0);
    postToMainWindow(current->message());
}

TitleBarContent DayOverview::titleBar(const NavigationContext *context) const {
    const std::initializer_list<TitleBarAction> actions{
        TitleBarAction::Back,  TitleBarAction::Refresh, TitleBarAction::PreviousDay,
        TitleBarAction::Today, TitleBarAction::NextDay, TitleBarAction::PickDay};
    // A teacher's day shows only the date as its subtitle; a class day names the class and uses
    // daySubTitle.
    if (context != nullptr && context->message() == WM_OVERVIEW_TEACHER) {
        // Today's date, or the day the teacher moved to.
        const QString day = isOtherDay(context->date()) ? dayText(context->date())
                                                        : shortDateText(g_settings->date());
        return TitleBarContent::shown(uiText(&textTitleClassBookTeachers), day, actions);
    }
    return TitleBarContent::shown(titleText(textTitleClassBook, {classFirstAbbrev(context)}),
                                  daySubTitle(context, false), actions);
}
