#pragma once

#include "core/OwningList.h"
#include "data/MethodRecord.h"

#include <QDate>
#include <QString>
#include <QTime>

class TActivityRec;
class TTridniKnihaZaznamActivityRec;

// The dashboard's records: the lessons being taught right now (PRAVE_VYUCUJI) and the
// teacher's class books and grading assignments (ROZCESTNIK). Inputs are sent as null when
// they are 0 (no date, no time); every answer is read null-guarded. InitData empties the
// lists and keeps the inputs. Each item hands its identity to the navigation context of the
// screen it opens (AssignToActivity: only the fields named there; false, nothing changed, for
// no context).

// A class book the teacher may write in.
class TTridniKnihaRec {
public:
    // Copies PKSkupina, PKTrida and TridaZkratka.
    bool AssignToActivity(TActivityRec *ARecA) const;

    int FPKSkupina = 0;
    int FPKTrida = 0;
    QString FTridaZkratka;
};

// A subject the teacher grades in a class.
class TKlasifikaceTridaRec {
public:
    // Copies the group, the class with its abbreviation and the subject with its texts.
    bool AssignToActivity(TActivityRec *ARecA) const;

    int FPKSkupina = 0;
    int FPKTrida = 0;
    QString FTridaZkratka;
    int FPKPredmet = 0;
    QString FPredmetZkratka;
    QString FPredmetNazev;
};

// A subject the teacher grades in a classification group.
class TKlasifikaceKlasSkupinaRec {
public:
    // Copies the group, the classification group with its texts and the subject with its
    // texts.
    bool AssignToActivity(TActivityRec *ARecA) const;

    int FPKSkupina = 0;
    int FPKKlasSkupina = 0;
    QString FKlasSkupinaZkratka;
    QString FKlasSkupinaPopis;
    int FPKPredmet = 0;
    QString FPredmetZkratka;
    QString FPredmetNazev;
};

// ROZCESTNIK: the teacher's class books, class gradings and group gradings.
class TRozcestnikRec : public TDataRec {
public:
    TRozcestnikRec() = default;

    QString GetMethodName() const override;
    bool InitData() override;
    bool DataToRequest(TRequest *ARequest) override;
    bool ResponseToData(TResponse *AResponse) override;

    // The items of the three lists together.
    int GetCount() const;

    int PKUcitel() const { return FPKUcitel; }
    void SetPKUcitel(int APKUcitel) { FPKUcitel = APKUcitel; }
    const TExList<TTridniKnihaRec> &TridniKnihaList() const { return FTridniKnihaList; }
    const TExList<TKlasifikaceTridaRec> &KlasifikaceTridaList() const {
        return FKlasifikaceTridyList;
    }
    const TExList<TKlasifikaceKlasSkupinaRec> &KlasifikaceKlasSkupinaList() const {
        return FKlasifikaceKlasSkupinyList;
    }

private:
    int FPKUcitel = 0;
    TExList<TTridniKnihaRec> FTridniKnihaList;
    TExList<TKlasifikaceTridaRec> FKlasifikaceTridyList;
    TExList<TKlasifikaceKlasSkupinaRec> FKlasifikaceKlasSkupinyList;
};

// One lesson being taught at the asked moment.
class TTridniKnihaPraveVyucujiRec {
public:
    // Copies group, class, classification group, subject (keys and texts), lesson period,
    // class-book entry, date and time into the lesson context.
    bool AssignToActivity(TTridniKnihaZaznamActivityRec *ARecAZ) const;
    // The class abbreviation for a class, else the classification group's, else empty.
    QString GetZkratka() const;

    QDate FDatum;
    QTime FCas;
    int FPKHodina = 0;
    int FPKTridniKniha = 0;
    int FPKSkupina = 0;
    int FPKPredmet = 0;
    QString FPredmetZkratka;
    QString FPredmetNazev;
    int FPKTrida = 0;
    QString FTridaZkratka;
    int FPKKlasSkupina = 0;
    QString FKlasSkupinaZkratka;
    QString FKlasSkupinaPopis;
};

// PRAVE_VYUCUJI: the lessons a teacher teaches on a day at a time of day.
class TTridniKnihaPraveVyucujiDataRec : public TDataRec {
public:
    TTridniKnihaPraveVyucujiDataRec() = default;

    QString GetMethodName() const override;
    bool InitData() override;
    bool DataToRequest(TRequest *ARequest) override;
    bool ResponseToData(TResponse *AResponse) override;

    int PKUcitel() const { return FPKUcitel; }
    void SetPKUcitel(int AValue) { FPKUcitel = AValue; }
    const QDate &Datum() const { return FDatum; }
    void SetDatum(const QDate &AValue) { FDatum = AValue; }
    // A time of exactly midnight counts as no time.
    const QTime &Cas() const { return FCas; }
    void SetCas(const QTime &AValue) { FCas = AValue; }
    const TExList<TTridniKnihaPraveVyucujiRec> &VyucujiList() const { return FVyucujiList; }

private:
    int FPKUcitel = 0;
    QDate FDatum;
    QTime FCas;
    TExList<TTridniKnihaPraveVyucujiRec> FVyucujiList;
};
