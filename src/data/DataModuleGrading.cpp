#include "data/DataModule.h"

#include "data/GradingQueries.h"

bool TDataDM::LoadSeznamSloupce(TSeznamSloupceRec *ARecSS) {
    return RunDataRecs({ARecSS}, true);
}

bool TDataDM::LoadInfoSloupec(TInfoSloupecRec *ARecIS) {
    return RunDataRecs({ARecIS}, true);
}

bool TDataDM::LoadPrubeznaLists(TInfoSloupecRec *ARecIS, TSeznamZaciRec *ARecSZ,
                                TSeznamPrubeznaRec *ARecSP) {
    if (ARecIS == nullptr || ARecSZ == nullptr || ARecSP == nullptr || !CanRun())
        return false;
    ARecIS->InitData();
    ARecSZ->InitData();
    ARecSP->InitData();
    if (!RunDataRecs({ARecIS, ARecSZ}, false))
        return false;
    // The marks are asked for the pupils just loaded; InitData again would drop them.
    if (!ARecSP->AssignZaciList(&ARecSZ->ZaciList()))
        return false;
    return RunDataRecs({ARecSP}, false);
}

bool TDataDM::LoadPrubeznaZaznam(TPrubeznaZaznamRec *ARecPZ) {
    return RunDataRecs({ARecPZ}, true);
}

bool TDataDM::LoadSloupecPridatLoadRec(TSloupecPridatLoadRec *ARecSPL) {
    return RunDataRecs({ARecSPL}, true);
}

bool TDataDM::SavePrubeznaUprava(TKlasifikaceUpravaRec *ARecKU) {
    return RunDataRecs({ARecKU}, true);
}

bool TDataDM::SavePrubeznaSloupecPridat(TSloupecPridatSaveRec *ARecSPS) {
    return RunDataRecs({ARecSPS}, true);
}
