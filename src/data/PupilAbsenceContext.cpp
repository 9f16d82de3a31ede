/*
 * Extends the lesson record context with an owned pupil absence, cleared and copied along with the
 * inherited fields.
 */
#include "data/PupilAbsenceContext.h"

PupilAbsenceContext::PupilAbsenceContext() : m_pupilAbsence(std::make_unique<PupilAbsence>()) {}

PupilAbsenceContext::~PupilAbsenceContext() = default;

void PupilAbsenceContext::clear() {
    LessonRecordContext::clear();
    if (m_pupilAbsence)
        m_pupilAbsence->clear();
}

bool PupilAbsenceContext::assign(const NavigationContext *navigationContext) {
    const bool result = LessonRecordContext::assign(navigationContext);
    if (!result)
        return result;
    // From a plain lesson context only the inherited fields are copied, and this context's pupil
    // stays as it was.
    if (const auto *source = dynamic_cast<const PupilAbsenceContext *>(navigationContext)) {
        if (!m_pupilAbsence)
            return false;
        return m_pupilAbsence->assign(source->m_pupilAbsence.get());
    }
    return result;
}
