/*
 * Ties each query class to its server method name and to the answer fields that fill its members;
 * each table is a function-local static built once, on the first call. halfYearText formats
 * m_halfYear with numberStr.
 */
#include "data/SchoolQueries.h"

#include "data/RecordFormatting.h"

const RecordTable<SchoolInfoQuery> &SchoolInfoQuery::table() {
    static const RecordTable<SchoolInfoQuery> table{
        .method = QStringLiteral("INFORMACE_SKOLA"),
        .answer = {{"NAZEV", &SchoolInfoQuery::m_name}, {"ADRESA", &SchoolInfoQuery::m_address}},
    };
    return table;
}

const RecordTable<SchoolYearQuery> &SchoolYearQuery::table() {
    static const RecordTable<SchoolYearQuery> table{
        .method = QStringLiteral("AKTUALNI_SEZONA"),
        .answer = {{"SKOLNI_ROK", &SchoolYearQuery::m_schoolYear},
                   {"POLOLETI", &SchoolYearQuery::m_halfYear}},
    };
    return table;
}

QString SchoolYearQuery::halfYearText() const {
    return numberStr(m_halfYear);
}
