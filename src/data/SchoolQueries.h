#pragma once

#include "data/RecordTable.h"

// INFORMACE_SKOLA: the school's name and address.
class SchoolInfoQuery : public TableRecord<SchoolInfoQuery> {
public:
    static const RecordTable<SchoolInfoQuery> &table();

    const QString &name() const { return m_name; }
    const QString &address() const { return m_address; }

private:
    QString m_name;
    QString m_address;
};

// AKTUALNI_SEZONA: the current school year and half-year.
class SchoolYearQuery : public TableRecord<SchoolYearQuery> {
public:
    static const RecordTable<SchoolYearQuery> &table();

    const QString &schoolYear() const { return m_schoolYear; }
    // 0 when the server names none.
    int halfYear() const { return m_halfYear; }
    // The half-year in decimal; empty when there is none.
    QString halfYearText() const;
    QString halfYearStr() const { return halfYearText(); }

private:
    QString m_schoolYear;
    int m_halfYear = 0;
};
