#include "data/LoginQueries.h"

#include "protocol/Request.h"
#include "protocol/Response.h"

TPrihlaseniRec::TPrihlaseniRec() {
    TPrihlaseniRec::InitData();
}

QString TPrihlaseniRec::GetMethodName() const {
    return QStringLiteral("PRIHLASIT_UZIVATELE");
}

bool TPrihlaseniRec::InitData() {
    FZnacka.clear();
    FHeslo.clear();
    FAktivacniKlic.clear();
    FTypyUzivatelu.clear();
    FAdresaMAC.clear();
    FTypPrihlaseni.clear();
    FTypClient = 0;
    FOperace = 0;
    FPKUzivatel = 0;
    FTypUzivatel.clear();
    FPKData = 0;
    FJizdenka = 0;
    return true;
}

bool TPrihlaseniRec::DataToRequest(TRequest *ARequest) {
    if (ARequest == nullptr)
        return false;
    ARequest->GetParam(QStringLiteral("ZNACKA")).SetString(FZnacka);
    ARequest->GetParam(QStringLiteral("HESLO")).SetString(FHeslo);
    ARequest->GetParam(QStringLiteral("AKTIVACNI_KLIC")).SetString(FAktivacniKlic);
    ARequest->GetParam(QStringLiteral("TYPY_UZIVATELU")).SetString(FTypyUzivatelu);
    ARequest->GetParam(QStringLiteral("ADRESA_MAC")).SetString(FAdresaMAC);
    ARequest->GetParam(QStringLiteral("TYP_PRIHLASENI")).SetString(FTypPrihlaseni);
    ARequest->GetParam(QStringLiteral("TYP_KLIENTA")).SetInt(FTypClient);
    return true;
}

bool TPrihlaseniRec::ResponseToData(TResponse *AResponse) {
    if (AResponse == nullptr)
        return false;
    FOperace = AResponse->GetParam(QStringLiteral("OPERACE")).AsInt();
    FPKUzivatel = AResponse->GetParam(QStringLiteral("PK_UZIV_INET")).AsInt();
    FTypUzivatel = AResponse->GetParam(QStringLiteral("TYP_UZIVATELE")).AsString();
    FPKData = AResponse->GetParam(QStringLiteral("PK_DATA")).AsInt();
    FJizdenka = AResponse->GetParam(QStringLiteral("JIZDENKA")).AsInt();
    return true;
}

bool TPrihlaseniRec::IsAuthorized() const {
    return FPKUzivatel != 0 && !FTypUzivatel.isEmpty() && FJizdenka != 0;
}

TUzivatelRec::TUzivatelRec() {
    TUzivatelRec::InitData();
}

QString TUzivatelRec::GetMethodName() const {
    return QStringLiteral("INFORMACE_UZIVATEL");
}

bool TUzivatelRec::InitData() {
    FPKPracovnik = 0;
    FZkratka.clear();
    FCeleJmeno.clear();
    return true;
}

bool TUzivatelRec::DataToRequest(TRequest *ARequest) {
    if (ARequest == nullptr)
        return false;
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_PRACOVNIK")), FPKPracovnik);
    return true;
}

bool TUzivatelRec::ResponseToData(TResponse *AResponse) {
    if (AResponse == nullptr)
        return false;
    FZkratka = ReadString(*AResponse, QStringLiteral("ZKRATKA"));
    FCeleJmeno = ReadString(*AResponse, QStringLiteral("CELE_JMENO"));
    return true;
}
