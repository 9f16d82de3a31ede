#pragma once

#include "data/GradeSheetContext.h"

#include <memory>

// The context of the grade editor: the column and the chosen pupil with the pupil's mark.
class GradeEditContext : public GradeSheetContext {
public:
    GradeEditContext();
    ~GradeEditContext() override;

    // As the grade sheet context, then the pupil's mark emptied (the pupil stays).
    void clear() override;
    // As the grade sheet context; when navigationContext is a grade editor context too, also its
    // pupil, and then the answer is whether the pupil could be copied.
    bool assign(const NavigationContext *navigationContext) override;

    PupilGrade *recSPZ() const { return m_pupilGrade.get(); }

private:
    std::unique_ptr<PupilGrade> m_pupilGrade;
};
