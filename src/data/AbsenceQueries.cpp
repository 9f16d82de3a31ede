/*
 * Absence records for the server methods: the pupils of a lesson with their absences, one absence
 * loaded for editing, and a save that carries additions, edits and deletions in a single call.
 * Each RecordTable maps server field names to members, and the shared tables are built once on
 * first use. PupilAbsence and AbsenceLoad keep both the current kind key and reason and their
 * values as loaded. absenceChange compares the two to decide whether a row goes to the save's add,
 * edit or delete list, or to none. The old values must be taken right after loading, or every
 * loaded absence would look like a new one.
 */
#include "data/AbsenceQueries.h"

#include "core/Messages.h"
#include "data/RecordFormatting.h"
#include "data/RecordHelpers.h"
#include "data/RecordTexts.h"

namespace {

// The server action an edited absence needs; None means nothing is sent.
enum class AbsenceChange { None, Insert, Update, Delete };

// What an edited absence needs from the server, from its kind and reason and their values as
// loaded (kind 0: not absent).
AbsenceChange absenceChange(int kindKey, int oldKindKey, const QString &reason,
                            const QString &oldReason) {
    // Worked cases: kind 5 with old kind 0 gives Insert; kind 5 and old 5 with a changed reason
    // gives Update; kind 0 with old 0 gives None even when the reason changed, because a reason
    // alone is never sent without a kind.
    if (kindKey != 0 && oldKindKey == 0)
        return AbsenceChange::Insert;
    if (kindKey != 0 && oldKindKey != 0 && (kindKey != oldKindKey || reason != oldReason))
        return AbsenceChange::Update;
    if (kindKey == 0 && oldKindKey != 0)
        return AbsenceChange::Delete;
    return AbsenceChange::None;
}

// Appends row to one of the save's lists, which then owns it; false for no row.
bool addSaveRow(OwningList<PupilAbsenceChange> &list, std::unique_ptr<PupilAbsenceChange> row) {
    // A null row adds nothing and leaves the list as it was.
    if (row == nullptr)
        return false;
    list.add(std::move(row));
    return true;
}

// Puts the row for change into the save: additions carry no absence key, removals nothing
// but the key.
void addChangeRow(AbsenceSave &save, AbsenceChange change, int absenceKey, int pupilKey,
                  int kindKey, const QString &reason, int groupKey, const QDate &date,
                  int lessonKey) {
    if (change == AbsenceChange::None)
        return;
    // A Delete row carries only the absence key, and its other fields keep their defaults.
    auto row = std::make_unique<PupilAbsenceChange>();
    if (change == AbsenceChange::Delete) {
        row->m_absenceKey = absenceKey;
        save.addAbsenceDelete(std::move(row));
        return;
    }
    // The add list's columns in AbsenceSave::table include no absence key, so the 0 set for an
    // Insert is not sent.
    row->m_absenceKey = change == AbsenceChange::Insert ? 0 : absenceKey;
    row->m_groupKey = groupKey;
    row->m_date = date;
    row->m_lessonKey = lessonKey;
    row->m_pupilKey = pupilKey;
    row->m_kindKey = kindKey;
    row->m_reason = reason;
    // Insert and Update rows carry the same fields, and only the list they join differs.
    if (change == AbsenceChange::Insert)
        save.addAbsenceAdd(std::move(row));
    else
        save.addAbsenceEdit(std::move(row));
}

} // namespace

// --- AbsenceKind -------------------------------------------------------------------------

bool AbsenceKind::assign(const AbsenceKind *absenceKind) {
    // A null source leaves this object unchanged; otherwise every member is copied by plain
    // assignment.
    if (absenceKind == nullptr)
        return false;
    *this = *absenceKind;
    return true;
}

std::unique_ptr<AbsenceKind> AbsenceKind::duplicate() const {
    return std::make_unique<AbsenceKind>(*this);
}

QString AbsenceKind::displayText() const {
    return pairStr(m_abbrev, m_name);
}

QString AbsenceKind::typeStr() const {
    // Type codes 0 to 3 each map to a text, and any other value gives an empty string. The "no
    // absence" kind made in AbsenceLoad::responseToData uses type 3.
    switch (m_type) {
    case 0:
        return uiText(&textAbsenceTypeExcused);
    case 1:
        return uiText(&textAbsenceTypeUnexcused);
    case 2:
        return uiText(&textAbsenceTypeNotCounted);
    case 3:
        return uiText(&textAbsenceTypeCancel);
    default:
        return QString();
    }
}

QString AbsenceKind::absenceOVStr() const {
    // Only 0 and 1 have a text; other values give empty.
    switch (m_absenceOV) {
    case 0:
        return uiText(&textAbsenceOVTeaching);
    case 1:
        return uiText(&textAbsenceOVVocational);
    default:
        return QString();
    }
}

// --- PupilAbsence ---------------------------------------------------------------

void PupilAbsence::clear() {
    *this = PupilAbsence();
}

bool PupilAbsence::assign(const PupilAbsence *pupilAbsence) {
    if (pupilAbsence == nullptr)
        return false;
    *this = *pupilAbsence;
    return true;
}

std::unique_ptr<PupilAbsence> PupilAbsence::duplicate() const {
    return std::make_unique<PupilAbsence>(*this);
}

// Only the old kind key and old reason feed absenceChange; the other old fields are kept alongside
// them.
void PupilAbsence::assignOldData() {
    m_oldReason = m_reason;
    m_oldKindKey = m_kindKey;
    m_oldAbbrev = m_abbrev;
    m_oldName = m_name;
    m_oldType = m_type;
    m_oldAbsenceOV = m_absenceOV;
}

// These three predicates share absenceChange, so at most one of them is true for a given state.
bool PupilAbsence::isInsertAbsence() const {
    return absenceChange(m_kindKey, m_oldKindKey, m_reason, m_oldReason) == AbsenceChange::Insert;
}

bool PupilAbsence::isUpDateAbsence() const {
    return absenceChange(m_kindKey, m_oldKindKey, m_reason, m_oldReason) == AbsenceChange::Update;
}

bool PupilAbsence::isDeleteAbsence() const {
    return absenceChange(m_kindKey, m_oldKindKey, m_reason, m_oldReason) == AbsenceChange::Delete;
}

QString PupilAbsence::catalogueNumberStr() const {
    return numberStr(m_catalogueNumber);
}

QString PupilAbsence::displayText() const {
    return pairStr(catalogueNumberStr(), m_fullName).trimmed();
}

// --- LessonPupilsQuery --------------------------------------------------------------

const RecordTable<LessonPupilsQuery> &LessonPupilsQuery::table() {
    using R = LessonPupilsQuery;
    using P = PupilAbsence;
    // The lambda passed with the ABSENCE set calls assignOldData on a loaded row, so each row
    // starts out unchanged.
    static const RecordTable<R> table{
        .method = QStringLiteral("TK_ABSENCE_ZACI_LIST"),
        .params = {{"PK_SKUPINA", &R::m_groupKey},
                   {"PK_TRIDA", &R::m_classKey},
                   {"PK_KLAS_SKUPINA", &R::m_gradingGroupKey},
                   {"DATUM", &R::m_date},
                   {"PK_HODINA", &R::m_lessonKey}},
        .answerSets = {{"ABSENCE",
                        &R::m_pupilsAbsenceList,
                        {{"PK_ZAZNAM", &P::m_absenceKey},
                         {"PK_ZAK", &P::m_pupilKey},
                         {"KATALOGOVE_CISLO", &P::m_catalogueNumber},
                         {"CELE_JMENO", &P::m_fullName},
                         {"PRIJMENI", &P::m_surname},
                         {"JMENO", &P::m_firstName},
                         {"DUVOD", &P::m_reason},
                         {"PK_DRUH", &P::m_kindKey},
                         {"ZKRATKA", &P::m_abbrev},
                         {"NAZEV", &P::m_name},
                         {"TYP", &P::m_type},
                         {"ABSENCE_Z_OV", &P::m_absenceOV}},
                        [](PupilAbsence &item) { item.assignOldData(); }}},
    };
    return table;
}

void LessonPupilsQuery::clear() {
    // clearParams resets only the members listed as params, so the pupil list is emptied
    // separately.
    table().clearParams(*this);
    m_pupilsAbsenceList.clear();
}

bool LessonPupilsQuery::assign(const LessonPupilsQuery *lessonPupilsQuery) {
    if (lessonPupilsQuery == nullptr)
        return false;
    // Assigning an object to itself returns true and changes nothing.
    if (lessonPupilsQuery == this)
        return true;
    m_groupKey = lessonPupilsQuery->m_groupKey;
    m_classKey = lessonPupilsQuery->m_classKey;
    m_gradingGroupKey = lessonPupilsQuery->m_gradingGroupKey;
    m_date = lessonPupilsQuery->m_date;
    m_lessonKey = lessonPupilsQuery->m_lessonKey;
    duplicateItems(m_pupilsAbsenceList, lessonPupilsQuery->m_pupilsAbsenceList);
    return true;
}

// --- AbsenceLoad --------------------------------------------------------

const RecordTable<AbsenceLoad> &AbsenceLoad::table() {
    using R = AbsenceLoad;
    using K = AbsenceKind;
    static const RecordTable<R> table{
        .method = QStringLiteral("TK_ABSENCE_UPRAVIT_LOAD"),
        .params = {{"PK_ZAZNAM", &R::m_absenceKey}},
        .answer = {{"PK_DRUH", &R::m_absenceKindKey}, {"DUVOD", &R::m_reason}},
        .answerSets = {{"DRUHY_ABSENCE",
                        &R::m_absenceKindList,
                        {{"PK_DRUH", &K::m_absenceKindKey},
                         {"ZKRATKA", &K::m_abbrev},
                         {"NAZEV", &K::m_name},
                         {"TYP", &K::m_type},
                         {"ABSENCE_Z_OV", &K::m_absenceOV}}}},
    };
    return table;
}

bool AbsenceLoad::initData() {
    // The old values are reset here as well, since the base initData is not shown to reset them.
    m_oldAbsenceKindKey = 0;
    m_oldReason.clear();
    return TableRecord::initData();
}

bool AbsenceLoad::responseToData(Response *response) {
    if (response == nullptr)
        return false;
    const bool result = table().readAnswer(*this, *response);
    // The old values are taken even when reading fails, so nothing counts as changed until the
    // user edits.
    m_oldAbsenceKindKey = m_absenceKindKey;
    m_oldReason = m_reason;
    if (result) {
        // Choosing this kind removes the pupil's absence.
        auto none = std::make_unique<AbsenceKind>();
        none->m_abbrev = uiText(&textAbsenceKindNoAbbrev);
        none->m_name = uiText(&textAbsenceKindNoName);
        none->m_type = 3;
        // The "no absence" kind is put first at index 0, and only after a successful read, so a
        // failed load gets no extra entry.
        m_absenceKindList.insert(0, std::move(none));
    }
    return result;
}

bool AbsenceLoad::assign(const AbsenceLoad *absenceLoad) {
    if (absenceLoad == nullptr)
        return false;
    if (absenceLoad == this)
        return true;
    m_absenceKey = absenceLoad->m_absenceKey;
    m_absenceKindKey = absenceLoad->m_absenceKindKey;
    m_reason = absenceLoad->m_reason;
    m_oldAbsenceKindKey = absenceLoad->m_oldAbsenceKindKey;
    m_oldReason = absenceLoad->m_oldReason;
    duplicateItems(m_absenceKindList, absenceLoad->m_absenceKindList);
    return true;
}

// Compares the edited kind key and reason with the values taken in responseToData.
bool AbsenceLoad::isInsertAbsence() const {
    return absenceChange(m_absenceKindKey, m_oldAbsenceKindKey, m_reason, m_oldReason) ==
           AbsenceChange::Insert;
}

bool AbsenceLoad::isUpDateAbsence() const {
    return absenceChange(m_absenceKindKey, m_oldAbsenceKindKey, m_reason, m_oldReason) ==
           AbsenceChange::Update;
}

bool AbsenceLoad::isDeleteAbsence() const {
    return absenceChange(m_absenceKindKey, m_oldAbsenceKindKey, m_reason, m_oldReason) ==
           AbsenceChange::Delete;
}

// --- AbsenceSave --------------------------------------------------------

const RecordTable<AbsenceSave> &AbsenceSave::table() {
    using R = AbsenceSave;
    using C = PupilAbsenceChange;
    // One call sends the user key and the client together with up to three row sets, and the
    // answer field ZMENENO lands in m_changed.
    static const RecordTable<R> table{
        .method = QStringLiteral("TK_ABSENCE_UPRAVIT_SAVE"),
        .params = {{"PK_UZIV_INET", &R::m_userInetKey}, {"CLIENT", &R::m_client}},
        .paramSets = {{"ABSENCE_PRIDAT",
                       &R::m_absenceAddList,
                       {{"PK_SKUPINA", &C::m_groupKey},
                        {"DATUM", &C::m_date},
                        {"PK_HODINA", &C::m_lessonKey},
                        {"PK_ZAK", &C::m_pupilKey},
                        {"PK_DRUH", &C::m_kindKey},
                        {"DUVOD", &C::m_reason}}},
                      {"ABSENCE_UPRAVIT",
                       &R::m_absenceEditList,
                       {{"PK_ZAZNAM", &C::m_absenceKey},
                        {"PK_DRUH", &C::m_kindKey},
                        {"DUVOD", &C::m_reason}}},
                      {"ABSENCE_SMAZAT",
                       &R::m_absenceDeleteList,
                       {{"PK_ZAZNAM", &C::m_absenceKey}}}},
        .answer = {{"ZMENENO", &R::m_changed}},
    };
    return table;
}

// Always returns true; the next save then starts from empty lists.
bool AbsenceSave::clearAbsenceLists() {
    m_absenceAddList.clear();
    m_absenceEditList.clear();
    m_absenceDeleteList.clear();
    return true;
}

bool AbsenceSave::addAbsenceAdd(std::unique_ptr<PupilAbsenceChange> pupilAbsenceChange) {
    return addSaveRow(m_absenceAddList, std::move(pupilAbsenceChange));
}

bool AbsenceSave::addAbsenceEdit(std::unique_ptr<PupilAbsenceChange> pupilAbsenceChange) {
    return addSaveRow(m_absenceEditList, std::move(pupilAbsenceChange));
}

bool AbsenceSave::addAbsenceDelete(std::unique_ptr<PupilAbsenceChange> pupilAbsenceChange) {
    return addSaveRow(m_absenceDeleteList, std::move(pupilAbsenceChange));
}

// True when any list has a row; a save with deletions only still counts.
bool AbsenceSave::isSaveAbsence() const {
    return !m_absenceAddList.isEmpty() || !m_absenceEditList.isEmpty() ||
           !m_absenceDeleteList.isEmpty();
}

bool AbsenceSave::addPupilAbsence(const PupilAbsence *pupilAbsence, int groupKey, const QDate &date,
                                  int lessonKey) {
    if (pupilAbsence == nullptr)
        return false;
    // Returns true even when the pupil's kind and reason are unchanged, in which case
    // absenceChange gives None and no row is added.
    addChangeRow(*this,
                 absenceChange(pupilAbsence->m_kindKey, pupilAbsence->m_oldKindKey,
                               pupilAbsence->m_reason, pupilAbsence->m_oldReason),
                 pupilAbsence->m_absenceKey, pupilAbsence->m_pupilKey, pupilAbsence->m_kindKey,
                 pupilAbsence->m_reason, groupKey, date, lessonKey);
    return true;
}

bool AbsenceSave::addRecordAbsence(const AbsenceLoad *absenceLoad, int pupilKey, int groupKey,
                                   const QDate &date, int lessonKey) {
    if (absenceLoad == nullptr)
        return false;
    AbsenceChange change = AbsenceChange::None;
    // The if/else chain turns AbsenceLoad's three predicates back into one AbsenceChange. At most
    // one predicate holds, so the order does not change the result.
    if (absenceLoad->isInsertAbsence())
        change = AbsenceChange::Insert;
    else if (absenceLoad->isUpDateAbsence())
        change = AbsenceChange::Update;
    else if (absenceLoad->isDeleteAbsence())
        change = AbsenceChange::Delete;
    // The pupil key comes from the caller, and the absence key, kind and reason come from the
    // loaded record.
    addChangeRow(*this, change, absenceLoad->absenceKey(), pupilKey, absenceLoad->absenceKindKey(),
                 absenceLoad->reason(), groupKey, date, lessonKey);
    return true;
}
