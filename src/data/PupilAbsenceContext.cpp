#include "data/PupilAbsenceContext.h"

TTridniKnihaZakAbsenceActivityRec::TTridniKnihaZakAbsenceActivityRec()
    : FRecZA(std::make_unique<TTridniKnihaZakAbsenceRec>()) {}

TTridniKnihaZakAbsenceActivityRec::~TTridniKnihaZakAbsenceActivityRec() = default;

void TTridniKnihaZakAbsenceActivityRec::Clear() {
    TTridniKnihaZaznamActivityRec::Clear();
    if (FRecZA)
        FRecZA->Clear();
}

bool TTridniKnihaZakAbsenceActivityRec::Assign(const TActivityRec *ARecA) {
    const bool result = TTridniKnihaZaznamActivityRec::Assign(ARecA);
    if (!result)
        return result;
    if (const auto *source = dynamic_cast<const TTridniKnihaZakAbsenceActivityRec *>(ARecA)) {
        if (!FRecZA)
            return false;
        return FRecZA->Assign(source->FRecZA.get());
    }
    return result;
}
