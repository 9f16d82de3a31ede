#include "data/SchoolQueries.h"

#include "data/RecordFormatting.h"
#include "protocol/Request.h"
#include "protocol/Response.h"

SchoolInfoQuery::SchoolInfoQuery() {
    SchoolInfoQuery::initData();
}

QString SchoolInfoQuery::methodName() const {
    return QStringLiteral("INFORMACE_SKOLA");
}

bool SchoolInfoQuery::initData() {
    m_name.clear();
    m_address.clear();
    return true;
}

bool SchoolInfoQuery::dataToRequest(Request *request) {
    return request != nullptr;
}

bool SchoolInfoQuery::responseToData(Response *response) {
    if (response == nullptr)
        return false;
    m_name = readString(*response, QStringLiteral("NAZEV"));
    m_address = readString(*response, QStringLiteral("ADRESA"));
    return true;
}

SchoolYearQuery::SchoolYearQuery() {
    SchoolYearQuery::initData();
}

QString SchoolYearQuery::methodName() const {
    return QStringLiteral("AKTUALNI_SEZONA");
}

bool SchoolYearQuery::initData() {
    m_schoolYear.clear();
    m_halfYear = 0;
    return true;
}

bool SchoolYearQuery::dataToRequest(Request *request) {
    return request != nullptr;
}

bool SchoolYearQuery::responseToData(Response *response) {
    if (response == nullptr)
        return false;
    m_schoolYear = readString(*response, QStringLiteral("SKOLNI_ROK"));
    m_halfYear = readInt(*response, QStringLiteral("POLOLETI"));
    return true;
}

QString SchoolYearQuery::halfYearText() const {
    return numberStr(m_halfYear);
}
