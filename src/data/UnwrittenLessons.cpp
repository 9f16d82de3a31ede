/*
 * Builds one TodayLessonsQuery per weekday of the window and, after the run, collects the
 * teacher's lessons that still lack a topic. prepare must come before queries and collect. collect
 * uses the m_now stored by prepare and the timetable slots of codeLists for two things: dropping
 * today's lessons that have not begun yet, and ordering each day's lessons by slot start, latest
 * first.
 */
#include "data/UnwrittenLessons.h"

#include "data/ClassBookQueries.h"
#include "data/CodeListItems.h"
#include "data/CodeLists.h"

#include <QTime>

#include <algorithm>

namespace {

// Kind of teaching of a lesson that did not take place.
constexpr int TeachingCancelled = 3;

// A null slot gives an invalid QTime, and the today filter in collect skips any lesson whose start
// is invalid.
QTime slotStart(const LessonSlot *lessonSlot) {
    return lessonSlot != nullptr ? QTime(lessonSlot->startHour(), lessonSlot->startMin()) : QTime();
}

} // namespace

// Linear scan that skips null entries; the first slot with the key wins, so duplicate keys resolve
// to the earlier slot.
const LessonSlot *lessonSlotOf(const CodeLists &codeLists, int lessonKey) {
    for (const auto &slot : codeLists.lessonSlotsList())
        if (slot != nullptr && slot->lessonKey() == lessonKey)
            return slot.get();
    return nullptr;
}

UnwrittenLessons::UnwrittenLessons() = default;

UnwrittenLessons::~UnwrittenLessons() = default;

// back runs from 0 to 13, giving the 14 calendar days that end with today's date. dayOfWeek 6 and
// 7 are skipped, so every window holds exactly 10 queries; on a Wednesday, for example, back 0 to
// 2 give Wednesday, Tuesday and Monday, and back 3 and 4 are skipped.
void UnwrittenLessons::prepare(int teacherKey, const QDateTime &now) {
    // The lesson list points into the answers of the old queries, so it is emptied before clearing
    // m_dayQueries drops them.
    m_lessonList.clear();
    m_dayQueries.clear();
    m_now = now;
    for (int back = 0; back < DayCount; ++back) {
        const QDate day = now.date().addDays(-back);
        if (day.dayOfWeek() > 5)
            continue;
        auto query = std::make_unique<TodayLessonsQuery>();
        query->setTeacherKey(teacherKey);
        query->setDate(day);
        m_dayQueries.add(std::move(query));
    }
}

// These pointers are not owned and stay valid only until the next prepare.
std::vector<MethodRecord *> UnwrittenLessons::queries() const {
    std::vector<MethodRecord *> records;
    for (const auto &query : m_dayQueries)
        records.push_back(query.get());
    return records;
}

void UnwrittenLessons::collect(const CodeLists &codeLists) {
    m_lessonList.clear();
    // The queries run from today back; within a day the later slot comes first.
    for (const auto &query : m_dayQueries) {
        // Only the query for now's own date is filtered by time; every earlier day counts whole.
        const bool today = query->date() == m_now.date();
        std::vector<const TodayLesson *> day;
        for (const auto &lesson : query->overviewList()) {
            // Null entries, lessons that already have a topic, and cancelled lessons (teaching
            // kind 3) are all left out.
            if (lesson == nullptr || !lesson->m_topic.isEmpty() ||
                lesson->m_teaching == TeachingCancelled)
                continue;
            // Today's lessons to come are not late yet; nor is one of a slot the timetable
            // does not know, whose start cannot be told.
            if (today) {
                const QTime start = slotStart(lessonSlotOf(codeLists, lesson->m_lessonKey));
                if (!start.isValid() || start > m_now.time())
                    continue;
            }
            day.push_back(lesson.get());
        }
        // stable_sort keeps the server's order among equal starts, which covers lessons of unknown
        // slots because all of them share the same invalid start.
        std::stable_sort(day.begin(), day.end(),
                         [&codeLists](const TodayLesson *a, const TodayLesson *b) {
                             return slotStart(lessonSlotOf(codeLists, a->m_lessonKey)) >
                                    slotStart(lessonSlotOf(codeLists, b->m_lessonKey));
                         });
        // Days are appended in query order, so the list runs from the newest day back.
        m_lessonList.insert(m_lessonList.end(), day.begin(), day.end());
    }
}
