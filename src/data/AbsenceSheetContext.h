#pragma once

#include "data/AbsenceQueries.h"
#include "data/ClassBookQueries.h"
#include "data/LessonRecordContext.h"

#include <memory>

// The context of the absence sheet: the lesson, the day's class book that holds it, and the
// pupils of the lesson with their absences.
class AbsenceSheetContext : public LessonRecordContext {
public:
    AbsenceSheetContext();
    ~AbsenceSheetContext() override;

    // The lesson context's fields and both records.
    void clear() override;
    // As the lesson context; when navigationContext is an absence sheet context too, also both
    // records, and then the answer is whether both could be copied.
    bool assign(const NavigationContext *navigationContext) override;

    DayOverviewQuery *recPD() const { return m_dayOverviewQuery.get(); }
    LessonPupilsQuery *recAZ() const { return m_lessonPupilsQuery.get(); }

private:
    std::unique_ptr<DayOverviewQuery> m_dayOverviewQuery;
    std::unique_ptr<LessonPupilsQuery> m_lessonPupilsQuery;
};
