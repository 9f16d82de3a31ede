#pragma once

#include "core/OwningList.h"
#include "data/CodeListQueries.h"

#include <QList>
#include <QString>

#include <memory>

class Exception;
class TDataLoader;
class TDataRec;
class TPrihlaseniRec;
class TUzivatelRec;
class TTridniKnihaPrehledDataRec;
class TTridniKnihaDnesVyucujiDataRec;
class TTridniKnihaZapisLoadRec;
class TTridniKnihaZapisSaveRec;
class TTridniKnihaHistoriePredmetDataRec;
class TTridniKnihaAbsenceZaciRec;
class TTridniKnihaAbsenceZaznamLoadRec;
class TTridniKnihaAbsenceZaznamSaveRec;
class TSeznamSloupceRec;
class TInfoSloupecRec;
class TSeznamZaciRec;
class TSeznamPrubeznaRec;
class TPrubeznaZaznamRec;
class TKlasifikaceUpravaRec;
class TSloupecPridatLoadRec;
class TSloupecPridatSaveRec;
class TTridniKnihaPraveVyucujiDataRec;
class TRozcestnikRec;

// The door through which the screens reach the server: it owns the loader and the code
// lists, runs the screens' method records (building the authority token for each run) and
// turns every failure into a message for the user and a return to the login screen.
//
// Each server operation is one call of RunDataRecs. The operations of further record families
// are declared here and defined in a source file of their own (MVMData_DM_<family>.cpp).
class TDataDM {
public:
    // Creates the loader and the empty code lists.
    TDataDM();
    // Frees the code lists, then the loader.
    ~TDataDM();
    TDataDM(const TDataDM &) = delete;
    TDataDM &operator=(const TDataDM &) = delete;

    // The code lists; null when the owning record does not exist. Screens only read them.
    const TExList<TPrSkolaRec> *PrSkolaList() const;
    const TExList<TTridaRec> *TridyList() const;
    const TExList<TPrubeznaZnamkaRec> *PrubeznaZnamkyList() const;
    const TExList<TVyucHodinaRec> *VyucHodinyList() const;
    const TExList<TKlasSkupinaRec> *KlasSkupinyList() const;
    const TExList<TUcitelRec> *UciteleList() const;

    // The loader's connection check; false without a loader.
    bool StartCommunication();
    // The loader's communication logs; false without a loader.
    bool SaveLogsToFile();

    // Server operations: true when the run succeeded. A failure has been reported (and the
    // main window told) when they return false after an exception; a record that could not
    // read its answer makes them return false silently.
    // The login as the screen filled it (no InitData).
    bool ExecutePrihlaseni(TPrihlaseniRec *ARecP);
    // The staff member's name (no InitData).
    bool LoadUzivatelRec(TUzivatelRec *ARecU);
    // School and school year into the TOptions instance.
    bool LoadOptions();
    // The code lists, with classification groups but without the second list of marks.
    bool LoadCiselniky();

    // Class book (MVMData_DM_TridniKniha.cpp), each with InitData on the record.
    bool LoadTridniKnihaPrehledDataRec(TTridniKnihaPrehledDataRec *ARecTKPD);
    bool LoadTridniKnihaDnesVyucujiDataRec(TTridniKnihaDnesVyucujiDataRec *ARecTKDV);
    bool LoadTridniKnihaZapisLoadRec(TTridniKnihaZapisLoadRec *ARecZL);
    bool LoadTridniKnihaHistoriePredmetDataRec(TTridniKnihaHistoriePredmetDataRec *ARecHPD);
    bool SaveTridniKnihaZapisRec(TTridniKnihaZapisSaveRec *ARecZS);
    // Absences (MVMData_DM_TridniKniha.cpp), each with InitData on the record.
    bool LoadTridniKnihaAbsenceZaciRec(TTridniKnihaAbsenceZaciRec *ARecTKAZ);
    bool LoadTridniKnihaAbsenceZaznamLoadRes(TTridniKnihaAbsenceZaznamLoadRec *ARecAZL);
    // With no row to add, change or remove nothing is sent and the save counts as done.
    bool SaveTridniKnihaAbsenceZaznamSaveRec(TTridniKnihaAbsenceZaznamSaveRec *ARecAZS);
    // Grading (MVMData_DM_Prubezna.cpp), each with InitData on the records.
    bool LoadSeznamSloupce(TSeznamSloupceRec *ARecSS);
    bool LoadInfoSloupec(TInfoSloupecRec *ARecIS);
    // Column and pupils in one run, then the marks of those pupils in a second run.
    bool LoadPrubeznaLists(TInfoSloupecRec *ARecIS, TSeznamZaciRec *ARecSZ,
                           TSeznamPrubeznaRec *ARecSP);
    bool LoadPrubeznaZaznam(TPrubeznaZaznamRec *ARecPZ);
    bool LoadSloupecPridatLoadRec(TSloupecPridatLoadRec *ARecSPL);
    bool SavePrubeznaUprava(TKlasifikaceUpravaRec *ARecKU);
    bool SavePrubeznaSloupecPridat(TSloupecPridatSaveRec *ARecSPS);
    // Dashboard (MVMData_DM_Rozcestnik.cpp): lessons taught now, then the teacher's entry
    // points, in one run, with InitData on both.
    bool LoadRozcestnik(TTridniKnihaPraveVyucujiDataRec *ARecPV, TRozcestnikRec *ARecR);

    // Lookups in the code lists; nothing or the empty text before the first load.
    TPrSkolaRec *GetPrSkolaRec(int APKPredmet) const;
    QString GetPrSkolaZkratka(int APKPredmet) const;
    QString GetPrSkolaNazev(int APKPredmet) const;
    QString GetPrSkolaIdentifikaceStr(int APKPredmet) const;
    TTridaRec *GetTridaRec(int APKTrida) const;
    QString GetTridaZkratka(int APKTrida) const;
    TPrubeznaZnamkaRec *GetPrubeznaZnamkaRec(int APKZnamka) const;
    QString GetPrubeznaZnamkaZkratka(int APKZnamka) const;
    TKlasSkupinaRec *GetKlasSkupinaRec(int APKKlasSkupina) const;
    QString GetKlasSkupinaZkratka(int APKKlasSkupina) const;
    QString GetKlasSkupinaPopis(int APKKlasSkupina) const;
    QString GetKlasSkupinaOznaceniTK(int APKKlasSkupina) const;
    QString GetKlasSkupinaIdentifikaceStr(int APKKlasSkupina) const;
    TUcitelRec *GetUcitelRec(int APKUcitel) const;
    QString GetUcitelZkratka(int APKUcitel) const;
    QString GetUcitelCeleJmeno(int APKUcitel) const;
    QString GetUcitelIdentifikaceStr(int APKUcitel) const;

    // The authority token of the logged-in user (zeros before login); empty without the
    // settings or the user access object. Built anew for every run.
    QString BuildAuthority() const;
    // Tells the user about a failed run and sends the main window to the login screen: a
    // login the server no longer accepts (203) only with the logout notice, any other
    // loader failure with its code, anything else with its message. Nothing for no failure.
    void ReportLoaderError(const Exception *E);
    // Posts AMsg (both parameters 0) to the main window, when there is one.
    void PostMainFormMessage(quint32 AMsg);

protected:
    // One server operation: false for an absent record or loader; InitData on every record
    // when AInitData; the records in the given order as one data run with a fresh authority
    // token. Any failure of the run is reported (ReportLoaderError) and gives false.
    bool RunDataRecs(const QList<TDataRec *> &ARecs, bool AInitData);
    // False without a loader, and while a run is in progress: the window stays alive during a
    // run, and an operation started meanwhile (by a timer, say) is refused before it touches
    // the records of the run or the loader's list.
    bool CanRun() const;

private:
    void DataModuleCreate();
    void DataModuleDestroy();

    std::unique_ptr<TDataLoader> FDataLoader;
    std::unique_ptr<TCiselnikyRec> FCiselniky;
    std::unique_ptr<TCiselnikyPrubezneDataRec> FCiselnikyPrubezne;
    std::unique_ptr<TUciteleRec> FRecU;
};

// The one data module; null before it is created and after it is destroyed.
extern TDataDM *DataDM;
