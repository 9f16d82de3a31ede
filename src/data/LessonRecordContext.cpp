/*
 * Resets and copies a lesson context: the base fields go through NavigationContext, then the
 * lesson and class-book keys.
 */
#include "data/LessonRecordContext.h"

void LessonRecordContext::clear() {
    NavigationContext::clear();
    m_lessonKey = 0;
    m_classBookKey = 0;
}

bool LessonRecordContext::assign(const NavigationContext *navigationContext) {
    const bool result = NavigationContext::assign(navigationContext);
    if (result) {
        // The keys are copied only when the base copy succeeded; from a plain navigation context
        // they keep their values.
        if (const auto *source = dynamic_cast<const LessonRecordContext *>(navigationContext)) {
            m_lessonKey = source->m_lessonKey;
            m_classBookKey = source->m_classBookKey;
        }
    }
    return result;
}
