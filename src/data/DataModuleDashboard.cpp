#include "data/DashboardQueries.h"
#include "data/DataModule.h"

bool TDataDM::LoadRozcestnik(TTridniKnihaPraveVyucujiDataRec *ARecPV, TRozcestnikRec *ARecR) {
    return RunDataRecs({ARecPV, ARecR}, true);
}
