/*
 * Implements the grade-column and grading records by hand: each record gives its method name,
 * resets its results in initData, writes its inputs into a Request in dataToRequest and reads the
 * Response back in responseToData. Most keys go out through setOptionalKey, so a key of 0 is sent
 * as null; the few parameters set with setInt or setText go out as given. List answers are read
 * row by row through readDataSet into OwningLists, while GradesQuery merges its ZACI rows into the
 * pupils it already holds. Each step returns false for a null request or response before touching
 * the record.
 */
#include "data/GradingQueries.h"

#include "data/RecordHelpers.h"
#include "protocol/Request.h"
#include "protocol/Response.h"

namespace {

// The three keys that list columns and pupils.
void setListKeys(Request &request, int groupKey, int classKey, int subjectKey) {
    // Example: group 0, class -7 (a group's negated key) and subject 3 send PK_SKUPINA null,
    // PK_TRIDA -7 and PK_PREDMET 3.
    setOptionalKey(request.param(QStringLiteral("PK_SKUPINA")), groupKey);
    setOptionalKey(request.param(QStringLiteral("PK_TRIDA")), classKey);
    setOptionalKey(request.param(QStringLiteral("PK_PREDMET")), subjectKey);
}

} // namespace

// With a classification group the class key is replaced, not combined: class 4 with group 9 gives
// -9, so the request carries only the group.
int gradingClassKey(int classKey, int gradingGroupKey) {
    if (gradingGroupKey == 0)
        return classKey;
    // Negated in unsigned arithmetic, so that no key can overflow.
    return static_cast<int>(0u - static_cast<unsigned>(gradingGroupKey));
}

// --- GradeColumnsQuery -----------------------------------------------------------------------

QString GradeColumnsQuery::methodName() const {
    return QStringLiteral("SEZNAM_SLOUPCU");
}

bool GradeColumnsQuery::initData() {
    m_columnsList.clear();
    return true;
}

bool GradeColumnsQuery::dataToRequest(Request *request) {
    if (request == nullptr)
        return false;
    // The same three keys as PupilsQuery, so the columns and the pupils of one sheet are listed
    // with the same selection.
    setListKeys(*request, m_groupKey, m_classKey, m_subjectKey);
    return true;
}

bool GradeColumnsQuery::responseToData(Response *response) {
    if (response == nullptr)
        return false;
    // Each SLOUPCE row fills one GradeColumn through the lambda; readDataSet's result becomes the
    // result of this step.
    return readDataSet(*response, QStringLiteral("SLOUPCE"), m_columnsList,
                       [](DataRow &row, GradeColumn &item) {
                           item.m_columnKey = readInt(row, QStringLiteral("PK_ZAZNAM"));
                           // The numbers and keys are read null-guarded, so a null in one of them
                           // does not end the read.
                           item.m_order = readInt(row, QStringLiteral("PORADI"));
                           item.m_isGradeChange = readBool(row, QStringLiteral("ZNAMKA_ZMENA"));
                           item.m_examination = readString(row, QStringLiteral("ZKOUSENI"));
                           item.m_weight = readInt(row, QStringLiteral("VAHA"));
                           item.m_teacherKey = readInt(row, QStringLiteral("PK_UCITEL"));
                           item.m_description = readString(row, QStringLiteral("POPIS"));
                           item.m_note = readString(row, QStringLiteral("POZNAMKA"));
                           item.m_date = readDate(row, QStringLiteral("DATUM"));
                           // The answer gives the teacher only as PK_UCITEL, so the teacher text
                           // is emptied here; info1Str pairs the date with this text.
                           item.m_teacherStr.clear();
                       });
}

// --- GradeColumnInfoQuery
// -------------------------------------------------------------------------

QString GradeColumnInfoQuery::methodName() const {
    return QStringLiteral("INFORMACE_SLOUPEC");
}

bool GradeColumnInfoQuery::initData() {
    // Every answer field is reset except m_columnKey, the only input of this record.
    m_order = 0;
    m_date = QDate();
    m_isGradeChange = false;
    m_examination.clear();
    m_examinationKey = 0;
    m_weight = 0;
    m_teacherKey = 0;
    m_description.clear();
    m_note.clear();
    return true;
}

bool GradeColumnInfoQuery::dataToRequest(Request *request) {
    if (request == nullptr)
        return false;
    // Only the column key goes out; a column key of 0 sends PK_ZAZNAM as null.
    setOptionalKey(request->param(QStringLiteral("PK_ZAZNAM")), m_columnKey);
    return true;
}

bool GradeColumnInfoQuery::responseToData(Response *response) {
    if (response == nullptr)
        return false;
    // These are single answer fields, read from the response itself rather than from a data set
    // row.
    m_order = readInt(*response, QStringLiteral("PORADI"));
    m_isGradeChange = readBool(*response, QStringLiteral("ZNAMKA_ZMENA"));
    m_examination = readString(*response, QStringLiteral("ZKOUSENI"));
    // Unlike the SEZNAM_SLOUPCU rows, this answer carries the examination's key as well as its
    // text; GradeColumn has no field for that key.
    m_examinationKey = readInt(*response, QStringLiteral("PK_ZKOUSENI"));
    m_weight = readInt(*response, QStringLiteral("VAHA"));
    m_teacherKey = readInt(*response, QStringLiteral("PK_UCITEL"));
    m_description = readString(*response, QStringLiteral("POPIS"));
    m_note = readString(*response, QStringLiteral("POZNAMKA"));
    m_date = readDate(*response, QStringLiteral("DATUM"));
    return true;
}

// --- PupilsQuery --------------------------------------------------------------------------

QString PupilsQuery::methodName() const {
    return QStringLiteral("SEZNAM_ZAKU");
}

bool PupilsQuery::initData() {
    m_pupilsList.clear();
    return true;
}

bool PupilsQuery::dataToRequest(Request *request) {
    if (request == nullptr)
        return false;
    setListKeys(*request, m_groupKey, m_classKey, m_subjectKey);
    return true;
}

bool PupilsQuery::responseToData(Response *response) {
    if (response == nullptr)
        return false;
    // Each ZACI row becomes one Pupil; the key comes as PK_ZAZNAM here but is sent back as PK_ZAK
    // by the grading requests.
    return readDataSet(
        *response, QStringLiteral("ZACI"), m_pupilsList, [](DataRow &row, Pupil &item) {
            item.m_pupilKey = readInt(row, QStringLiteral("PK_ZAZNAM"));
            item.m_fullName = readString(row, QStringLiteral("CELE_JMENO"));
            item.m_catalogueNumber = readInt(row, QStringLiteral("KATALOGOVE_CISLO"));
        });
}

// --- GradesQuery ----------------------------------------------------------------------

QString GradesQuery::methodName() const {
    return QStringLiteral("SEZNAM_ZNAMEK");
}

bool GradesQuery::initData() {
    m_gradingList.clear();
    return true;
}

bool GradesQuery::dataToRequest(Request *request) {
    if (request == nullptr)
        return false;
    // The column key goes out with the pupil list, so the marks returned belong to that one
    // column.
    setListKeys(*request, m_groupKey, m_classKey, m_subjectKey);
    setOptionalKey(request->param(QStringLiteral("PK_SLOUPEC")), m_columnKey);
    // Writes one ZACI row per item in m_gradingList, carrying just its PK_ZAK; an empty list
    // writes an empty set, and the answer then updates no one. The result of writeDataSet is the
    // result of this step.
    return writeDataSet(*request, QStringLiteral("ZACI"), m_gradingList,
                        [](const PupilGrade &item, DataHolder &row) {
                            setOptionalKey(row.param(QStringLiteral("PK_ZAK")), item.m_pupilKey);
                        });
}

bool GradesQuery::responseToData(Response *response) {
    if (response == nullptr)
        return false;
    DataRow row(response->dataSet(QStringLiteral("ZACI")));
    // A pupil is found by key, not by position, so the rows may come in any order and need not
    // cover every pupil.
    while (row.next()) {
        if (row.isAbsent())
            return false;
        // Example: with pupils 21 and 22 held, a row for 22 updates the second item, and a row for
        // 30 matches none and is passed over.
        PupilGrade *pupil = findByKey(m_gradingList, readInt(row, QStringLiteral("PK_ZAK")),
                                      [](const PupilGrade &item) { return item.m_pupilKey; });
        if (pupil == nullptr)
            continue;
        // The pupil part of the item is never written here, only the four mark fields.
        pupil->m_gradeKey = readInt(row, QStringLiteral("PK_ZNAMKA"));
        pupil->m_gradingKey = readInt(row, QStringLiteral("PK_KLASIFIKACE"));
        pupil->m_note = readString(row, QStringLiteral("POZNAMKA"));
        pupil->m_date = readDate(row, QStringLiteral("DATUM"));
    }
    return true;
}

bool GradesQuery::assignPupilsList(const OwningList<Pupil> *pupilsList) {
    // The old list goes before the null check: a null source leaves the query with no pupils and
    // the answer false.
    m_gradingList.clear();
    if (pupilsList == nullptr)
        return false;
    for (const auto &pupil : *pupilsList) {
        // A null entry in the source is skipped and does not stop the copy.
        if (pupil == nullptr)
            continue;
        auto item = std::make_unique<PupilGrade>();
        // The pupil only: a mark of the source does not belong to this column.
        if (item->Pupil::assign(pupil.get()))
            m_gradingList.add(std::move(item));
    }
    return true;
}

// --- GradeQuery ----------------------------------------------------------------------

QString GradeQuery::methodName() const {
    return QStringLiteral("KLASIFIKACE_ZAZNAM");
}

bool GradeQuery::initData() {
    // The four keys are inputs and survive; only the answer fields are reset.
    m_gradeKey = 0;
    m_subjectAbbrev.clear();
    m_subjectName.clear();
    m_classAbbrev.clear();
    m_date = QDate();
    m_note.clear();
    return true;
}

bool GradeQuery::dataToRequest(Request *request) {
    if (request == nullptr)
        return false;
    // Each key of 0 goes out as null here, the pupil's key included, while GradeSave sends that
    // one even when 0.
    setOptionalKey(request->param(QStringLiteral("PK_ZAK")), m_pupilKey);
    setOptionalKey(request->param(QStringLiteral("PK_PREDMET")), m_subjectKey);
    setOptionalKey(request->param(QStringLiteral("PK_TRIDA")), m_classKey);
    setOptionalKey(request->param(QStringLiteral("PK_SLOUPEC")), m_columnKey);
    return true;
}

bool GradeQuery::responseToData(Response *response) {
    if (response == nullptr)
        return false;
    m_gradeKey = readInt(*response, QStringLiteral("PK_ZNAMKA"));
    m_subjectAbbrev = readString(*response, QStringLiteral("PREDMET_ZKRATKA"));
    m_subjectName = readString(*response, QStringLiteral("PREDMET_NAZEV"));
    m_classAbbrev = readString(*response, QStringLiteral("TRIDA_ZKRATKA"));
    m_note = readString(*response, QStringLiteral("POZNAMKA"));
    m_date = readDate(*response, QStringLiteral("DATUM"));
    return true;
}

// --- GradeSave -------------------------------------------------------------------

QString GradeSave::methodName() const {
    return QStringLiteral("KLASIFIKACE_UPRAVA");
}

bool GradeSave::initData() {
    // Only ZMENENO is an answer, so the record keeps every value set for the save.
    m_changed = 0;
    return true;
}

bool GradeSave::dataToRequest(Request *request) {
    if (request == nullptr)
        return false;
    // setInt bypasses setOptionalKey, so a 0 here goes out as 0 rather than null; CLIENT below is
    // sent the same way.
    request->param(QStringLiteral("PK_ZAK")).setInt(m_pupilKey);
    setOptionalKey(request->param(QStringLiteral("PK_UCITEL")), m_teacherKey);
    setOptionalKey(request->param(QStringLiteral("PK_PREDMET")), m_subjectKey);
    setOptionalKey(request->param(QStringLiteral("PK_TRIDA")), m_classKey);
    setOptionalKey(request->param(QStringLiteral("PK_SLOUPEC")), m_columnKey);
    // A mark key of 0 goes out as null, which is how the save cancels a mark.
    setOptionalKey(request->param(QStringLiteral("PK_ZNAMKA")), m_gradeKey);
    setOptionalKey(request->param(QStringLiteral("PK_ZKOUSENI")), m_examinationKey);
    // No date sends null, and an empty note sends null too, unlike AddColumnSave, which sends
    // empty text.
    setOptionalDate(request->param(QStringLiteral("DATUM")), m_date);
    setOptionalString(request->param(QStringLiteral("POZNAMKA")), m_note);
    setOptionalKey(request->param(QStringLiteral("PK_UZIV_INET")), m_userInetKey);
    request->param(QStringLiteral("CLIENT")).setInt(m_client);
    return true;
}

bool GradeSave::responseToData(Response *response) {
    if (response == nullptr)
        return false;
    // Reading asInt directly skips the null guard that readInt applies elsewhere in this file.
    m_changed = response->param(QStringLiteral("ZMENENO")).asInt();
    return true;
}

// --- AddColumnLoad -------------------------------------------------------------------

QString AddColumnLoad::methodName() const {
    return QStringLiteral("KLAS_SLOUPEC_PRIDAT_LOAD");
}

bool AddColumnLoad::initData() {
    // The four keys are inputs and are kept; only the order number and the examination list are
    // reset.
    m_order = 0;
    m_examinationList.clear();
    return true;
}

bool AddColumnLoad::dataToRequest(Request *request) {
    if (request == nullptr)
        return false;
    setOptionalKey(request->param(QStringLiteral("PK_SKUPINA")), m_groupKey);
    setOptionalKey(request->param(QStringLiteral("PK_TRIDA")), m_classKey);
    // With separate keys, a 0 in either one goes out as null, so naming only a class or only a
    // group sends the other as null.
    setOptionalKey(request->param(QStringLiteral("PK_KLAS_SKUPINA")), m_gradingGroupKey);
    setOptionalKey(request->param(QStringLiteral("PK_PREDMET")), m_subjectKey);
    return true;
}

bool AddColumnLoad::responseToData(Response *response) {
    if (response == nullptr)
        return false;
    // m_order is set before the list is read, so a failed list read still leaves the new order
    // number in place.
    m_order = response->param(QStringLiteral("PORADI")).asInt();
    return readDataSet(*response, QStringLiteral("TYPY_ZKOUSENI"), m_examinationList,
                       [](DataRow &row, ExaminationKind &item) {
                           item.m_examinationKey = readInt(row, QStringLiteral("PK_ZKOUSENI"));
                           item.m_abbrev = readString(row, QStringLiteral("ZKRATKA"));
                           item.m_weight = readInt(row, QStringLiteral("VAHA"));
                           item.m_description = readText(row, QStringLiteral("POPIS"));
                       });
}

// --- AddColumnSave -------------------------------------------------------------------

QString AddColumnSave::methodName() const {
    return QStringLiteral("KLAS_SLOUPEC_PRIDAT_SAVE");
}

bool AddColumnSave::initData() {
    m_changed = 0;
    return true;
}

bool AddColumnSave::dataToRequest(Request *request) {
    if (request == nullptr)
        return false;
    setOptionalKey(request->param(QStringLiteral("PK_SKUPINA")), m_groupKey);
    setOptionalKey(request->param(QStringLiteral("PK_TRIDA")), m_classKey);
    setOptionalKey(request->param(QStringLiteral("PK_KLAS_SKUPINA")), m_gradingGroupKey);
    setOptionalKey(request->param(QStringLiteral("PK_PREDMET")), m_subjectKey);
    // The order number travels through setOptionalKey like a key, so order 0 is sent as null.
    setOptionalKey(request->param(QStringLiteral("PORADI")), m_order);
    setOptionalKey(request->param(QStringLiteral("PK_ZKOUSENI")), m_examinationKey);
    // A number here, though the answers carry this flag as BOOL.
    request->param(QStringLiteral("ZNAMKA_ZMENA")).setInt(m_isGradeChange ? 1 : 0);
    setOptionalDate(request->param(QStringLiteral("DATUM")), m_date);
    setOptionalKey(request->param(QStringLiteral("PK_UCITEL")), m_teacherKey);
    request->param(QStringLiteral("POZNAMKA")).setText(m_note);
    setOptionalKey(request->param(QStringLiteral("PK_UZIV_INET")), m_userInetKey);
    // Here CLIENT goes through setOptionalKey, so a client value of 0 is sent as null, unlike in
    // GradeSave, which sends it as given.
    setOptionalKey(request->param(QStringLiteral("CLIENT")), m_client);
    return true;
}

bool AddColumnSave::responseToData(Response *response) {
    if (response == nullptr)
        return false;
    // readInt applies the null guard, so a null ZMENENO does not fail this save as it would fail
    // GradeSave's.
    m_changed = readInt(*response, QStringLiteral("ZMENENO"));
    return true;
}
