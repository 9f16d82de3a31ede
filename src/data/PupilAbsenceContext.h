#pragma once

#include "data/AbsenceQueries.h"
#include "data/LessonRecordContext.h"

#include <memory>

// The context of the pupil absence editor: the lesson and the pupil with the pupil's absence.
class PupilAbsenceContext : public LessonRecordContext {
public:
    PupilAbsenceContext();
    ~PupilAbsenceContext() override;

    // The lesson context's fields and the pupil.
    void clear() override;
    // As the lesson context; when navigationContext is a pupil absence context too, also its pupil,
    // and then the answer is whether the pupil could be copied.
    bool assign(const NavigationContext *navigationContext) override;

    PupilAbsence *recZA() const { return m_pupilAbsence.get(); }

private:
    std::unique_ptr<PupilAbsence> m_pupilAbsence;
};
