/*
 * Adds the grade column chosen on the column list, owned here and made at construction, to the
 * navigation context; clear and assign do the base steps first.
 */
#include "data/GradeSheetContext.h"

GradeSheetContext::GradeSheetContext() : m_gradeColumn(std::make_unique<GradeColumn>()) {}

GradeSheetContext::~GradeSheetContext() = default;

void GradeSheetContext::clear() {
    NavigationContext::clear();
    if (m_gradeColumn)
        m_gradeColumn->clear();
}

bool GradeSheetContext::assign(const NavigationContext *navigationContext) {
    const bool result = NavigationContext::assign(navigationContext);
    if (!result)
        return result;
    // The cast also matches a grade editor context, so GradeEditContext::assign gets the column
    // copied through this call before it copies the pupil.
    if (const auto *source = dynamic_cast<const GradeSheetContext *>(navigationContext)) {
        if (!m_gradeColumn || !source->m_gradeColumn)
            return false;
        return m_gradeColumn->assign(source->m_gradeColumn.get());
    }
    return result;
}
