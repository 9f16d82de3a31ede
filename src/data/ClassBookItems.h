#pragma once

#include <QDate>
#include <QString>

#include <memory>

// Entries of the class book as the records read them. Dates are null when there is none.

// One entry of a day overview.
class TTridniKnihaPrehledRec {
public:
    TTridniKnihaPrehledRec() = default;
    virtual ~TTridniKnihaPrehledRec() = default;

    // Every number 0, every text empty (the fields of a subclass stay).
    void Clear();
    // Copies the fields of this class from ARecP; false, and nothing copied, for no source.
    bool Assign(const TTridniKnihaPrehledRec *ARecP);
    // A new entry with the fields of this class.
    std::unique_ptr<TTridniKnihaPrehledRec> Duplicate() const;

    // "12." for order number 12; empty for 0.
    QString GetPoradiStr() const;
    // The text of the kind of teaching; empty for an unknown kind.
    QString GetVyukaStr() const;

    int FPKTridniKniha = 0;
    int FPKHodina = 0;
    int FPKPredmet = 0;
    int FPKUcitel = 0;
    int FPoradi = 0;
    QString FTema;
    int FVyuka = 0;
    QString FPoznamka;
    QString FZapisnik;
    int FPKKlasSkupina = 0;
    QString FKlasSkupinaZkratka;
    QString FKlasSkupinaPopis;

protected:
    TTridniKnihaPrehledRec(const TTridniKnihaPrehledRec &) = default;
    TTridniKnihaPrehledRec &operator=(const TTridniKnihaPrehledRec &) = default;
};

// An entry of the teacher's day: the entry with its pupil group, class and date.
class TTridniKnihaDnesVyucujiRec : public TTridniKnihaPrehledRec {
public:
    TTridniKnihaDnesVyucujiRec() = default;

    int FPKSkupina = 0;
    int FPKTrida = 0;
    QDate FDatum;
};

// A topic: one already taught (with its date) or one of the syllabus (without).
class TTridniKnihaTemaRec {
public:
    TTridniKnihaTemaRec() = default;
    TTridniKnihaTemaRec(const QDate &ADatum, const QString &ATema);

    const QDate &Datum() const { return FDatum; }
    const QString &Tema() const { return FTema; }
    // The date in the user's short date format; empty for a syllabus topic.
    QString DatumStr() const;

private:
    QDate FDatum;
    QString FTema;
};

// One entry of a subject's history.
class TTridniKnihaZaznamRec {
public:
    TTridniKnihaZaznamRec() = default;

    // Every number 0, every text empty, no date.
    void Clear();
    // Clears, then copies every field of ARecTKZ; false for no source (left cleared).
    bool Assign(const TTridniKnihaZaznamRec *ARecTKZ);
    std::unique_ptr<TTridniKnihaZaznamRec> Duplicate() const;

    int PKTridniKniha() const { return FPKTridniKniha; }
    void SetPKTridniKniha(int AValue) { FPKTridniKniha = AValue; }
    int PKSkupina() const { return FPKSkupina; }
    void SetPKSkupina(int AValue) { FPKSkupina = AValue; }
    const QDate &Datum() const { return FDatum; }
    void SetDatum(const QDate &AValue) { FDatum = AValue; }
    int PKHodina() const { return FPKHodina; }
    void SetPKHodina(int AValue) { FPKHodina = AValue; }
    int PKTrida() const { return FPKTrida; }
    void SetPKTrida(int AValue) { FPKTrida = AValue; }
    int PKKlasSkupina() const { return FPKKlasSkupina; }
    void SetPKKlasSkupina(int AValue) { FPKKlasSkupina = AValue; }
    int PKPredmet() const { return FPKPredmet; }
    void SetPKPredmet(int AValue) { FPKPredmet = AValue; }
    int PKUcitel() const { return FPKUcitel; }
    void SetPKUcitel(int AValue) { FPKUcitel = AValue; }
    int Poradi() const { return FPoradi; }
    void SetPoradi(int AValue) { FPoradi = AValue; }
    const QString &Tema() const { return FTema; }
    void SetTema(const QString &AValue) { FTema = AValue; }
    int Vyuka() const { return FVyuka; }
    void SetVyuka(int AValue) { FVyuka = AValue; }
    const QString &Poznamka() const { return FPoznamka; }
    void SetPoznamka(const QString &AValue) { FPoznamka = AValue; }
    const QString &Zapisnik() const { return FZapisnik; }
    void SetZapisnik(const QString &AValue) { FZapisnik = AValue; }
    int Akce() const { return FAkce; }
    void SetAkce(int AValue) { FAkce = AValue; }

    // The date in the user's short date format; empty for no date.
    QString DatumStr() const;
    // "12."; empty for 0.
    QString PoradiStr() const;
    QString VyukaStr() const;
    // The action number; empty for 0.
    QString AkceStr() const;

private:
    int FPKTridniKniha = 0;
    int FPKSkupina = 0;
    QDate FDatum;
    int FPKHodina = 0;
    int FPKTrida = 0;
    int FPKKlasSkupina = 0;
    int FPKPredmet = 0;
    int FPKUcitel = 0;
    int FPoradi = 0;
    QString FTema;
    int FVyuka = 0;
    QString FPoznamka;
    QString FZapisnik;
    int FAkce = 0;
};
