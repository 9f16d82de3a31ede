#include "data/AbsenceSheetContext.h"

TTridniKnihaAbsenceActivityRec::TTridniKnihaAbsenceActivityRec()
    : FRecPD(std::make_unique<TTridniKnihaPrehledDataRec>()),
      FRecAZ(std::make_unique<TTridniKnihaAbsenceZaciRec>()) {}

TTridniKnihaAbsenceActivityRec::~TTridniKnihaAbsenceActivityRec() = default;

void TTridniKnihaAbsenceActivityRec::Clear() {
    TTridniKnihaZaznamActivityRec::Clear();
    if (FRecPD)
        FRecPD->Clear();
    if (FRecAZ)
        FRecAZ->Clear();
}

bool TTridniKnihaAbsenceActivityRec::Assign(const TActivityRec *ARecA) {
    const bool result = TTridniKnihaZaznamActivityRec::Assign(ARecA);
    if (!result)
        return result;
    if (const auto *source = dynamic_cast<const TTridniKnihaAbsenceActivityRec *>(ARecA)) {
        if (!FRecPD || !FRecAZ)
            return false;
        const bool copiedPD = FRecPD->Assign(source->FRecPD.get());
        const bool copiedAZ = FRecAZ->Assign(source->FRecAZ.get());
        return copiedPD && copiedAZ;
    }
    return result;
}
