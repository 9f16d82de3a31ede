#pragma once

#include "core/OwningList.h"
#include "data/CodeListItems.h"
#include "data/MethodRecord.h"

// The code lists, loaded once after login and looked up by key. Every lookup gives nothing
// for key 0 and otherwise the first item of the list with that key; the text lookups give the
// empty text when there is no such item.

// CISELNIKY: subjects, classes, marks and lesson periods.
class TCiselnikyRec : public TDataRec {
public:
    TCiselnikyRec();

    QString GetMethodName() const override;
    bool InitData() override;
    bool DataToRequest(TRequest *ARequest) override;
    bool ResponseToData(TResponse *AResponse) override;

    const TExList<TPrSkolaRec> &PrSkolaList() const { return FPrSkolaList; }
    const TExList<TTridaRec> &TridyList() const { return FTridyList; }
    const TExList<TPrubeznaZnamkaRec> &PrubeznaZnamkyList() const { return FPrubeznaZnamkyList; }
    const TExList<TVyucHodinaRec> &VyucHodinyList() const { return FVyucHodinyList; }

    TPrSkolaRec *GetPrSkolaRec(int APKPredmet) const;
    // Abbreviation and name without blanks at either end.
    QString GetPrSkolaZkratka(int APKPredmet) const;
    QString GetPrSkolaNazev(int APKPredmet) const;
    // "abbreviation, name" without blanks at either end.
    QString GetPrSkolaIdentifikaceStr(int APKPredmet) const;
    TTridaRec *GetTridaRec(int APKTrida) const;
    // As stored.
    QString GetTridaZkratka(int APKTrida) const;
    TPrubeznaZnamkaRec *GetPrubeznaZnamkaRec(int APKZnamka) const;
    QString GetPrubeznaZnamkaZkratka(int APKZnamka) const;

private:
    TExList<TPrSkolaRec> FPrSkolaList;
    TExList<TTridaRec> FTridyList;
    TExList<TPrubeznaZnamkaRec> FPrubeznaZnamkyList;
    TExList<TVyucHodinaRec> FVyucHodinyList;
};

// CISELNIKY_PRUBEZNE: classification groups and marks, each only when asked for.
class TCiselnikyPrubezneDataRec : public TDataRec {
public:
    TCiselnikyPrubezneDataRec();

    QString GetMethodName() const override;
    // Empties the lists; the two flags stay.
    bool InitData() override;
    bool DataToRequest(TRequest *ARequest) override;
    bool ResponseToData(TResponse *AResponse) override;

    bool LoadKlasSkupiny() const { return FLoadKlasSkupiny; }
    void SetLoadKlasSkupiny(bool AValue) { FLoadKlasSkupiny = AValue; }
    bool LoadPrubeznaZnamky() const { return FLoadPrubeznaZnamky; }
    void SetLoadPrubeznaZnamky(bool AValue) { FLoadPrubeznaZnamky = AValue; }

    const TExList<TKlasSkupinaRec> &KlasSkupinyList() const { return FKlasSkupinyList; }
    const TExList<TPrubeznaZnamkaRec> &PrubeznaZnamkyList() const { return FPrubeznaZnamkyList; }

    TKlasSkupinaRec *GetKlasSkupinaRec(int APKKlasSkupina) const;
    // As stored.
    QString GetKlasSkupinaZkratka(int APKKlasSkupina) const;
    QString GetKlasSkupinaPopis(int APKKlasSkupina) const;
    QString GetKlasSkupinaOznaceniTK(int APKKlasSkupina) const;
    // The group's IdentifikaceStr, untrimmed.
    QString GetKlasSkupinaIndextifikaceStr(int APKKlasSkupina) const;
    TPrubeznaZnamkaRec *GetPrubeznaZnamkaRec(int APKZnamka) const;
    QString GetPrubeznaZnamkaZkratka(int APKZnamka) const;
    // 0.0 when there is no such mark.
    double GetPrubeznaZnamkaHodnota(int APKZnamka) const;

private:
    bool FLoadKlasSkupiny = false;
    bool FLoadPrubeznaZnamky = false;
    TExList<TKlasSkupinaRec> FKlasSkupinyList;
    TExList<TPrubeznaZnamkaRec> FPrubeznaZnamkyList;
};

// UCITELE: the school's teachers.
class TUciteleRec : public TDataRec {
public:
    TUciteleRec();

    QString GetMethodName() const override;
    bool InitData() override;
    bool DataToRequest(TRequest *ARequest) override;
    bool ResponseToData(TResponse *AResponse) override;

    const TExList<TUcitelRec> &UciteleList() const { return FUciteleList; }

    TUcitelRec *GetUcitelRec(int APKUcitel) const;
    // As stored.
    QString GetUcitelZkratka(int APKUcitel) const;
    QString GetUcitelCeleJmeno(int APKUcitel) const;
    // "abbreviation, full name" without blanks at either end.
    QString GetUcitelIdentifikaceStr(int APKUcitel) const;

private:
    TExList<TUcitelRec> FUciteleList;
};
