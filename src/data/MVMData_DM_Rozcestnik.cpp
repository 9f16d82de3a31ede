/*
 * Loads both records through one RunDataRecs call, with ARecPV first.
 */
#include "data/MRozcestnikRec.h"
#include "data/MVMData_DM.h"

bool TDataDM::LoadRozcestnik(TTridniKnihaPraveVyucujiDataRec *ARecPV, TRozcestnikRec *ARecR) {
    return RunDataRecs({ARecPV, ARecR}, true);
}
