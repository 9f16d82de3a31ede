#include "data/DataModule.h"

#include "data/AbsenceQueries.h"
#include "data/ClassBookQueries.h"

bool TDataDM::LoadTridniKnihaPrehledDataRec(TTridniKnihaPrehledDataRec *ARecTKPD) {
    return RunDataRecs({ARecTKPD}, true);
}

bool TDataDM::LoadTridniKnihaDnesVyucujiDataRec(TTridniKnihaDnesVyucujiDataRec *ARecTKDV) {
    return RunDataRecs({ARecTKDV}, true);
}

bool TDataDM::LoadTridniKnihaZapisLoadRec(TTridniKnihaZapisLoadRec *ARecZL) {
    return RunDataRecs({ARecZL}, true);
}

bool TDataDM::LoadTridniKnihaHistoriePredmetDataRec(TTridniKnihaHistoriePredmetDataRec *ARecHPD) {
    return RunDataRecs({ARecHPD}, true);
}

bool TDataDM::SaveTridniKnihaZapisRec(TTridniKnihaZapisSaveRec *ARecZS) {
    return RunDataRecs({ARecZS}, true);
}

bool TDataDM::LoadTridniKnihaAbsenceZaciRec(TTridniKnihaAbsenceZaciRec *ARecTKAZ) {
    return RunDataRecs({ARecTKAZ}, true);
}

bool TDataDM::LoadTridniKnihaAbsenceZaznamLoadRes(TTridniKnihaAbsenceZaznamLoadRec *ARecAZL) {
    return RunDataRecs({ARecAZL}, true);
}

bool TDataDM::SaveTridniKnihaAbsenceZaznamSaveRec(TTridniKnihaAbsenceZaznamSaveRec *ARecAZS) {
    // Nothing changed: there is nothing to send, and nothing to fail.
    if (ARecAZS != nullptr && !ARecAZS->IsSaveAbsence() && CanRun()) {
        ARecAZS->InitData();
        return true;
    }
    return RunDataRecs({ARecAZS}, true);
}
