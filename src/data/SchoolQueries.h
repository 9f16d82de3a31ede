#pragma once

#include "data/MethodRecord.h"

// INFORMACE_SKOLA: the school's name and address.
class TUdajeSkolaRec : public TDataRec {
public:
    TUdajeSkolaRec();

    QString GetMethodName() const override;
    bool InitData() override;
    bool DataToRequest(TRequest *ARequest) override;
    bool ResponseToData(TResponse *AResponse) override;

    const QString &Nazev() const { return FNazev; }
    const QString &Adresa() const { return FAdresa; }

private:
    QString FNazev;
    QString FAdresa;
};

// AKTUALNI_SEZONA: the current school year and half-year.
class TSkolniRokRec : public TDataRec {
public:
    TSkolniRokRec();

    QString GetMethodName() const override;
    bool InitData() override;
    bool DataToRequest(TRequest *ARequest) override;
    bool ResponseToData(TResponse *AResponse) override;

    const QString &SkolniRok() const { return FSkolniRok; }
    // 0 when the server names none.
    int Pololeti() const { return FPololeti; }
    // The half-year in decimal; empty when there is none.
    QString GetPololetiStr() const;
    QString PololetiStr() const { return GetPololetiStr(); }

private:
    QString FSkolniRok;
    int FPololeti = 0;
};
