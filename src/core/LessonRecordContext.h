#pragma once

#include "core/NavigationContext.h"

// The context of one lesson of the class book: the lesson slot and the class-book record.
class TTridniKnihaZaznamActivityRec : public TActivityRec {
public:
    TTridniKnihaZaznamActivityRec() = default;

    void Clear() override;
    // The base fields; the two keys as well when ARecA is a lesson context too.
    bool Assign(const TActivityRec *ARecA) override;

    int PKHodina() const { return FPKHodina; }
    void SetPKHodina(int AValue) { FPKHodina = AValue; }
    int PKTridniKniha() const { return FPKTridniKniha; }
    void SetPKTridniKniha(int AValue) { FPKTridniKniha = AValue; }

private:
    int FPKHodina = 0;
    int FPKTridniKniha = 0;
};
