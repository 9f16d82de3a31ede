#include "data/CodeListQueries.h"

#include "data/RecordFormatting.h"
#include "data/RecordHelpers.h"
#include "protocol/Request.h"
#include "protocol/Response.h"

namespace {

void readGrade(DataRow &row, GradeCode &item, const QString &keyName) {
    item.setGradeKey(readInt(row, keyName));
    item.setAbbrev(readString(row, QStringLiteral("ZKRATKA")));
    item.setValue(readFloat(row, QStringLiteral("HODNOTA")));
}

const auto SubjectKey = [](const SchoolSubject &item) { return item.m_subjectKey; };
const auto ClassKey = [](const SchoolClass &item) { return item.m_classKey; };
const auto GradeKey = [](const GradeCode &item) { return item.gradeKey(); };
const auto GradingGroupKey = [](const GradingGroup &item) { return item.gradingGroupKey(); };
const auto TeacherKey = [](const Teacher &item) { return item.m_teacherKey; };

} // namespace

// --- CodeListsQuery -------------------------------------------------------------------------

CodeListsQuery::CodeListsQuery() = default;

QString CodeListsQuery::methodName() const {
    return QStringLiteral("CISELNIKY");
}

bool CodeListsQuery::initData() {
    m_schoolSubjectList.clear();
    m_classesList.clear();
    m_gradesList.clear();
    m_lessonSlotsList.clear();
    return true;
}

bool CodeListsQuery::dataToRequest(Request *request) {
    return request != nullptr;
}

bool CodeListsQuery::responseToData(Response *response) {
    if (response == nullptr)
        return false;
    return readDataSet(*response, QStringLiteral("PREDMETY"), m_schoolSubjectList,
                       [](DataRow &row, SchoolSubject &item) {
                           item.m_subjectKey = readInt(row, QStringLiteral("PK_ZAZNAM"));
                           item.m_abbrev = readString(row, QStringLiteral("ZKRATKA"));
                           item.m_name = readString(row, QStringLiteral("NAZEV"));
                       }) &&
           readDataSet(*response, QStringLiteral("TRIDY"), m_classesList,
                       [](DataRow &row, SchoolClass &item) {
                           item.m_classKey = readInt(row, QStringLiteral("PK_ZAZNAM"));
                           item.m_abbrev = readString(row, QStringLiteral("ZKRATKA"));
                       }) &&
           readDataSet(*response, QStringLiteral("PRUBEZNE_ZNAMKY"), m_gradesList,
                       [](DataRow &row, GradeCode &item) {
                           readGrade(row, item, QStringLiteral("PK_ZAZNAM"));
                       }) &&
           readDataSet(*response, QStringLiteral("VYUCOVACI_HODINY"), m_lessonSlotsList,
                       [](DataRow &row, LessonSlot &item) {
                           item = LessonSlot(readInt(row, QStringLiteral("PK_HODINA")),
                                             readString(row, QStringLiteral("ZKRATKA")),
                                             readInt(row, QStringLiteral("ZACATEK_HOD")),
                                             readInt(row, QStringLiteral("ZACATEK_MIN")),
                                             readInt(row, QStringLiteral("KONEC_HOD")),
                                             readInt(row, QStringLiteral("KONEC_MIN")));
                       });
}

SchoolSubject *CodeListsQuery::schoolSubject(int subjectKey) const {
    return findByKey(m_schoolSubjectList, subjectKey, SubjectKey);
}

QString CodeListsQuery::schoolSubjectAbbrev(int subjectKey) const {
    const SchoolSubject *item = schoolSubject(subjectKey);
    return item ? item->m_abbrev.trimmed() : QString();
}

QString CodeListsQuery::schoolSubjectName(int subjectKey) const {
    const SchoolSubject *item = schoolSubject(subjectKey);
    return item ? item->m_name.trimmed() : QString();
}

QString CodeListsQuery::schoolSubjectDisplayText(int subjectKey) const {
    const SchoolSubject *item = schoolSubject(subjectKey);
    return item ? pairStr(item->m_abbrev, item->m_name).trimmed() : QString();
}

SchoolClass *CodeListsQuery::schoolClass(int classKey) const {
    return findByKey(m_classesList, classKey, ClassKey);
}

QString CodeListsQuery::classAbbrev(int classKey) const {
    const SchoolClass *item = schoolClass(classKey);
    return item ? item->m_abbrev : QString();
}

GradeCode *CodeListsQuery::gradeCode(int gradeKey) const {
    return findByKey(m_gradesList, gradeKey, GradeKey);
}

QString CodeListsQuery::gradeAbbrev(int gradeKey) const {
    const GradeCode *item = gradeCode(gradeKey);
    return item ? item->abbrev() : QString();
}

// --- GradingCodeListsQuery ---------------------------------------------------------------

GradingCodeListsQuery::GradingCodeListsQuery() = default;

QString GradingCodeListsQuery::methodName() const {
    return QStringLiteral("CISELNIKY_PRUBEZNE");
}

bool GradingCodeListsQuery::initData() {
    m_gradingGroupsList.clear();
    m_gradesList.clear();
    return true;
}

bool GradingCodeListsQuery::dataToRequest(Request *request) {
    if (request == nullptr)
        return false;
    request->param(QStringLiteral("LOAD_KLAS_SKUPINY")).setBool(m_loadGradingGroups);
    request->param(QStringLiteral("LOAD_PRUB_ZNAMKY")).setBool(m_loadGrades);
    return true;
}

bool GradingCodeListsQuery::responseToData(Response *response) {
    if (response == nullptr)
        return false;
    return readDataSet(*response, QStringLiteral("KLAS_SKUPINY"), m_gradingGroupsList,
                       [](DataRow &row, GradingGroup &item) {
                           item = GradingGroup(readInt(row, QStringLiteral("PK_KLAS_SKUPINA")),
                                               readInt(row, QStringLiteral("PK_SKUPINA")),
                                               readString(row, QStringLiteral("ZKRATKA")),
                                               readString(row, QStringLiteral("POPIS")),
                                               readString(row, QStringLiteral("OZNACENI_TK")));
                       }) &&
           readDataSet(*response, QStringLiteral("PRUBEZNE_ZNAMKY"), m_gradesList,
                       [](DataRow &row, GradeCode &item) {
                           readGrade(row, item, QStringLiteral("PK_ZNAMKA"));
                       });
}

GradingGroup *GradingCodeListsQuery::gradingGroup(int gradingGroupKey) const {
    return findByKey(m_gradingGroupsList, gradingGroupKey, GradingGroupKey);
}

QString GradingCodeListsQuery::gradingGroupAbbrev(int gradingGroupKey) const {
    const GradingGroup *item = gradingGroup(gradingGroupKey);
    return item ? item->abbrev() : QString();
}

QString GradingCodeListsQuery::gradingGroupDescription(int gradingGroupKey) const {
    const GradingGroup *item = gradingGroup(gradingGroupKey);
    return item ? item->description() : QString();
}

QString GradingCodeListsQuery::gradingGroupLabelTK(int gradingGroupKey) const {
    const GradingGroup *item = gradingGroup(gradingGroupKey);
    return item ? item->labelTK() : QString();
}

QString GradingCodeListsQuery::gradingGroupDisplayText(int gradingGroupKey) const {
    const GradingGroup *item = gradingGroup(gradingGroupKey);
    return item ? item->displayText() : QString();
}

GradeCode *GradingCodeListsQuery::gradeCode(int gradeKey) const {
    return findByKey(m_gradesList, gradeKey, GradeKey);
}

QString GradingCodeListsQuery::gradeAbbrev(int gradeKey) const {
    const GradeCode *item = gradeCode(gradeKey);
    return item ? item->abbrev() : QString();
}

double GradingCodeListsQuery::gradeValue(int gradeKey) const {
    const GradeCode *item = gradeCode(gradeKey);
    return item ? item->value() : 0.0;
}

// --- TeachersQuery ---------------------------------------------------------------------------

TeachersQuery::TeachersQuery() = default;

QString TeachersQuery::methodName() const {
    return QStringLiteral("UCITELE");
}

bool TeachersQuery::initData() {
    m_teachersList.clear();
    return true;
}

bool TeachersQuery::dataToRequest(Request *request) {
    return request != nullptr;
}

bool TeachersQuery::responseToData(Response *response) {
    if (response == nullptr)
        return false;
    return readDataSet(*response, QStringLiteral("UCITELE"), m_teachersList,
                       [](DataRow &row, Teacher &item) {
                           item.m_teacherKey = readInt(row, QStringLiteral("PK_ZAZNAM"));
                           item.m_abbrev = readString(row, QStringLiteral("ZKRATKA"));
                           item.m_fullName = readString(row, QStringLiteral("CELE_JMENO"));
                       });
}

Teacher *TeachersQuery::teacher(int teacherKey) const {
    return findByKey(m_teachersList, teacherKey, TeacherKey);
}

QString TeachersQuery::teacherAbbrev(int teacherKey) const {
    const Teacher *item = teacher(teacherKey);
    return item ? item->m_abbrev : QString();
}

QString TeachersQuery::teacherFullName(int teacherKey) const {
    const Teacher *item = teacher(teacherKey);
    return item ? item->m_fullName : QString();
}

QString TeachersQuery::teacherDisplayText(int teacherKey) const {
    const Teacher *item = teacher(teacherKey);
    return item ? pairStr(item->m_abbrev, item->m_fullName).trimmed() : QString();
}
