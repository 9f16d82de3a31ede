#pragma once

#include "core/OwningList.h"
#include "data/GradingItems.h"
#include "data/MethodRecord.h"

#include <QDate>
#include <QString>

// The grading records. Inputs are sent as null when they are 0 (or no date, or empty) unless
// a record says otherwise; answers are read null-guarded unless a record says otherwise.
// InitData empties the results and keeps the inputs.
//
// SEZNAM_SLOUPCU, SEZNAM_ZAKU, SEZNAM_ZNAMEK, KLASIFIKACE_ZAZNAM and KLASIFIKACE_UPRAVA have no
// classification group key: their class key carries the group's key negated (see
// GradingClassKey).

// The class key of a grading request: the class key when grading a class, the negated key of
// the classification group when grading a group (a context names one of the two).
int GradingClassKey(int APKTrida, int APKKlasSkupina);

// SEZNAM_SLOUPCU: the grade columns of a subject in a class or classification group.
class TSeznamSloupceRec : public TDataRec {
public:
    TSeznamSloupceRec() = default;

    QString GetMethodName() const override;
    bool InitData() override;
    bool DataToRequest(TRequest *ARequest) override;
    // The teacher text of each column stays empty.
    bool ResponseToData(TResponse *AResponse) override;

    int PKSkupina() const { return FPKSkupina; }
    void SetPKSkupina(int AValue) { FPKSkupina = AValue; }
    int PKTrida() const { return FPKTrida; }
    void SetPKTrida(int AValue) { FPKTrida = AValue; }
    int PKPredmet() const { return FPKPredmet; }
    void SetPKPredmet(int AValue) { FPKPredmet = AValue; }
    const TExList<TSeznamSloupecRec> &SloupceList() const { return FSloupceList; }

private:
    int FPKSkupina = 0;
    int FPKTrida = 0;
    int FPKPredmet = 0;
    TExList<TSeznamSloupecRec> FSloupceList;
};

// INFORMACE_SLOUPEC: one grade column.
class TInfoSloupecRec : public TDataRec {
public:
    TInfoSloupecRec() = default;

    QString GetMethodName() const override;
    bool InitData() override;
    bool DataToRequest(TRequest *ARequest) override;
    bool ResponseToData(TResponse *AResponse) override;

    int PKSloupec() const { return FPKSloupec; }
    void SetPKSloupec(int AValue) { FPKSloupec = AValue; }
    int Poradi() const { return FPoradi; }
    const QDate &Datum() const { return FDatum; }
    bool IsZnamkaZmena() const { return FIsZnamkaZmena; }
    const QString &Zkouseni() const { return FZkouseni; }
    int PKZkouseni() const { return FPKZkouseni; }
    int Vaha() const { return FVaha; }
    int PKUcitel() const { return FPKUcitel; }
    const QString &Popis() const { return FPopis; }
    const QString &Poznamka() const { return FPoznamka; }

private:
    int FPKSloupec = 0;
    int FPoradi = 0;
    QDate FDatum;
    bool FIsZnamkaZmena = false;
    QString FZkouseni;
    int FPKZkouseni = 0;
    int FVaha = 0;
    int FPKUcitel = 0;
    QString FPopis;
    QString FPoznamka;
};

// SEZNAM_ZAKU: the pupils of a class or classification group in a subject.
class TSeznamZaciRec : public TDataRec {
public:
    TSeznamZaciRec() = default;

    QString GetMethodName() const override;
    bool InitData() override;
    bool DataToRequest(TRequest *ARequest) override;
    bool ResponseToData(TResponse *AResponse) override;

    int PKSkupina() const { return FPKSkupina; }
    void SetPKSkupina(int AValue) { FPKSkupina = AValue; }
    int PKTrida() const { return FPKTrida; }
    void SetPKTrida(int AValue) { FPKTrida = AValue; }
    int PKPredmet() const { return FPKPredmet; }
    void SetPKPredmet(int AValue) { FPKPredmet = AValue; }
    const TExList<TSeznamZakRec> &ZaciList() const { return FZaciList; }

private:
    int FPKSkupina = 0;
    int FPKTrida = 0;
    int FPKPredmet = 0;
    TExList<TSeznamZakRec> FZaciList;
};

// SEZNAM_ZNAMEK: the marks of the listed pupils in one column. The pupils go out in the
// request; the marks that come back are merged into them.
class TSeznamPrubeznaRec : public TDataRec {
public:
    TSeznamPrubeznaRec() = default;

    QString GetMethodName() const override;
    // Empties the pupil list (AssignZaciList puts the pupils back).
    bool InitData() override;
    // The keys, then one row per pupil; false when a pupil cannot be written.
    bool DataToRequest(TRequest *ARequest) override;
    // Each row's mark goes to the first listed pupil with the row's pupil key; rows of other
    // pupils are skipped, and pupils without a row keep what they had.
    bool ResponseToData(TResponse *AResponse) override;

    // The list becomes a copy of the given pupils, without marks; false for no list.
    bool AssignZaciList(const TExList<TSeznamZakRec> *AZaciList);

    int PKSkupina() const { return FPKSkupina; }
    void SetPKSkupina(int AValue) { FPKSkupina = AValue; }
    int PKTrida() const { return FPKTrida; }
    void SetPKTrida(int AValue) { FPKTrida = AValue; }
    int PKPredmet() const { return FPKPredmet; }
    void SetPKPredmet(int AValue) { FPKPredmet = AValue; }
    int PKSloupec() const { return FPKSloupec; }
    void SetPKSloupec(int AValue) { FPKSloupec = AValue; }
    // The sheet updates a pupil's mark in place after saving it.
    TExList<TSeznamPrubeznaZakRec> &PrubeznaList() { return FPrubeznaList; }
    const TExList<TSeznamPrubeznaZakRec> &PrubeznaList() const { return FPrubeznaList; }

private:
    int FPKSkupina = 0;
    int FPKTrida = 0;
    int FPKPredmet = 0;
    int FPKSloupec = 0;
    TExList<TSeznamPrubeznaZakRec> FPrubeznaList;
};

// KLASIFIKACE_ZAZNAM: one pupil's mark in one column.
class TPrubeznaZaznamRec : public TDataRec {
public:
    TPrubeznaZaznamRec() = default;

    QString GetMethodName() const override;
    bool InitData() override;
    bool DataToRequest(TRequest *ARequest) override;
    bool ResponseToData(TResponse *AResponse) override;

    int PKZak() const { return FPKZak; }
    void SetPKZak(int AValue) { FPKZak = AValue; }
    int PKPredmet() const { return FPKPredmet; }
    void SetPKPredmet(int AValue) { FPKPredmet = AValue; }
    int PKTrida() const { return FPKTrida; }
    void SetPKTrida(int AValue) { FPKTrida = AValue; }
    int PKSloupec() const { return FPKSloupec; }
    void SetPKSloupec(int AValue) { FPKSloupec = AValue; }
    int PKZnamka() const { return FPKZnamka; }
    const QString &PredmetZkratka() const { return FPredmetZkratka; }
    const QString &PredmetNazev() const { return FPredmetNazev; }
    const QString &TridaZkratka() const { return FTridaZkratka; }
    const QDate &Datum() const { return FDatum; }
    const QString &Poznamka() const { return FPoznamka; }

private:
    int FPKZak = 0;
    int FPKPredmet = 0;
    int FPKTrida = 0;
    int FPKSloupec = 0;
    int FPKZnamka = 0;
    QString FPredmetZkratka;
    QString FPredmetNazev;
    QString FTridaZkratka;
    QDate FDatum;
    QString FPoznamka;
};

// KLASIFIKACE_UPRAVA: gives, changes or (with no mark) cancels one pupil's mark in a column.
// The pupil's key and the client kind are always sent, even when 0. The answer's ZMENENO is
// read unguarded: a null fails the run.
class TKlasifikaceUpravaRec : public TDataRec {
public:
    TKlasifikaceUpravaRec() = default;

    QString GetMethodName() const override;
    // Only Zmeneno back to 0.
    bool InitData() override;
    bool DataToRequest(TRequest *ARequest) override;
    bool ResponseToData(TResponse *AResponse) override;

    int PKZak() const { return FPKZak; }
    void SetPKZak(int AValue) { FPKZak = AValue; }
    int PKUcitel() const { return FPKUcitel; }
    void SetPKUcitel(int AValue) { FPKUcitel = AValue; }
    int PKPredmet() const { return FPKPredmet; }
    void SetPKPredmet(int AValue) { FPKPredmet = AValue; }
    int PKTrida() const { return FPKTrida; }
    void SetPKTrida(int AValue) { FPKTrida = AValue; }
    int PKSloupec() const { return FPKSloupec; }
    void SetPKSloupec(int AValue) { FPKSloupec = AValue; }
    int PKZnamka() const { return FPKZnamka; }
    void SetPKZnamka(int AValue) { FPKZnamka = AValue; }
    int PKZkouseni() const { return FPKZkouseni; }
    void SetPKZkouseni(int AValue) { FPKZkouseni = AValue; }
    const QDate &Datum() const { return FDatum; }
    void SetDatum(const QDate &AValue) { FDatum = AValue; }
    const QString &Poznamka() const { return FPoznamka; }
    void SetPoznamka(const QString &AValue) { FPoznamka = AValue; }
    int PKUzivInet() const { return FPKUzivInet; }
    void SetPKUzivInet(int AValue) { FPKUzivInet = AValue; }
    int Client() const { return FClient; }
    void SetClient(int AValue) { FClient = AValue; }
    int Zmeneno() const { return FZmeneno; }
    void SetZmeneno(int AValue) { FZmeneno = AValue; }

private:
    int FPKZak = 0;
    int FPKUcitel = 0;
    int FPKPredmet = 0;
    int FPKTrida = 0;
    int FPKSloupec = 0;
    int FPKZnamka = 0;
    int FPKZkouseni = 0;
    QDate FDatum;
    QString FPoznamka;
    int FPKUzivInet = 0;
    int FClient = 0;
    int FZmeneno = 0;
};

// KLAS_SLOUPEC_PRIDAT_LOAD: the order number of a new column and the kinds of examination.
// The class and the classification group travel as two keys. PORADI is read unguarded: a
// null fails the run.
class TSloupecPridatLoadRec : public TDataRec {
public:
    TSloupecPridatLoadRec() = default;

    QString GetMethodName() const override;
    bool InitData() override;
    bool DataToRequest(TRequest *ARequest) override;
    bool ResponseToData(TResponse *AResponse) override;

    int PKSkupina() const { return FPKSkupina; }
    void SetPKSkupina(int AValue) { FPKSkupina = AValue; }
    int PKTrida() const { return FPKTrida; }
    void SetPKTrida(int AValue) { FPKTrida = AValue; }
    int PKKlasSkupina() const { return FPKKlasSkupina; }
    void SetPKKlasSkupina(int AValue) { FPKKlasSkupina = AValue; }
    int PKPredmet() const { return FPKPredmet; }
    void SetPKPredmet(int AValue) { FPKPredmet = AValue; }
    int Poradi() const { return FPoradi; }
    const TExList<TZkouseniRec> &ZkouseniList() const { return FZkouseniList; }

private:
    int FPKSkupina = 0;
    int FPKTrida = 0;
    int FPKKlasSkupina = 0;
    int FPKPredmet = 0;
    int FPoradi = 0;
    TExList<TZkouseniRec> FZkouseniList;
};

// KLAS_SLOUPEC_PRIDAT_SAVE: creates a grade column. ZNAMKA_ZMENA always goes out as the
// number 1 or 0 and the note always as text (an empty note as empty text).
class TSloupecPridatSaveRec : public TDataRec {
public:
    TSloupecPridatSaveRec() = default;

    QString GetMethodName() const override;
    // Only Zmeneno back to 0.
    bool InitData() override;
    bool DataToRequest(TRequest *ARequest) override;
    bool ResponseToData(TResponse *AResponse) override;

    int PKSkupina() const { return FPKSkupina; }
    void SetPKSkupina(int AValue) { FPKSkupina = AValue; }
    int PKTrida() const { return FPKTrida; }
    void SetPKTrida(int AValue) { FPKTrida = AValue; }
    int PKKlasSkupina() const { return FPKKlasSkupina; }
    void SetPKKlasSkupina(int AValue) { FPKKlasSkupina = AValue; }
    int PKPredmet() const { return FPKPredmet; }
    void SetPKPredmet(int AValue) { FPKPredmet = AValue; }
    int Poradi() const { return FPoradi; }
    void SetPoradi(int AValue) { FPoradi = AValue; }
    bool IsZnamkaZmena() const { return FIsZnamkaZmena; }
    void SetIsZnamkaZmena(bool AValue) { FIsZnamkaZmena = AValue; }
    int PKZkouseni() const { return FPKZkouseni; }
    void SetPKZkouseni(int AValue) { FPKZkouseni = AValue; }
    const QDate &Datum() const { return FDatum; }
    void SetDatum(const QDate &AValue) { FDatum = AValue; }
    int PKUcitel() const { return FPKUcitel; }
    void SetPKUcitel(int AValue) { FPKUcitel = AValue; }
    const QString &Poznamka() const { return FPoznamka; }
    void SetPoznamka(const QString &AValue) { FPoznamka = AValue; }
    int PKUzivInet() const { return FPKUzivInet; }
    void SetPKUzivInet(int AValue) { FPKUzivInet = AValue; }
    int Client() const { return FClient; }
    void SetClient(int AValue) { FClient = AValue; }
    int Zmeneno() const { return FZmeneno; }

private:
    int FPKSkupina = 0;
    int FPKTrida = 0;
    int FPKKlasSkupina = 0;
    int FPKPredmet = 0;
    int FPoradi = 0;
    bool FIsZnamkaZmena = false;
    int FPKZkouseni = 0;
    QDate FDatum;
    int FPKUcitel = 0;
    QString FPoznamka;
    int FPKUzivInet = 0;
    int FClient = 0;
    int FZmeneno = 0;
};
