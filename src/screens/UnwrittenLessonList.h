#pragma once

#include "ui/Screen.h"

#include <memory>

class QPainter;
class OwnerDrawnList;
class TodayLesson;
class UnwrittenLessons;

// What a row of the unwritten lessons shows of one lesson.
struct UnwrittenRow {
    // The date with its weekday.
    QString day;
    // The slot's abbreviation and its times.
    QString slot;
    QString subject;
    // The class (empty for a lesson of a classification group without one) and the group or
    // "celá třída".
    QString schoolClass;
    QString group;
};

// The row of todayLesson, as the painter shows it.
UnwrittenRow unwrittenRow(const TodayLesson &todayLesson);
// The row in one line: day, slot, subject, class and group (the list's item text).
QString unwrittenRowText(const UnwrittenRow &row);

// The teacher's lessons of the last days still without a topic, the newest first. Enter (or a
// click) opens the lesson's record as from the teacher's day, F2 its entry editor; coming back
// loads the list again, so a lesson written meanwhile has gone.
class UnwrittenLessonList : public Screen {
    Q_OBJECT

public:
    explicit UnwrittenLessonList(QWidget *owner);
    ~UnwrittenLessonList() override;

    void setScreenProperty() override;
    void setControlVisible() override;
    void setContextItem() override;
    void setWindowProperty(QWidget *window) override;
    void setFocusControl() override;
    void refresh() override;
    bool load() override;
    TitleBarContent titleBar(const NavigationContext *context) const override;

    OwnerDrawnList *listBox() const { return m_listBox; }
    // What row index says to a screen reader (what it paints); empty outside the list.
    QString rowText(int index) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    // The title bar's Edit (F2).
    bool windowMessage(const WindowMessageEvent &message) override;

private:
    void listBoxDrawItem(QPainter &painter, const QRect &rect, int index, bool selected);
    const TodayLesson *selectedLesson() const;
    // The lesson's record (WM_RECORD_TEACHER) or its entry editor (WM_ENTRY_TEACHER).
    void openLesson(const TodayLesson *todayLesson, quint32 message);

    OwnerDrawnList *m_listBox;
    std::unique_ptr<UnwrittenLessons> m_unwrittenLessons;
    int m_titleHeight = 0;
    int m_subTitleHeight = 0;
};
