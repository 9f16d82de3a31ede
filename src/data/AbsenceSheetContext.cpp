/*
 * Builds the absence sheet context with its own day overview and lesson pupils records, and clears
 * and copies both along with the lesson context fields.
 */
#include "data/AbsenceSheetContext.h"

AbsenceSheetContext::AbsenceSheetContext()
    : m_dayOverviewQuery(std::make_unique<DayOverviewQuery>()),
      m_lessonPupilsQuery(std::make_unique<LessonPupilsQuery>()) {}

AbsenceSheetContext::~AbsenceSheetContext() = default;

void AbsenceSheetContext::clear() {
    LessonRecordContext::clear();
    if (m_dayOverviewQuery)
        m_dayOverviewQuery->clear();
    if (m_lessonPupilsQuery)
        m_lessonPupilsQuery->clear();
}

bool AbsenceSheetContext::assign(const NavigationContext *navigationContext) {
    const bool result = LessonRecordContext::assign(navigationContext);
    if (!result)
        return result;
    if (const auto *source = dynamic_cast<const AbsenceSheetContext *>(navigationContext)) {
        // If either record is missing, the copy reports failure, even though the lesson context
        // fields have already been copied.
        if (!m_dayOverviewQuery || !m_lessonPupilsQuery)
            return false;
        const bool copiedPD = m_dayOverviewQuery->assign(source->m_dayOverviewQuery.get());
        const bool copiedAZ = m_lessonPupilsQuery->assign(source->m_lessonPupilsQuery.get());
        return copiedPD && copiedAZ;
    }
    return result;
}
