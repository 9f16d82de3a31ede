#include "data/DashboardQueries.h"

#include "core/LessonRecordContext.h"
#include "core/NavigationContext.h"
#include "protocol/Request.h"
#include "protocol/Response.h"

namespace {

// No time, and a time of exactly midnight, go out as null.
void SetOptionalTime(TMethodParam &AParam, const QTime &AValue) {
    if (!AValue.isValid() || AValue == QTime(0, 0))
        AParam.SetNull();
    else
        AParam.SetTime(AValue);
}

} // namespace

// --- Items ----------------------------------------------------------------------------------

bool TTridniKnihaRec::AssignToActivity(TActivityRec *ARecA) const {
    if (ARecA == nullptr)
        return false;
    ARecA->SetPKSkupina(FPKSkupina);
    ARecA->SetPKTrida(FPKTrida);
    ARecA->SetTridaZkratka(FTridaZkratka);
    return true;
}

bool TKlasifikaceTridaRec::AssignToActivity(TActivityRec *ARecA) const {
    if (ARecA == nullptr)
        return false;
    ARecA->SetPKSkupina(FPKSkupina);
    ARecA->SetPKTrida(FPKTrida);
    ARecA->SetTridaZkratka(FTridaZkratka);
    ARecA->SetPKPredmet(FPKPredmet);
    ARecA->SetPredmetZkratka(FPredmetZkratka);
    ARecA->SetPredmetNazev(FPredmetNazev);
    return true;
}

bool TKlasifikaceKlasSkupinaRec::AssignToActivity(TActivityRec *ARecA) const {
    if (ARecA == nullptr)
        return false;
    ARecA->SetPKSkupina(FPKSkupina);
    ARecA->SetPKKlasSkupina(FPKKlasSkupina);
    ARecA->SetKlasSkupinaZkratka(FKlasSkupinaZkratka);
    ARecA->SetKlasSkupinaPopis(FKlasSkupinaPopis);
    ARecA->SetPKPredmet(FPKPredmet);
    ARecA->SetPredmetZkratka(FPredmetZkratka);
    ARecA->SetPredmetNazev(FPredmetNazev);
    return true;
}

bool TTridniKnihaPraveVyucujiRec::AssignToActivity(TTridniKnihaZaznamActivityRec *ARecAZ) const {
    if (ARecAZ == nullptr)
        return false;
    ARecAZ->SetPKSkupina(FPKSkupina);
    ARecAZ->SetPKTrida(FPKTrida);
    ARecAZ->SetTridaZkratka(FTridaZkratka);
    ARecAZ->SetPKKlasSkupina(FPKKlasSkupina);
    ARecAZ->SetKlasSkupinaZkratka(FKlasSkupinaZkratka);
    ARecAZ->SetKlasSkupinaPopis(FKlasSkupinaPopis);
    ARecAZ->SetPKPredmet(FPKPredmet);
    ARecAZ->SetPredmetZkratka(FPredmetZkratka);
    ARecAZ->SetPredmetNazev(FPredmetNazev);
    ARecAZ->SetPKHodina(FPKHodina);
    ARecAZ->SetPKTridniKniha(FPKTridniKniha);
    ARecAZ->SetDatum(FDatum);
    ARecAZ->SetCas(FCas);
    return true;
}

QString TTridniKnihaPraveVyucujiRec::GetZkratka() const {
    if (FPKTrida != 0)
        return FTridaZkratka;
    return FPKKlasSkupina != 0 ? FKlasSkupinaZkratka : QString();
}

// --- ROZCESTNIK -----------------------------------------------------------------------------

QString TRozcestnikRec::GetMethodName() const {
    return QStringLiteral("ROZCESTNIK");
}

bool TRozcestnikRec::InitData() {
    FTridniKnihaList.Clear();
    FKlasifikaceTridyList.Clear();
    FKlasifikaceKlasSkupinyList.Clear();
    return true;
}

bool TRozcestnikRec::DataToRequest(TRequest *ARequest) {
    if (ARequest == nullptr)
        return false;
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_UCITEL")), FPKUcitel);
    return true;
}

bool TRozcestnikRec::ResponseToData(TResponse *AResponse) {
    if (AResponse == nullptr)
        return false;
    return ReadDataSet(*AResponse, QStringLiteral("TRIDNI_KNIHY"), FTridniKnihaList,
                       [](TDataRow &ARow, TTridniKnihaRec &AItem) {
                           AItem.FPKSkupina = ReadInt(ARow, QStringLiteral("PK_SKUPINA"));
                           AItem.FPKTrida = ReadInt(ARow, QStringLiteral("PK_TRIDA"));
                           AItem.FTridaZkratka = ReadString(ARow, QStringLiteral("TRIDA_ZKRATKA"));
                       }) &&
           ReadDataSet(*AResponse, QStringLiteral("KLASIFIKACE"), FKlasifikaceTridyList,
                       [](TDataRow &ARow, TKlasifikaceTridaRec &AItem) {
                           AItem.FPKSkupina = ReadInt(ARow, QStringLiteral("PK_SKUPINA"));
                           AItem.FPKTrida = ReadInt(ARow, QStringLiteral("PK_TRIDA"));
                           AItem.FTridaZkratka = ReadString(ARow, QStringLiteral("TRIDA_ZKRATKA"));
                           AItem.FPKPredmet = ReadInt(ARow, QStringLiteral("PK_PREDMET"));
                           AItem.FPredmetZkratka =
                               ReadString(ARow, QStringLiteral("PREDMET_ZKRATKA"));
                           AItem.FPredmetNazev = ReadString(ARow, QStringLiteral("PREDMET_NAZEV"));
                       }) &&
           ReadDataSet(*AResponse, QStringLiteral("KLAS_SKUPINY"), FKlasifikaceKlasSkupinyList,
                       [](TDataRow &ARow, TKlasifikaceKlasSkupinaRec &AItem) {
                           AItem.FPKSkupina = ReadInt(ARow, QStringLiteral("PK_SKUPINA"));
                           AItem.FPKKlasSkupina = ReadInt(ARow, QStringLiteral("PK_KLAS_SKUPINA"));
                           AItem.FKlasSkupinaZkratka =
                               ReadString(ARow, QStringLiteral("KLAS_SKUPINA_ZKRATKA"));
                           AItem.FKlasSkupinaPopis =
                               ReadString(ARow, QStringLiteral("KLAS_SKUPINA_POPIS"));
                           AItem.FPKPredmet = ReadInt(ARow, QStringLiteral("PK_PREDMET"));
                           AItem.FPredmetZkratka =
                               ReadString(ARow, QStringLiteral("PREDMET_ZKRATKA"));
                           AItem.FPredmetNazev = ReadString(ARow, QStringLiteral("PREDMET_NAZEV"));
                       });
}

int TRozcestnikRec::GetCount() const {
    return FTridniKnihaList.Count() + FKlasifikaceTridyList.Count() +
           FKlasifikaceKlasSkupinyList.Count();
}

// --- PRAVE_VYUCUJI --------------------------------------------------------------------------

QString TTridniKnihaPraveVyucujiDataRec::GetMethodName() const {
    return QStringLiteral("PRAVE_VYUCUJI");
}

bool TTridniKnihaPraveVyucujiDataRec::InitData() {
    FVyucujiList.Clear();
    return true;
}

bool TTridniKnihaPraveVyucujiDataRec::DataToRequest(TRequest *ARequest) {
    if (ARequest == nullptr)
        return false;
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_UCITEL")), FPKUcitel);
    SetOptionalDate(ARequest->GetParam(QStringLiteral("DATUM")), FDatum);
    SetOptionalTime(ARequest->GetParam(QStringLiteral("CAS")), FCas);
    return true;
}

bool TTridniKnihaPraveVyucujiDataRec::ResponseToData(TResponse *AResponse) {
    if (AResponse == nullptr)
        return false;
    return ReadDataSet(
        *AResponse, QStringLiteral("TRIDNI_KNIHY"), FVyucujiList,
        [](TDataRow &ARow, TTridniKnihaPraveVyucujiRec &AItem) {
            AItem.FDatum = ReadDate(ARow, QStringLiteral("DATUM"));
            AItem.FCas = ReadTime(ARow, QStringLiteral("CAS"));
            AItem.FPKHodina = ReadInt(ARow, QStringLiteral("PK_HODINA"));
            AItem.FPKTridniKniha = ReadInt(ARow, QStringLiteral("PK_ZAZNAM"));
            AItem.FPKSkupina = ReadInt(ARow, QStringLiteral("PK_SKUPINA"));
            AItem.FPKPredmet = ReadInt(ARow, QStringLiteral("PK_PREDMET"));
            AItem.FPredmetZkratka = ReadString(ARow, QStringLiteral("PREDMET_ZKRATKA"));
            AItem.FPredmetNazev = ReadString(ARow, QStringLiteral("PREDMET_NAZEV"));
            AItem.FPKTrida = ReadInt(ARow, QStringLiteral("PK_TRIDA"));
            AItem.FTridaZkratka = ReadString(ARow, QStringLiteral("TRIDA_ZKRATKA"));
            AItem.FPKKlasSkupina = ReadInt(ARow, QStringLiteral("PK_KLAS_SKUPINA"));
            AItem.FKlasSkupinaZkratka = ReadString(ARow, QStringLiteral("KLAS_SKUPINA_ZKRATKA"));
            AItem.FKlasSkupinaPopis = ReadString(ARow, QStringLiteral("KLAS_SKUPINA_POPIS"));
        });
}
