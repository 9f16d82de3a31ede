#pragma once

#include "core/OwningList.h"

#include <QDate>
#include <QDateTime>

#include <vector>

class CodeLists;
class LessonSlot;
class MethodRecord;
class TodayLesson;
class TodayLessonsQuery;

// The teacher's lessons of the last DayCount calendar days, today included, that still have
// no topic: one DNES_VYUCUJI per school day (weekends have no class book to catch up on),
// all of them in one run. Of today only the lessons begun by now count; a cancelled lesson
// needs no topic and does not count.
class UnwrittenLessons {
public:
    static constexpr int DayCount = 14;

    UnwrittenLessons();
    ~UnwrittenLessons();
    UnwrittenLessons(const UnwrittenLessons &) = delete;
    UnwrittenLessons &operator=(const UnwrittenLessons &) = delete;

    // One query per school day of the window ending with now's day, the newest day first;
    // the lessons found so far are dropped.
    void prepare(int teacherKey, const QDateTime &now);
    // The queries of the run, in the order of the days.
    std::vector<MethodRecord *> queries() const;
    // After the run: the lessons without a topic, newest first (by day, then by the start of
    // their slot in the timetable of codeLists).
    void collect(const CodeLists &codeLists);

    const std::vector<const TodayLesson *> &lessonList() const { return m_lessonList; }
    int count() const { return static_cast<int>(m_lessonList.size()); }

private:
    OwningList<TodayLessonsQuery> m_dayQueries;
    QDateTime m_now;
    std::vector<const TodayLesson *> m_lessonList;
};

// The slot of lessonKey in the timetable of codeLists; null when there is none.
const LessonSlot *lessonSlotOf(const CodeLists &codeLists, int lessonKey);
