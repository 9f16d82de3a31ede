/*
 * Keeps the two lesson keys of a class-book context in step with the base fields whenever the
 * context is cleared or copied.
 */
#include "core/LessonRecordContext.h"

void TTridniKnihaZaznamActivityRec::Clear() {
    TActivityRec::Clear();
    FPKHodina = 0;
    FPKTridniKniha = 0;
}

bool TTridniKnihaZaznamActivityRec::Assign(const TActivityRec *ARecA) {
    const bool result = TActivityRec::Assign(ARecA);
    if (result) {
        // A plain base context is still copied, but these two keys then keep their old values.
        if (const auto *source = dynamic_cast<const TTridniKnihaZaznamActivityRec *>(ARecA)) {
            FPKHodina = source->FPKHodina;
            FPKTridniKniha = source->FPKTridniKniha;
        }
    }
    return result;
}
