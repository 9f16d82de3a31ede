/*
 * Gives the grading items their copy, clear and display behaviour, and the class key used by
 * grading requests. GradeColumn copies as a whole value, while Pupil and PupilGrade copy in
 * layers: Pupil's steps touch only the pupil part, and PupilGrade adds the mark on top when the
 * source has one.
 */
#include "data/GradingItems.h"

#include "core/Messages.h"
#include "data/RecordFormatting.h"
#include "data/RecordTexts.h"

int gradingClassKey(int classKey, int gradingGroupKey) {
    // The class key counts only when no classification group is set; with a group it is ignored.
    // Example: class 4 and group 0 give 4; class 4 and group 7 give -7.
    if (gradingGroupKey == 0)
        return classKey;
    // Negated in unsigned arithmetic, so that no key can overflow.
    return static_cast<int>(0u - static_cast<unsigned>(gradingGroupKey));
}

// --- GradeColumn -----------------------------------------------------------------------

void GradeColumn::clear() {
    *this = GradeColumn();
}

bool GradeColumn::assign(const GradeColumn *gradeColumn) {
    if (gradeColumn == nullptr)
        return false;
    *this = *gradeColumn;
    return true;
}

std::unique_ptr<GradeColumn> GradeColumn::duplicate() const {
    return std::make_unique<GradeColumn>(*this);
}

QString GradeColumn::orderStr() const {
    return numberStr(m_order);
}

QString GradeColumn::dateStr() const {
    return shortDateStr(m_date);
}

QString GradeColumn::weightStr() const {
    return numberStr(m_weight);
}

QString GradeColumn::displayText() const {
    return m_examination + QLatin1Char('(') + weightStr() + QStringLiteral(") ") + m_description;
}

QString GradeColumn::info1Str() const {
    // The individual-settings text takes precedence: such a column shows neither date nor teacher.
    if (m_isGradeChange)
        return uiText(&textIndividualSettingsGrades);
    return pairStr(dateStr(), m_teacherStr);
}

QString GradeColumn::info2Str() const {
    return m_note.trimmed();
}

// --- Pupil ---------------------------------------------------------------------------

void Pupil::clear() {
    // Qualified assignment from a fresh Pupil resets only the Pupil part, even when called on a
    // PupilGrade.
    Pupil::operator=(Pupil());
}

bool Pupil::assign(const Pupil *pupil) {
    if (pupil == nullptr)
        return false;
    // Self-assignment is skipped; the qualified operator copies the Pupil part only, so a
    // PupilGrade target keeps its mark.
    if (pupil != this)
        Pupil::operator=(*pupil);
    return true;
}

QString Pupil::displayText() const {
    return pairStr(catalogueNumberStr(), m_fullName);
}

std::unique_ptr<Pupil> Pupil::duplicate() const {
    // Always a plain Pupil, even when called on a PupilGrade, since duplicate is not virtual and
    // assign is called as Pupil::assign.
    auto result = std::make_unique<Pupil>();
    result->Pupil::assign(this);
    return result;
}

QString Pupil::catalogueNumberStr() const {
    return numberStr(m_catalogueNumber);
}

// --- PupilGrade -------------------------------------------------------------------

void PupilGrade::clear() {
    m_gradeKey = 0;
    m_gradingKey = 0;
    m_date = QDate();
    m_note.clear();
}

bool PupilGrade::assign(const Pupil *pupil) {
    if (!Pupil::assign(pupil))
        return false;
    // A plain Pupil source leaves the mark as it was: a PupilGrade with mark key 3 still has 3
    // after taking a Pupil.
    if (const auto *source = dynamic_cast<const PupilGrade *>(pupil)) {
        m_gradeKey = source->m_gradeKey;
        m_gradingKey = source->m_gradingKey;
        m_date = source->m_date;
        m_note = source->m_note;
    }
    return true;
}

std::unique_ptr<PupilGrade> PupilGrade::duplicate() const {
    auto result = std::make_unique<PupilGrade>();
    // The call dispatches to PupilGrade::assign, so the copy carries the mark as well.
    result->assign(this);
    return result;
}

QString PupilGrade::dateStr() const {
    return shortDateStr(m_date);
}

// --- ExaminationKind ----------------------------------------------------------------------------

QString ExaminationKind::weightStr() const {
    return numberStr(m_weight);
}

QString ExaminationKind::displayText() const {
    // Parts are joined even when empty: weight 0 gives for example "P, , Test".
    return m_abbrev + QStringLiteral(", ") + weightStr() + QStringLiteral(", ") + m_description;
}
