#pragma once

#include <QDate>
#include <QString>

#include <memory>

// Items of continuous grading: grade columns, pupils with their mark in a column, and kinds
// of examination. Dates are null when there is none.

// One grade column.
class TSeznamSloupecRec {
public:
    TSeznamSloupecRec() = default;

    // Every number 0, every text empty, no date, not individually set.
    void Clear();
    // Copies every field; false for no source.
    bool Assign(const TSeznamSloupecRec *ARecS);
    std::unique_ptr<TSeznamSloupecRec> Duplicate() const;

    // The order number; empty for 0.
    QString GetPoradiStr() const;
    // The date in the user's short date format; empty for no date.
    QString GetDatumStr() const;
    // The weight; empty for 0.
    QString GetVahaStr() const;
    // "examination(weight) description", for example "P(2) Test".
    QString GetIdentifikaceStr() const;
    // "Individuální nastavení známek" for a column of individually set marks, otherwise
    // "date, teacher".
    QString GetInfo1Str() const;
    // The note without blanks at either end.
    QString GetInfo2Str() const;

    int FPKSloupec = 0;
    int FPoradi = 0;
    QDate FDatum;
    bool FIsZnamkaZmena = false;
    QString FZkouseni;
    int FVaha = 0;
    int FPKUcitel = 0;
    QString FUcitelStr;
    QString FPopis;
    QString FPoznamka;
};

// One pupil.
class TSeznamZakRec {
public:
    TSeznamZakRec() = default;
    virtual ~TSeznamZakRec() = default;

    // The pupil's key, name and register number 0 or empty.
    virtual void Clear();
    // Copies the pupil's key, name and register number; false for no source.
    virtual bool Assign(const TSeznamZakRec *ARecSZ);
    // "number, full name".
    virtual QString GetIdentifikaceStr() const;

    std::unique_ptr<TSeznamZakRec> Duplicate() const;
    // The register number; empty for 0.
    QString GetKatalogCisloStr() const;

    int FPKZak = 0;
    QString FCeleJmeno;
    int FKatalogCislo = 0;

protected:
    TSeznamZakRec(const TSeznamZakRec &) = default;
    TSeznamZakRec &operator=(const TSeznamZakRec &) = default;
};

// A pupil with the pupil's mark in one column (mark key 0: no mark).
class TSeznamPrubeznaZakRec : public TSeznamZakRec {
public:
    TSeznamPrubeznaZakRec() = default;

    // Empties the mark only; the pupil stays.
    void Clear() override;
    // The pupil; the mark too when ARecSZ is a pupil with a mark itself.
    bool Assign(const TSeznamZakRec *ARecSZ) override;

    std::unique_ptr<TSeznamPrubeznaZakRec> Duplicate() const;
    // The date of the mark in the user's short date format; empty for no date.
    QString GetDatumStr() const;

    int FPKZnamka = 0;
    int FPKKlasifikace = 0;
    QDate FDatum;
    QString FPoznamka;
};

// A kind of examination with its weight.
class TZkouseniRec {
public:
    TZkouseniRec() = default;

    // The weight; empty for 0.
    QString GetVahaStr() const;
    // "abbreviation, weight, description".
    QString GetIdentifikaceStr() const;

    int FPKZkouseni = 0;
    QString FZkratka;
    int FVaha = 0;
    QString FPopis;
};
