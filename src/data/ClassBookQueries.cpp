#include "data/ClassBookQueries.h"

#include "data/RecordHelpers.h"
#include "protocol/Request.h"
#include "protocol/Response.h"

namespace {

const QString ZaznamyName = QStringLiteral("ZAZNAMY");

// The columns that a day overview and a teacher's day share.
void ReadPrehledRow(TDataRow &ARow, TTridniKnihaPrehledRec &AItem) {
    AItem.FPKTridniKniha = ReadInt(ARow, QStringLiteral("PK_ZAZNAM"));
    AItem.FPKHodina = ReadInt(ARow, QStringLiteral("PK_HODINA"));
    AItem.FPKPredmet = ReadInt(ARow, QStringLiteral("PK_PREDMET"));
    AItem.FPKUcitel = ReadInt(ARow, QStringLiteral("PK_UCITEL"));
    AItem.FPoradi = ReadInt(ARow, QStringLiteral("PORADI"));
    AItem.FTema = ReadString(ARow, QStringLiteral("TEMA"));
    AItem.FVyuka = ReadInt(ARow, QStringLiteral("VYUKA"));
    AItem.FPoznamka = ReadString(ARow, QStringLiteral("POZNAMKA"));
    AItem.FZapisnik = ReadText(ARow, QStringLiteral("ZAPISNIK"));
    AItem.FPKKlasSkupina = ReadInt(ARow, QStringLiteral("PK_KLAS_SKUPINA"));
    AItem.FKlasSkupinaZkratka = ReadString(ARow, QStringLiteral("KLAS_SKUPINA_ZKRATKA"));
    AItem.FKlasSkupinaPopis = ReadString(ARow, QStringLiteral("KLAS_SKUPINA_POPIS"));
}

const auto PrehledKey = [](const TTridniKnihaPrehledRec &AItem) { return AItem.FPKTridniKniha; };

} // namespace

// --- TTridniKnihaPrehledDataRec --------------------------------------------------------------

QString TTridniKnihaPrehledDataRec::GetMethodName() const {
    return QStringLiteral("TRIDNI_KNIHA_PREHLED_DEN");
}

bool TTridniKnihaPrehledDataRec::InitData() {
    FPrehledList.Clear();
    return true;
}

bool TTridniKnihaPrehledDataRec::DataToRequest(TRequest *ARequest) {
    if (ARequest == nullptr)
        return false;
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_SKUPINA")), FPKSkupina);
    SetOptionalDate(ARequest->GetParam(QStringLiteral("DATUM")), FDatum);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_TRIDA")), FPKTrida);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_KLAS_SKUPINA")), FPKKlasSkupina);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_ZAZNAM")), FPKTridniKniha);
    return true;
}

bool TTridniKnihaPrehledDataRec::ResponseToData(TResponse *AResponse) {
    if (AResponse == nullptr)
        return false;
    return ReadDataSet(*AResponse, ZaznamyName, FPrehledList, ReadPrehledRow);
}

void TTridniKnihaPrehledDataRec::Clear() {
    FPKSkupina = 0;
    FDatum = QDate();
    FPKTrida = 0;
    FPKKlasSkupina = 0;
    FPKTridniKniha = 0;
    FPrehledList.Clear();
}

bool TTridniKnihaPrehledDataRec::Assign(const TTridniKnihaPrehledDataRec *ARecPD) {
    if (ARecPD == nullptr)
        return false;
    if (ARecPD == this)
        return true;
    FPKSkupina = ARecPD->FPKSkupina;
    FDatum = ARecPD->FDatum;
    FPKTrida = ARecPD->FPKTrida;
    FPKKlasSkupina = ARecPD->FPKKlasSkupina;
    FPKTridniKniha = ARecPD->FPKTridniKniha;
    DuplicateItems(FPrehledList, ARecPD->FPrehledList);
    return true;
}

TTridniKnihaPrehledRec *
TTridniKnihaPrehledDataRec::GetTridniKnihaPrehledRec(int APKTridniKniha) const {
    return FindByKey(FPrehledList, APKTridniKniha, PrehledKey);
}

// --- TTridniKnihaDnesVyucujiDataRec ----------------------------------------------------------

QString TTridniKnihaDnesVyucujiDataRec::GetMethodName() const {
    return QStringLiteral("DNES_VYUCUJI");
}

bool TTridniKnihaDnesVyucujiDataRec::InitData() {
    FPrehledList.Clear();
    return true;
}

bool TTridniKnihaDnesVyucujiDataRec::DataToRequest(TRequest *ARequest) {
    if (ARequest == nullptr)
        return false;
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_UCITEL")), FPKUcitel);
    SetOptionalDate(ARequest->GetParam(QStringLiteral("DATUM")), FDatum);
    return true;
}

bool TTridniKnihaDnesVyucujiDataRec::ResponseToData(TResponse *AResponse) {
    if (AResponse == nullptr)
        return false;
    return ReadDataSet(*AResponse, ZaznamyName, FPrehledList,
                       [](TDataRow &ARow, TTridniKnihaDnesVyucujiRec &AItem) {
                           ReadPrehledRow(ARow, AItem);
                           AItem.FPKSkupina = ReadInt(ARow, QStringLiteral("PK_SKUPINA"));
                           AItem.FPKTrida = ReadInt(ARow, QStringLiteral("PK_TRIDA"));
                           AItem.FDatum = ReadDate(ARow, QStringLiteral("DATUM"));
                       });
}

TTridniKnihaDnesVyucujiRec *
TTridniKnihaDnesVyucujiDataRec::GetTridniKnihaDnesVyucujiRec(int APKTridniKniha) const {
    return FindByKey(FPrehledList, APKTridniKniha, PrehledKey);
}

// --- TTridniKnihaZapisLoadRec ----------------------------------------------------------------

QString TTridniKnihaZapisLoadRec::GetMethodName() const {
    return QStringLiteral("TK_ZAZNAM_UPRAVIT_LOAD");
}

bool TTridniKnihaZapisLoadRec::InitData() {
    FPoradi = 0;
    FPoradiNavrh = 0;
    FTema.clear();
    FPoznamka.clear();
    FZapisnik.clear();
    FOducenaTemataList.Clear();
    FOsnovaTemataList.Clear();
    return true;
}

bool TTridniKnihaZapisLoadRec::DataToRequest(TRequest *ARequest) {
    if (ARequest == nullptr)
        return false;
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_ZAZNAM")), FPKTridniKniha);
    return true;
}

bool TTridniKnihaZapisLoadRec::ResponseToData(TResponse *AResponse) {
    if (AResponse == nullptr)
        return false;
    FPoradi = ReadInt(*AResponse, QStringLiteral("PORADI"));
    FPoradiNavrh = ReadInt(*AResponse, QStringLiteral("PORADI_NAVRH"));
    FTema = ReadString(*AResponse, QStringLiteral("TEMA"));
    FPoznamka = ReadString(*AResponse, QStringLiteral("POZNAMKA"));
    FZapisnik = ReadText(*AResponse, QStringLiteral("ZAPISNIK"));
    return ReadDataSet(*AResponse, QStringLiteral("TEMATA_ODUCENA"), FOducenaTemataList,
                       [](TDataRow &ARow, TTridniKnihaTemaRec &AItem) {
                           AItem = TTridniKnihaTemaRec(ReadDate(ARow, QStringLiteral("DATUM")),
                                                       ReadString(ARow, QStringLiteral("TEMA")));
                       }) &&
           ReadDataSet(*AResponse, QStringLiteral("TEMATA_OSNOVA"), FOsnovaTemataList,
                       [](TDataRow &ARow, TTridniKnihaTemaRec &AItem) {
                           AItem = TTridniKnihaTemaRec(QDate(),
                                                       ReadString(ARow, QStringLiteral("TEMA")));
                       });
}

// --- TTridniKnihaZapisSaveRec ----------------------------------------------------------------

QString TTridniKnihaZapisSaveRec::GetMethodName() const {
    return QStringLiteral("TK_ZAZNAM_UPRAVIT_SAVE");
}

bool TTridniKnihaZapisSaveRec::InitData() {
    FZmeneno = 0;
    return true;
}

bool TTridniKnihaZapisSaveRec::DataToRequest(TRequest *ARequest) {
    if (ARequest == nullptr)
        return false;
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_ZAZNAM")), FPKTridniKniha);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PORADI")), FPoradi);
    SetOptionalString(ARequest->GetParam(QStringLiteral("TEMA")), FTema);
    SetOptionalString(ARequest->GetParam(QStringLiteral("POZNAMKA")), FPoznamka);
    SetOptionalText(ARequest->GetParam(QStringLiteral("ZAPISNIK")), FZapisnik);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_UZIV_INET")), FPKUzivInet);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("CLIENT")), FClient);
    return true;
}

bool TTridniKnihaZapisSaveRec::ResponseToData(TResponse *AResponse) {
    if (AResponse == nullptr)
        return false;
    FZmeneno = ReadInt(*AResponse, QStringLiteral("ZMENENO"));
    return true;
}

// --- TTridniKnihaHistoriePredmetDataRec ------------------------------------------------------

QString TTridniKnihaHistoriePredmetDataRec::GetMethodName() const {
    return QStringLiteral("TK_HISTORIE_PREDMET");
}

bool TTridniKnihaHistoriePredmetDataRec::InitData() {
    FZaznamyList.Clear();
    return true;
}

bool TTridniKnihaHistoriePredmetDataRec::DataToRequest(TRequest *ARequest) {
    if (ARequest == nullptr)
        return false;
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_PREDMET")), FPKPredmet);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_TRIDA")), FPKTrida);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_KLAS_SKUPINA")), FPKKlasSkupina);
    return true;
}

bool TTridniKnihaHistoriePredmetDataRec::ResponseToData(TResponse *AResponse) {
    if (AResponse == nullptr)
        return false;
    return ReadDataSet(*AResponse, ZaznamyName, FZaznamyList,
                       [](TDataRow &ARow, TTridniKnihaZaznamRec &AItem) {
                           // The history names its entry key column PK.
                           AItem.SetPKTridniKniha(ReadInt(ARow, QStringLiteral("PK")));
                           AItem.SetPKSkupina(ReadInt(ARow, QStringLiteral("PK_SKUPINA")));
                           AItem.SetDatum(ReadDate(ARow, QStringLiteral("DATUM")));
                           AItem.SetPKHodina(ReadInt(ARow, QStringLiteral("PK_HODINA")));
                           AItem.SetPKTrida(ReadInt(ARow, QStringLiteral("PK_TRIDA")));
                           AItem.SetPKKlasSkupina(ReadInt(ARow, QStringLiteral("PK_KLAS_SKUPINA")));
                           AItem.SetPKPredmet(ReadInt(ARow, QStringLiteral("PK_PREDMET")));
                           AItem.SetPKUcitel(ReadInt(ARow, QStringLiteral("PK_UCITEL")));
                           AItem.SetPoradi(ReadInt(ARow, QStringLiteral("PORADI")));
                           AItem.SetTema(ReadString(ARow, QStringLiteral("TEMA")));
                           AItem.SetVyuka(ReadInt(ARow, QStringLiteral("VYUKA")));
                           AItem.SetPoznamka(ReadString(ARow, QStringLiteral("POZNAMKA")));
                           AItem.SetZapisnik(ReadText(ARow, QStringLiteral("ZAPISNIK")));
                           AItem.SetAkce(ReadInt(ARow, QStringLiteral("AKCE")));
                       });
}

void TTridniKnihaHistoriePredmetDataRec::Clear() {
    FPKPredmet = 0;
    FPKTrida = 0;
    FPKKlasSkupina = 0;
    FZaznamyList.Clear();
}

bool TTridniKnihaHistoriePredmetDataRec::Assign(const TTridniKnihaHistoriePredmetDataRec *ARecHPD) {
    if (ARecHPD == this)
        return true;
    Clear();
    if (ARecHPD == nullptr)
        return false;
    FPKPredmet = ARecHPD->FPKPredmet;
    FPKTrida = ARecHPD->FPKTrida;
    FPKKlasSkupina = ARecHPD->FPKKlasSkupina;
    DuplicateItems(FZaznamyList, ARecHPD->FZaznamyList);
    return true;
}

TTridniKnihaZaznamRec *
TTridniKnihaHistoriePredmetDataRec::GetTridniKnihaZaznamRec(int APKTridniKniha) const {
    return FindByKey(FZaznamyList, APKTridniKniha,
                     [](const TTridniKnihaZaznamRec &AItem) { return AItem.PKTridniKniha(); });
}
