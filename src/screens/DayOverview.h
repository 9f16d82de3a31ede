#pragma once

#include "core/OwningList.h"
#include "core/WindowMessages.h"
#include "ui/Screen.h"

#include <memory>
#include <variant>
#include <vector>

class QPainter;
class OwnerDrawnList;
class RowCanvas;
class TodayLessonsQuery;
class DayOverviewQuery;
class ClassBookEntry;
class LessonSlot;

// One lesson slot of the day with the class book records that fall into it.
class DaySlot {
public:
    explicit DaySlot(const LessonSlot *lessonSlot) : m_lessonSlot(lessonSlot) {}

    // The slot from the data module's code list; not owned.
    const LessonSlot *recVH() const { return m_lessonSlot; }
    // The slot's records in load order; not owned.
    const std::vector<const ClassBookEntry *> &classBookList() const { return m_classBookList; }
    void addClassBook(const ClassBookEntry *classBookEntry) {
        m_classBookList.push_back(classBookEntry);
    }
    // The slot's key; 0 without a slot.
    int lessonKey() const;

private:
    const LessonSlot *m_lessonSlot;
    std::vector<const ClassBookEntry *> m_classBookList;
};

// The day's slots in the order of the timetable, each with its records.
class DaySlotList : public OwningList<DaySlot> {
public:
    // One slot per lesson slot of lessonSlotsList, in its order (the list emptied first);
    // false without a list.
    bool assignLessonSlotsList(const OwningList<LessonSlot> *lessonSlotsList);
    // Each record of overviewList appended to its slot; records of no known slot are left out.
    // False without a list.
    template <typename TRec> bool assignDayOverviewList(const OwningList<TRec> *overviewList) {
        if (overviewList == nullptr)
            return false;
        for (const auto &record : *overviewList)
            if (record != nullptr)
                if (DaySlot *slot = daySlot(record->m_lessonKey))
                    slot->addClassBook(record.get());
        return true;
    }
    // The first slot with lessonKey; none for 0.
    DaySlot *daySlot(int lessonKey) const;
};

// One painted row: a slot header, a record, or "Žádný záznam" for a slot without records.
class DayOverviewRow {
public:
    using TileRecord = std::variant<std::monostate, const LessonSlot *, const ClassBookEntry *>;

    explicit DayOverviewRow(TileRecord dayOverviewRow) : m_dayOverviewRow(dayOverviewRow) {}

    // The slot of a header row.
    bool isLessonSlot() const {
        return std::holds_alternative<const LessonSlot *>(m_dayOverviewRow);
    }
    // Record rows and "Žádný záznam" rows can be selected, headers cannot.
    bool isEnabled() const { return !isLessonSlot(); }
    const LessonSlot *lessonSlot() const;
    // The record of a record row; null for the other rows.
    const ClassBookEntry *classBook() const;

    TileRecord m_dayOverviewRow;
};

// One day of the class book as a painted list: for every lesson slot of the timetable an
// orange header with the slot and its times, then the slot's records or "Žádný záznam". Serves
// the class book of a class or group (WM_PREHLED_TRIDA) and the teacher's own day
// (WM_PREHLED_UCITEL); a record opens the lesson record view. The rows take no focus: the
// main window hands every key-down to executeKeyDown.
class DayOverview : public Screen {
    Q_OBJECT

public:
    explicit DayOverview(QWidget *owner);
    ~DayOverview() override;

    void setScreenProperty() override;
    void setControlVisible() override;
    void setContextItem() override;
    void screenResize() override;
    void setWindowProperty(QWidget *window) override;
    void setFocusControl() override;
    void refresh() override;
    bool load() override;
    TitleBarContent titleBar(const NavigationContext *context) const override;
    // One key pressed while no control has the focus.
    void executeKeyDown(QKeyEvent *event) override;
    QAbstractScrollArea *wheelScrollBox() const override;

    OwnerDrawnList *scrollBox() const { return m_scrollBox; }
    const OwningList<DayOverviewRow> &objectList() const { return m_objectList; }
    const DaySlotList &list() const { return *m_list; }
    int itemIndex() const;
    int headerHeight() const { return m_headerHeight; }
    int emptyHeight() const { return m_emptyHeight; }
    int overviewHeight() const { return m_overviewHeight; }
    // The texts of row index as they are drawn before shortening: a header's abbreviation and
    // four time pieces; a record's subject, order, kind of teaching, class, group, teacher and
    // topic; "Žádný záznam".
    QStringList rowTexts(int index) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    // The title bar's day buttons and calendar (WM_ACTION_DAY).
    bool windowMessage(const WindowMessageEvent &message) override;

private:
    bool loadScreenData();
    void initItemSizes();
    void buildObjectList();
    int rowHeight(int index) const;
    void paintBoxPaint(QPainter &painter, const QRect &rect, int index, bool selected);
    void paintHeader(RowCanvas &canvas, const QRect &rect, const LessonSlot &lessonSlot);
    void paintRecord(RowCanvas &canvas, const QRect &rect, const ClassBookEntry &classBookEntry);
    void paintBoxMouseUp(int index, Qt::MouseButton button);
    // The class abbreviation of a record row: the screen's class, or a teacher's-day record's
    // own; always tells whether it is drawn when empty.
    QString recordClass(const ClassBookEntry &classBookEntry, bool &always) const;
    void executeItem();
    // Another day: date becomes the current context's day and the screen is made anew, as by
    // Refresh, with nothing to reselect.
    void showDay(const QDate &date);
    // The day before or after (school days only), today, or a day from the calendar.
    void moveToDay(DayStep step);

    OwnerDrawnList *m_scrollBox;
    std::unique_ptr<DayOverviewQuery> m_dayOverviewQuery;
    std::unique_ptr<TodayLessonsQuery> m_todayLessonsQuery;
    std::unique_ptr<DaySlotList> m_list;
    int m_classKey = 0;
    QString m_classAbbrev;
    OwningList<DayOverviewRow> m_objectList;
    int m_headerTitleHeight = 0;
    int m_headerSubTitleHeight = 0;
    int m_titleHeight = 0;
    int m_subTitleHeight = 0;
    int m_headerHeight = 0;
    int m_emptyHeight = 0;
    int m_overviewHeight = 0;
};
