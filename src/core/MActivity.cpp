/*
 * Implements the navigation context and its stack. Clear resets every base field and Assign copies
 * every base field. The list pushes, reads and pops contexts at its end, which is the top of the
 * stack.
 */
#include "core/MActivity.h"

TActivityRec::TActivityRec() {
    // A freshly built record ends up in the same state that Clear leaves.
    Clear();
}

void TActivityRec::Clear() {
    FMessage = 0;
    FTypAktivni = 0;
    FPKAktivni1 = 0;
    FPKAktivni2 = 0;
    FPKSkupina = 0;
    FPKTrida = 0;
    FTridaZkratka.clear();
    FPKKlasSkupina = 0;
    FKlasSkupinaZkratka.clear();
    FKlasSkupinaPopis.clear();
    FPKPredmet = 0;
    FPredmetZkratka.clear();
    FPredmetNazev.clear();
    FPKUcitel = 0;
    FUcitelZkratka.clear();
    FUcitelCeleJmeno.clear();
    FDatum = QDate();
    FCas = QTime();
}

bool TActivityRec::Assign(const TActivityRec *ARecA) {
    // A null source copies nothing and leaves this record unchanged.
    if (ARecA == nullptr)
        return false;
    FMessage = ARecA->FMessage;
    FTypAktivni = ARecA->FTypAktivni;
    FPKAktivni1 = ARecA->FPKAktivni1;
    FPKAktivni2 = ARecA->FPKAktivni2;
    FPKSkupina = ARecA->FPKSkupina;
    FPKTrida = ARecA->FPKTrida;
    FTridaZkratka = ARecA->FTridaZkratka;
    FPKKlasSkupina = ARecA->FPKKlasSkupina;
    FKlasSkupinaZkratka = ARecA->FKlasSkupinaZkratka;
    FKlasSkupinaPopis = ARecA->FKlasSkupinaPopis;
    FPKPredmet = ARecA->FPKPredmet;
    FPredmetZkratka = ARecA->FPredmetZkratka;
    FPredmetNazev = ARecA->FPredmetNazev;
    FPKUcitel = ARecA->FPKUcitel;
    FUcitelZkratka = ARecA->FUcitelZkratka;
    FUcitelCeleJmeno = ARecA->FUcitelCeleJmeno;
    FDatum = ARecA->FDatum;
    FCas = ARecA->FCas;
    return true;
}

bool TActivityList::RegisterActivity(std::unique_ptr<TActivityRec> ARecA) {
    if (ARecA == nullptr)
        return false;
    // The list holds the record from here on, and the caller's pointer has been moved out.
    Add(std::move(ARecA));
    return true;
}

TActivityRec *TActivityList::GetCurrentActivity() const {
    return Last();
}

bool TActivityList::RemoveCurrentActivity() {
    // An empty stack is reported as false, so Count() - 1 is never -1 below.
    if (IsEmpty())
        return false;
    Delete(Count() - 1);
    return true;
}
