/*
 * Extends the grade sheet context with one pupil and that pupil's mark, owned here and made at
 * construction; clear and assign run the grade sheet steps first, then act on the pupil.
 */
#include "data/GradeEditContext.h"

GradeEditContext::GradeEditContext() : m_pupilGrade(std::make_unique<PupilGrade>()) {}

GradeEditContext::~GradeEditContext() = default;

void GradeEditContext::clear() {
    GradeSheetContext::clear();
    if (m_pupilGrade)
        m_pupilGrade->clear();
}

bool GradeEditContext::assign(const NavigationContext *navigationContext) {
    const bool result = GradeSheetContext::assign(navigationContext);
    if (!result)
        return result;
    // Only a grade editor source matches; PupilGrade::assign then copies the pupil and, as the
    // source item is a PupilGrade too, its mark.
    if (const auto *source = dynamic_cast<const GradeEditContext *>(navigationContext)) {
        if (!m_pupilGrade)
            return false;
        return m_pupilGrade->assign(source->m_pupilGrade.get());
    }
    return result;
}
