#pragma once

#include "data/MethodRecord.h"

// INFORMACE_SKOLA: the school's name and address.
class SchoolInfoQuery : public MethodRecord {
public:
    SchoolInfoQuery();

    QString methodName() const override;
    bool initData() override;
    bool dataToRequest(Request *request) override;
    bool responseToData(Response *response) override;

    const QString &name() const { return m_name; }
    const QString &address() const { return m_address; }

private:
    QString m_name;
    QString m_address;
};

// AKTUALNI_SEZONA: the current school year and half-year.
class SchoolYearQuery : public MethodRecord {
public:
    SchoolYearQuery();

    QString methodName() const override;
    bool initData() override;
    bool dataToRequest(Request *request) override;
    bool responseToData(Response *response) override;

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
