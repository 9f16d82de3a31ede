#include "data/CodeListQueries.h"

#include "data/RecordFormatting.h"
#include "data/RecordHelpers.h"
#include "protocol/Request.h"
#include "protocol/Response.h"

namespace {

void ReadZnamka(TDataRow &ARow, TPrubeznaZnamkaRec &AItem, const QString &AKeyName) {
    AItem.SetPKZnamka(ReadInt(ARow, AKeyName));
    AItem.SetZkratka(ReadString(ARow, QStringLiteral("ZKRATKA")));
    AItem.SetHodnota(ReadFloat(ARow, QStringLiteral("HODNOTA")));
}

const auto PredmetKey = [](const TPrSkolaRec &AItem) { return AItem.FPKPredmet; };
const auto TridaKey = [](const TTridaRec &AItem) { return AItem.FPKTrida; };
const auto ZnamkaKey = [](const TPrubeznaZnamkaRec &AItem) { return AItem.PKZnamka(); };
const auto KlasSkupinaKey = [](const TKlasSkupinaRec &AItem) { return AItem.PKKlasSkupina(); };
const auto UcitelKey = [](const TUcitelRec &AItem) { return AItem.FPKUcitel; };

} // namespace

// --- TCiselnikyRec -------------------------------------------------------------------------

TCiselnikyRec::TCiselnikyRec() = default;

QString TCiselnikyRec::GetMethodName() const {
    return QStringLiteral("CISELNIKY");
}

bool TCiselnikyRec::InitData() {
    FPrSkolaList.Clear();
    FTridyList.Clear();
    FPrubeznaZnamkyList.Clear();
    FVyucHodinyList.Clear();
    return true;
}

bool TCiselnikyRec::DataToRequest(TRequest *ARequest) {
    return ARequest != nullptr;
}

bool TCiselnikyRec::ResponseToData(TResponse *AResponse) {
    if (AResponse == nullptr)
        return false;
    return ReadDataSet(*AResponse, QStringLiteral("PREDMETY"), FPrSkolaList,
                       [](TDataRow &ARow, TPrSkolaRec &AItem) {
                           AItem.FPKPredmet = ReadInt(ARow, QStringLiteral("PK_ZAZNAM"));
                           AItem.FZkratka = ReadString(ARow, QStringLiteral("ZKRATKA"));
                           AItem.FNazev = ReadString(ARow, QStringLiteral("NAZEV"));
                       }) &&
           ReadDataSet(*AResponse, QStringLiteral("TRIDY"), FTridyList,
                       [](TDataRow &ARow, TTridaRec &AItem) {
                           AItem.FPKTrida = ReadInt(ARow, QStringLiteral("PK_ZAZNAM"));
                           AItem.FZkratka = ReadString(ARow, QStringLiteral("ZKRATKA"));
                       }) &&
           ReadDataSet(*AResponse, QStringLiteral("PRUBEZNE_ZNAMKY"), FPrubeznaZnamkyList,
                       [](TDataRow &ARow, TPrubeznaZnamkaRec &AItem) {
                           ReadZnamka(ARow, AItem, QStringLiteral("PK_ZAZNAM"));
                       }) &&
           ReadDataSet(*AResponse, QStringLiteral("VYUCOVACI_HODINY"), FVyucHodinyList,
                       [](TDataRow &ARow, TVyucHodinaRec &AItem) {
                           AItem = TVyucHodinaRec(ReadInt(ARow, QStringLiteral("PK_HODINA")),
                                                  ReadString(ARow, QStringLiteral("ZKRATKA")),
                                                  ReadInt(ARow, QStringLiteral("ZACATEK_HOD")),
                                                  ReadInt(ARow, QStringLiteral("ZACATEK_MIN")),
                                                  ReadInt(ARow, QStringLiteral("KONEC_HOD")),
                                                  ReadInt(ARow, QStringLiteral("KONEC_MIN")));
                       });
}

TPrSkolaRec *TCiselnikyRec::GetPrSkolaRec(int APKPredmet) const {
    return FindByKey(FPrSkolaList, APKPredmet, PredmetKey);
}

QString TCiselnikyRec::GetPrSkolaZkratka(int APKPredmet) const {
    const TPrSkolaRec *item = GetPrSkolaRec(APKPredmet);
    return item ? item->FZkratka.trimmed() : QString();
}

QString TCiselnikyRec::GetPrSkolaNazev(int APKPredmet) const {
    const TPrSkolaRec *item = GetPrSkolaRec(APKPredmet);
    return item ? item->FNazev.trimmed() : QString();
}

QString TCiselnikyRec::GetPrSkolaIdentifikaceStr(int APKPredmet) const {
    const TPrSkolaRec *item = GetPrSkolaRec(APKPredmet);
    return item ? PairStr(item->FZkratka, item->FNazev).trimmed() : QString();
}

TTridaRec *TCiselnikyRec::GetTridaRec(int APKTrida) const {
    return FindByKey(FTridyList, APKTrida, TridaKey);
}

QString TCiselnikyRec::GetTridaZkratka(int APKTrida) const {
    const TTridaRec *item = GetTridaRec(APKTrida);
    return item ? item->FZkratka : QString();
}

TPrubeznaZnamkaRec *TCiselnikyRec::GetPrubeznaZnamkaRec(int APKZnamka) const {
    return FindByKey(FPrubeznaZnamkyList, APKZnamka, ZnamkaKey);
}

QString TCiselnikyRec::GetPrubeznaZnamkaZkratka(int APKZnamka) const {
    const TPrubeznaZnamkaRec *item = GetPrubeznaZnamkaRec(APKZnamka);
    return item ? item->Zkratka() : QString();
}

// --- TCiselnikyPrubezneDataRec ---------------------------------------------------------------

TCiselnikyPrubezneDataRec::TCiselnikyPrubezneDataRec() = default;

QString TCiselnikyPrubezneDataRec::GetMethodName() const {
    return QStringLiteral("CISELNIKY_PRUBEZNE");
}

bool TCiselnikyPrubezneDataRec::InitData() {
    FKlasSkupinyList.Clear();
    FPrubeznaZnamkyList.Clear();
    return true;
}

bool TCiselnikyPrubezneDataRec::DataToRequest(TRequest *ARequest) {
    if (ARequest == nullptr)
        return false;
    ARequest->GetParam(QStringLiteral("LOAD_KLAS_SKUPINY")).SetBool(FLoadKlasSkupiny);
    ARequest->GetParam(QStringLiteral("LOAD_PRUB_ZNAMKY")).SetBool(FLoadPrubeznaZnamky);
    return true;
}

bool TCiselnikyPrubezneDataRec::ResponseToData(TResponse *AResponse) {
    if (AResponse == nullptr)
        return false;
    return ReadDataSet(*AResponse, QStringLiteral("KLAS_SKUPINY"), FKlasSkupinyList,
                       [](TDataRow &ARow, TKlasSkupinaRec &AItem) {
                           AItem = TKlasSkupinaRec(ReadInt(ARow, QStringLiteral("PK_KLAS_SKUPINA")),
                                                   ReadInt(ARow, QStringLiteral("PK_SKUPINA")),
                                                   ReadString(ARow, QStringLiteral("ZKRATKA")),
                                                   ReadString(ARow, QStringLiteral("POPIS")),
                                                   ReadString(ARow, QStringLiteral("OZNACENI_TK")));
                       }) &&
           ReadDataSet(*AResponse, QStringLiteral("PRUBEZNE_ZNAMKY"), FPrubeznaZnamkyList,
                       [](TDataRow &ARow, TPrubeznaZnamkaRec &AItem) {
                           ReadZnamka(ARow, AItem, QStringLiteral("PK_ZNAMKA"));
                       });
}

TKlasSkupinaRec *TCiselnikyPrubezneDataRec::GetKlasSkupinaRec(int APKKlasSkupina) const {
    return FindByKey(FKlasSkupinyList, APKKlasSkupina, KlasSkupinaKey);
}

QString TCiselnikyPrubezneDataRec::GetKlasSkupinaZkratka(int APKKlasSkupina) const {
    const TKlasSkupinaRec *item = GetKlasSkupinaRec(APKKlasSkupina);
    return item ? item->Zkratka() : QString();
}

QString TCiselnikyPrubezneDataRec::GetKlasSkupinaPopis(int APKKlasSkupina) const {
    const TKlasSkupinaRec *item = GetKlasSkupinaRec(APKKlasSkupina);
    return item ? item->Popis() : QString();
}

QString TCiselnikyPrubezneDataRec::GetKlasSkupinaOznaceniTK(int APKKlasSkupina) const {
    const TKlasSkupinaRec *item = GetKlasSkupinaRec(APKKlasSkupina);
    return item ? item->OznaceniTK() : QString();
}

QString TCiselnikyPrubezneDataRec::GetKlasSkupinaIndextifikaceStr(int APKKlasSkupina) const {
    const TKlasSkupinaRec *item = GetKlasSkupinaRec(APKKlasSkupina);
    return item ? item->IdentifikaceStr() : QString();
}

TPrubeznaZnamkaRec *TCiselnikyPrubezneDataRec::GetPrubeznaZnamkaRec(int APKZnamka) const {
    return FindByKey(FPrubeznaZnamkyList, APKZnamka, ZnamkaKey);
}

QString TCiselnikyPrubezneDataRec::GetPrubeznaZnamkaZkratka(int APKZnamka) const {
    const TPrubeznaZnamkaRec *item = GetPrubeznaZnamkaRec(APKZnamka);
    return item ? item->Zkratka() : QString();
}

double TCiselnikyPrubezneDataRec::GetPrubeznaZnamkaHodnota(int APKZnamka) const {
    const TPrubeznaZnamkaRec *item = GetPrubeznaZnamkaRec(APKZnamka);
    return item ? item->Hodnota() : 0.0;
}

// --- TUciteleRec ---------------------------------------------------------------------------

TUciteleRec::TUciteleRec() = default;

QString TUciteleRec::GetMethodName() const {
    return QStringLiteral("UCITELE");
}

bool TUciteleRec::InitData() {
    FUciteleList.Clear();
    return true;
}

bool TUciteleRec::DataToRequest(TRequest *ARequest) {
    return ARequest != nullptr;
}

bool TUciteleRec::ResponseToData(TResponse *AResponse) {
    if (AResponse == nullptr)
        return false;
    return ReadDataSet(*AResponse, QStringLiteral("UCITELE"), FUciteleList,
                       [](TDataRow &ARow, TUcitelRec &AItem) {
                           AItem.FPKUcitel = ReadInt(ARow, QStringLiteral("PK_ZAZNAM"));
                           AItem.FZkratka = ReadString(ARow, QStringLiteral("ZKRATKA"));
                           AItem.FCeleJmeno = ReadString(ARow, QStringLiteral("CELE_JMENO"));
                       });
}

TUcitelRec *TUciteleRec::GetUcitelRec(int APKUcitel) const {
    return FindByKey(FUciteleList, APKUcitel, UcitelKey);
}

QString TUciteleRec::GetUcitelZkratka(int APKUcitel) const {
    const TUcitelRec *item = GetUcitelRec(APKUcitel);
    return item ? item->FZkratka : QString();
}

QString TUciteleRec::GetUcitelCeleJmeno(int APKUcitel) const {
    const TUcitelRec *item = GetUcitelRec(APKUcitel);
    return item ? item->FCeleJmeno : QString();
}

QString TUciteleRec::GetUcitelIdentifikaceStr(int APKUcitel) const {
    const TUcitelRec *item = GetUcitelRec(APKUcitel);
    return item ? PairStr(item->FZkratka, item->FCeleJmeno).trimmed() : QString();
}
