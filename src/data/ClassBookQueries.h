#pragma once

#include "core/OwningList.h"
#include "data/ClassBookItems.h"
#include "data/MethodRecord.h"

#include <QDate>
#include <QString>

// The class book's method records. Inputs are sent as null when they are 0 (or no date, or
// empty); every answer is read null-guarded. InitData empties the results and keeps the
// inputs.

// TRIDNI_KNIHA_PREHLED_DEN: the entries of one day of a class, a pupil group or a
// classification group, or the one entry PKTridniKniha.
class TTridniKnihaPrehledDataRec : public TDataRec {
public:
    TTridniKnihaPrehledDataRec() = default;

    QString GetMethodName() const override;
    bool InitData() override;
    bool DataToRequest(TRequest *ARequest) override;
    bool ResponseToData(TResponse *AResponse) override;

    // The five inputs 0 (no date) and the list emptied.
    void Clear();
    // The inputs and copies of the other's entries, in order; false (nothing changed) for no
    // source.
    bool Assign(const TTridniKnihaPrehledDataRec *ARecPD);
    // The first entry with that key; nothing for key 0.
    TTridniKnihaPrehledRec *GetTridniKnihaPrehledRec(int APKTridniKniha) const;

    int PKSkupina() const { return FPKSkupina; }
    void SetPKSkupina(int AValue) { FPKSkupina = AValue; }
    const QDate &Datum() const { return FDatum; }
    void SetDatum(const QDate &AValue) { FDatum = AValue; }
    int PKTrida() const { return FPKTrida; }
    void SetPKTrida(int AValue) { FPKTrida = AValue; }
    int PKKlasSkupina() const { return FPKKlasSkupina; }
    void SetPKKlasSkupina(int AValue) { FPKKlasSkupina = AValue; }
    int PKTridniKniha() const { return FPKTridniKniha; }
    void SetPKTridniKniha(int AValue) { FPKTridniKniha = AValue; }
    const TExList<TTridniKnihaPrehledRec> &PrehledList() const { return FPrehledList; }

private:
    int FPKSkupina = 0;
    QDate FDatum;
    int FPKTrida = 0;
    int FPKKlasSkupina = 0;
    int FPKTridniKniha = 0;
    TExList<TTridniKnihaPrehledRec> FPrehledList;
};

// DNES_VYUCUJI: the entries of a teacher's day.
class TTridniKnihaDnesVyucujiDataRec : public TDataRec {
public:
    TTridniKnihaDnesVyucujiDataRec() = default;

    QString GetMethodName() const override;
    bool InitData() override;
    bool DataToRequest(TRequest *ARequest) override;
    bool ResponseToData(TResponse *AResponse) override;

    // The first entry with that key; nothing for key 0.
    TTridniKnihaDnesVyucujiRec *GetTridniKnihaDnesVyucujiRec(int APKTridniKniha) const;

    int PKUcitel() const { return FPKUcitel; }
    void SetPKUcitel(int AValue) { FPKUcitel = AValue; }
    const QDate &Datum() const { return FDatum; }
    void SetDatum(const QDate &AValue) { FDatum = AValue; }
    const TExList<TTridniKnihaDnesVyucujiRec> &PrehledList() const { return FPrehledList; }

private:
    int FPKUcitel = 0;
    QDate FDatum;
    TExList<TTridniKnihaDnesVyucujiRec> FPrehledList;
};

// TK_ZAZNAM_UPRAVIT_LOAD: one lesson entry for the editor, with the order number the server
// suggests, the topics already taught and the topics of the syllabus.
class TTridniKnihaZapisLoadRec : public TDataRec {
public:
    TTridniKnihaZapisLoadRec() = default;

    QString GetMethodName() const override;
    bool InitData() override;
    bool DataToRequest(TRequest *ARequest) override;
    // The five values, then the taught topics, then the syllabus topics.
    bool ResponseToData(TResponse *AResponse) override;

    int PKTridniKniha() const { return FPKTridniKniha; }
    void SetPKTridniKniha(int AValue) { FPKTridniKniha = AValue; }
    int Poradi() const { return FPoradi; }
    int PoradiNavrh() const { return FPoradiNavrh; }
    const QString &Tema() const { return FTema; }
    const QString &Poznamka() const { return FPoznamka; }
    const QString &Zapisnik() const { return FZapisnik; }
    const TExList<TTridniKnihaTemaRec> &OducenaTemataList() const { return FOducenaTemataList; }
    // The syllabus topics (the name is spelled as the screens know it).
    const TExList<TTridniKnihaTemaRec> &OznovaTemataList() const { return FOsnovaTemataList; }

private:
    int FPKTridniKniha = 0;
    int FPoradi = 0;
    int FPoradiNavrh = 0;
    QString FTema;
    QString FPoznamka;
    QString FZapisnik;
    TExList<TTridniKnihaTemaRec> FOducenaTemataList;
    TExList<TTridniKnihaTemaRec> FOsnovaTemataList;
};

// TK_ZAZNAM_UPRAVIT_SAVE: writes order number, topic, note and additional information of one
// lesson entry. Zmeneno is 1 when the server changed the entry.
class TTridniKnihaZapisSaveRec : public TDataRec {
public:
    TTridniKnihaZapisSaveRec() = default;

    QString GetMethodName() const override;
    // Only Zmeneno back to 0.
    bool InitData() override;
    bool DataToRequest(TRequest *ARequest) override;
    bool ResponseToData(TResponse *AResponse) override;

    int PKTridniKniha() const { return FPKTridniKniha; }
    void SetPKTridniKniha(int AValue) { FPKTridniKniha = AValue; }
    int Poradi() const { return FPoradi; }
    void SetPoradi(int AValue) { FPoradi = AValue; }
    const QString &Tema() const { return FTema; }
    void SetTema(const QString &AValue) { FTema = AValue; }
    const QString &Poznamka() const { return FPoznamka; }
    void SetPoznamka(const QString &AValue) { FPoznamka = AValue; }
    const QString &Zapisnik() const { return FZapisnik; }
    void SetZapisnik(const QString &AValue) { FZapisnik = AValue; }
    int PKUzivInet() const { return FPKUzivInet; }
    void SetPKUzivInet(int AValue) { FPKUzivInet = AValue; }
    int Client() const { return FClient; }
    void SetClient(int AValue) { FClient = AValue; }
    int Zmeneno() const { return FZmeneno; }

private:
    int FPKTridniKniha = 0;
    int FPoradi = 0;
    QString FTema;
    QString FPoznamka;
    QString FZapisnik;
    int FPKUzivInet = 0;
    int FClient = 0;
    int FZmeneno = 0;
};

// TK_HISTORIE_PREDMET: the entries of a subject in a class or classification group.
class TTridniKnihaHistoriePredmetDataRec : public TDataRec {
public:
    TTridniKnihaHistoriePredmetDataRec() = default;

    QString GetMethodName() const override;
    bool InitData() override;
    bool DataToRequest(TRequest *ARequest) override;
    bool ResponseToData(TResponse *AResponse) override;

    // The three inputs 0 and the list emptied.
    void Clear();
    // Clears, then takes the inputs and copies of the other's entries, in order; false for
    // no source.
    bool Assign(const TTridniKnihaHistoriePredmetDataRec *ARecHPD);
    // The first entry with that key; nothing for key 0.
    TTridniKnihaZaznamRec *GetTridniKnihaZaznamRec(int APKTridniKniha) const;

    int PKPredmet() const { return FPKPredmet; }
    void SetPKPredmet(int AValue) { FPKPredmet = AValue; }
    int PKTrida() const { return FPKTrida; }
    void SetPKTrida(int AValue) { FPKTrida = AValue; }
    int PKKlasSkupina() const { return FPKKlasSkupina; }
    void SetPKKlasSkupina(int AValue) { FPKKlasSkupina = AValue; }
    const TExList<TTridniKnihaZaznamRec> &ZaznamyList() const { return FZaznamyList; }

private:
    int FPKPredmet = 0;
    int FPKTrida = 0;
    int FPKKlasSkupina = 0;
    TExList<TTridniKnihaZaznamRec> FZaznamyList;
};
