#pragma once

#include <QString>

// Items of the code lists. Each starts with every number 0 and every text empty.

// A subject taught at the school.
class TPrSkolaRec {
public:
    int FPKPredmet = 0;
    QString FZkratka;
    QString FNazev;
};

// A class.
class TTridaRec {
public:
    int FPKTrida = 0;
    QString FZkratka;
};

// A mark of continuous grading: as written on the grade sheet, and its numeric value.
class TPrubeznaZnamkaRec {
public:
    int PKZnamka() const { return FPKZnamka; }
    void SetPKZnamka(int AValue) { FPKZnamka = AValue; }
    const QString &Zkratka() const { return FZkratka; }
    void SetZkratka(const QString &AValue) { FZkratka = AValue; }
    double Hodnota() const { return FHodnota; }
    void SetHodnota(double AValue) { FHodnota = AValue; }

private:
    int FPKZnamka = 0;
    QString FZkratka;
    double FHodnota = 0.0;
};

// A lesson period of the timetable, with its start and end as display texts ("8:05").
class TVyucHodinaRec {
public:
    TVyucHodinaRec() = default;
    TVyucHodinaRec(int APKHodina, const QString &AZkratka, int AZacatekHod, int AZacatekMin,
                   int AKonecHod, int AKonecMin);

    int PKHodina() const { return FPKHodina; }
    const QString &Zkratka() const { return FZkratka; }
    int ZacatekHod() const { return FZacatekHod; }
    int ZacatekMin() const { return FZacatekMin; }
    int KonecHod() const { return FKonecHod; }
    int KonecMin() const { return FKonecMin; }

    QString ZacatekHodStr() const;
    QString ZacatekMinStr() const;
    QString ZacatekStr() const;
    QString KonecHodStr() const;
    QString KonecMinStr() const;
    QString KonecStr() const;
    // "8:00 - 8:45".
    QString TimeStr() const;

private:
    int FPKHodina = 0;
    QString FZkratka;
    int FZacatekHod = 0;
    int FZacatekMin = 0;
    int FKonecHod = 0;
    int FKonecMin = 0;
};

// A classification group: pupils graded together, over an underlying pupil group.
class TKlasSkupinaRec {
public:
    TKlasSkupinaRec() = default;
    TKlasSkupinaRec(int APKKlasSkupina, int APKSkupina, const QString &AZkratka,
                    const QString &APopis, const QString &AOznaceniTK);

    int PKKlasSkupina() const { return FPKKlasSkupina; }
    int PKSkupina() const { return FPKSkupina; }
    const QString &Zkratka() const { return FZkratka; }
    const QString &Popis() const { return FPopis; }
    // The group's designation in the class book.
    const QString &OznaceniTK() const { return FOznaceniTK; }
    // "abbreviation, description".
    QString IdentifikaceStr() const;

private:
    int FPKKlasSkupina = 0;
    int FPKSkupina = 0;
    QString FZkratka;
    QString FPopis;
    QString FOznaceniTK;
};

// A teacher; the key is the staff key of the logged-in user's space.
class TUcitelRec {
public:
    // "abbreviation, full name".
    QString GetIdentifikaceStr() const;

    int FPKUcitel = 0;
    QString FZkratka;
    QString FCeleJmeno;
};
