#pragma once

#include "core/OwningList.h"
#include "data/MethodRecord.h"

#include <QDate>
#include <QString>

#include <memory>

// The absences of the pupils of a lesson. Each absence keeps its value as loaded beside the
// value being edited; the pair decides whether it is to be added, changed or removed.

// A kind of absence of the school.
class TDruhAbsenceRec {
public:
    TDruhAbsenceRec() = default;

    // Copies all five fields; false for no source.
    bool Assign(const TDruhAbsenceRec *ARecDA);
    std::unique_ptr<TDruhAbsenceRec> Duplicate() const;

    // "abbreviation, name".
    QString GetIdentifikaceStr() const;
    // Excused, unexcused, not counted or cancel; empty for any other type.
    QString GetTypStr() const;
    // From lessons or from vocational training; empty for any other place.
    QString GetAbsenceOVStr() const;

    int FPKDruhAbsence = 0;
    QString FZkratka;
    QString FNazev;
    int FTyp = 0;
    int FAbsenceOV = 0;
};

// One pupil in a lesson with the pupil's absence (kind 0: not absent).
class TTridniKnihaZakAbsenceRec {
public:
    TTridniKnihaZakAbsenceRec() = default;

    // Every field 0, empty or false.
    void Clear();
    // Copies every field; false for no source.
    bool Assign(const TTridniKnihaZakAbsenceRec *ARecZA);
    std::unique_ptr<TTridniKnihaZakAbsenceRec> Duplicate() const;
    // The current reason and kind become the values as loaded.
    void AssignOldData();

    // The pupil was not absent and now is.
    bool IsInsertAbsence() const;
    // The pupil was and is absent, with another kind or another reason (case counts).
    bool IsUpDateAbsence() const;
    // The pupil was absent and now is not.
    bool IsDeleteAbsence() const;

    // The register number; empty for 0.
    QString GetKatalogCisloStr() const;
    // "number, full name" without blanks at either end.
    QString GetIdentifikaceStr() const;

    int FPKAbsence = 0;
    int FPKZak = 0;
    int FKatalogCislo = 0;
    QString FCeleJmeno;
    QString FPrijmeni;
    QString FJmeno;
    QString FDuvod;
    int FPKDruh = 0;
    QString FZkratka;
    QString FNazev;
    int FTyp = 0;
    int FAbsenceOV = 0;
    QString FOldDuvod;
    int FPKOldDruh = 0;
    QString FOldZkratka;
    QString FOldNazev;
    int FOldTyp = 0;
    int FOldAbsenceOV = 0;
    bool FIsVyber = false;
};

// One row of an absence save: an addition (no absence key), a change or a removal (only the
// absence key).
class TTridniKnihaZakAbsenceSaveRec {
public:
    TTridniKnihaZakAbsenceSaveRec() = default;

    int FPKAbsence = 0;
    int FPKSkupina = 0;
    QDate FDatum;
    int FPKHodina = 0;
    int FPKZak = 0;
    int FPKDruh = 0;
    QString FDuvod;
};

// TK_ABSENCE_ZACI_LIST: the pupils of a lesson with their absence in it. After loading, every
// pupil's old values equal the current ones.
class TTridniKnihaAbsenceZaciRec : public TDataRec {
public:
    TTridniKnihaAbsenceZaciRec() = default;

    QString GetMethodName() const override;
    bool InitData() override;
    bool DataToRequest(TRequest *ARequest) override;
    bool ResponseToData(TResponse *AResponse) override;

    // The five inputs 0 (no date) and the list emptied.
    void Clear();
    // The inputs and copies of the other's pupils, in order; false (nothing changed) for no
    // source.
    bool Assign(const TTridniKnihaAbsenceZaciRec *ARecAZ);

    int PKSkupina() const { return FPKSkupina; }
    void SetPKSkupina(int AValue) { FPKSkupina = AValue; }
    int PKTrida() const { return FPKTrida; }
    void SetPKTrida(int AValue) { FPKTrida = AValue; }
    int PKKlasSkupina() const { return FPKKlasSkupina; }
    void SetPKKlasSkupina(int AValue) { FPKKlasSkupina = AValue; }
    const QDate &Datum() const { return FDatum; }
    void SetDatum(const QDate &AValue) { FDatum = AValue; }
    int PKHodina() const { return FPKHodina; }
    void SetPKHodina(int AValue) { FPKHodina = AValue; }
    // The sheet edits the pupils' absences in place.
    TExList<TTridniKnihaZakAbsenceRec> &ZaciAbsenceList() { return FZaciAbsenceList; }
    const TExList<TTridniKnihaZakAbsenceRec> &ZaciAbsenceList() const { return FZaciAbsenceList; }

private:
    int FPKSkupina = 0;
    int FPKTrida = 0;
    int FPKKlasSkupina = 0;
    QDate FDatum;
    int FPKHodina = 0;
    TExList<TTridniKnihaZakAbsenceRec> FZaciAbsenceList;
};

// TK_ABSENCE_UPRAVIT_LOAD: one absence with the kinds of absence of the school. The kind
// "no absence" is put first, so that choosing it removes the absence.
class TTridniKnihaAbsenceZaznamLoadRec : public TDataRec {
public:
    TTridniKnihaAbsenceZaznamLoadRec() = default;

    QString GetMethodName() const override;
    bool InitData() override;
    bool DataToRequest(TRequest *ARequest) override;
    bool ResponseToData(TResponse *AResponse) override;

    // The five values, then copies of the other's kinds; false for no source.
    bool Assign(const TTridniKnihaAbsenceZaznamLoadRec *ARecAZL);

    // The rules of TTridniKnihaZakAbsenceRec on the kind and reason of this absence.
    bool IsInsertAbsence() const;
    bool IsUpDateAbsence() const;
    bool IsDeleteAbsence() const;

    int PKAbsence() const { return FPKAbsence; }
    void SetPKAbsence(int AValue) { FPKAbsence = AValue; }
    int PKDruhAbsence() const { return FPKDruhAbsence; }
    void SetPKDruhAbsence(int AValue) { FPKDruhAbsence = AValue; }
    const QString &Duvod() const { return FDuvod; }
    void SetDuvod(const QString &AValue) { FDuvod = AValue; }
    const TExList<TDruhAbsenceRec> &DruhAbsenceList() const { return FDruhAbsenceList; }

private:
    int FPKAbsence = 0;
    int FPKDruhAbsence = 0;
    QString FDuvod;
    int FPKOldDruhAbsence = 0;
    QString FOldDuvod;
    TExList<TDruhAbsenceRec> FDruhAbsenceList;
};

// TK_ABSENCE_UPRAVIT_SAVE: any number of added, changed and removed absences in one request.
class TTridniKnihaAbsenceZaznamSaveRec : public TDataRec {
public:
    TTridniKnihaAbsenceZaznamSaveRec() = default;

    QString GetMethodName() const override;
    // Only Zmeneno back to 0; the three lists stay.
    bool InitData() override;
    // The two values, then the rows of additions, changes and removals; false at the first
    // absent row.
    bool DataToRequest(TRequest *ARequest) override;
    bool ResponseToData(TResponse *AResponse) override;

    // Empties the three lists.
    bool ClearAbsenceLists();
    // Append a row, which the list then owns; false for no row.
    bool AddAbsencePridat(std::unique_ptr<TTridniKnihaZakAbsenceSaveRec> ARecZAS);
    bool AddAbsenceUpravit(std::unique_ptr<TTridniKnihaZakAbsenceSaveRec> ARecZAS);
    bool AddAbsenceDelete(std::unique_ptr<TTridniKnihaZakAbsenceSaveRec> ARecZAS);
    // True when at least one list holds a row.
    bool IsSaveAbsence() const;

    // Turns one pupil of the absence sheet into a row: an addition or a change with the
    // lesson's group, date and period and the pupil's kind and reason, or a removal; nothing
    // when the absence is unchanged. False for no pupil.
    bool AddZakAbsence(const TTridniKnihaZakAbsenceRec *ARecZA, int APKSkupina, const QDate &ADatum,
                       int APKHodina);
    // The same for the one absence of the pupil editor, for the pupil APKZak.
    bool AddZaznamAbsence(const TTridniKnihaAbsenceZaznamLoadRec *ARecAZL, int APKZak,
                          int APKSkupina, const QDate &ADatum, int APKHodina);

    int PKUzivInet() const { return FPKUzivInet; }
    void SetPKUzivInet(int AValue) { FPKUzivInet = AValue; }
    int Client() const { return FClient; }
    void SetClient(int AValue) { FClient = AValue; }
    const TExList<TTridniKnihaZakAbsenceSaveRec> &AbsencePridatList() const {
        return FAbsencePridatList;
    }
    const TExList<TTridniKnihaZakAbsenceSaveRec> &AbsenceUpravitList() const {
        return FAbsenceUpravitList;
    }
    const TExList<TTridniKnihaZakAbsenceSaveRec> &AbsenceDeleteList() const {
        return FAbsenceDeleteList;
    }
    int Zmeneno() const { return FZmeneno; }

private:
    int FPKUzivInet = 0;
    int FClient = 0;
    TExList<TTridniKnihaZakAbsenceSaveRec> FAbsencePridatList;
    TExList<TTridniKnihaZakAbsenceSaveRec> FAbsenceUpravitList;
    TExList<TTridniKnihaZakAbsenceSaveRec> FAbsenceDeleteList;
    int FZmeneno = 0;
};
