#include "data/GradingQueries.h"

#include "data/RecordHelpers.h"
#include "protocol/Request.h"
#include "protocol/Response.h"

namespace {

// The three keys that list columns and pupils.
void SetListKeys(TRequest &ARequest, int APKSkupina, int APKTrida, int APKPredmet) {
    SetOptionalKey(ARequest.GetParam(QStringLiteral("PK_SKUPINA")), APKSkupina);
    SetOptionalKey(ARequest.GetParam(QStringLiteral("PK_TRIDA")), APKTrida);
    SetOptionalKey(ARequest.GetParam(QStringLiteral("PK_PREDMET")), APKPredmet);
}

} // namespace

int GradingClassKey(int APKTrida, int APKKlasSkupina) {
    if (APKKlasSkupina == 0)
        return APKTrida;
    // Negated in unsigned arithmetic, so that no key can overflow.
    return static_cast<int>(0u - static_cast<unsigned>(APKKlasSkupina));
}

// --- TSeznamSloupceRec -----------------------------------------------------------------------

QString TSeznamSloupceRec::GetMethodName() const {
    return QStringLiteral("SEZNAM_SLOUPCU");
}

bool TSeznamSloupceRec::InitData() {
    FSloupceList.Clear();
    return true;
}

bool TSeznamSloupceRec::DataToRequest(TRequest *ARequest) {
    if (ARequest == nullptr)
        return false;
    SetListKeys(*ARequest, FPKSkupina, FPKTrida, FPKPredmet);
    return true;
}

bool TSeznamSloupceRec::ResponseToData(TResponse *AResponse) {
    if (AResponse == nullptr)
        return false;
    return ReadDataSet(*AResponse, QStringLiteral("SLOUPCE"), FSloupceList,
                       [](TDataRow &ARow, TSeznamSloupecRec &AItem) {
                           AItem.FPKSloupec = ReadInt(ARow, QStringLiteral("PK_ZAZNAM"));
                           AItem.FPoradi = ReadInt(ARow, QStringLiteral("PORADI"));
                           AItem.FIsZnamkaZmena = ReadBool(ARow, QStringLiteral("ZNAMKA_ZMENA"));
                           AItem.FZkouseni = ReadString(ARow, QStringLiteral("ZKOUSENI"));
                           AItem.FVaha = ReadInt(ARow, QStringLiteral("VAHA"));
                           AItem.FPKUcitel = ReadInt(ARow, QStringLiteral("PK_UCITEL"));
                           AItem.FPopis = ReadString(ARow, QStringLiteral("POPIS"));
                           AItem.FPoznamka = ReadString(ARow, QStringLiteral("POZNAMKA"));
                           AItem.FDatum = ReadDate(ARow, QStringLiteral("DATUM"));
                           AItem.FUcitelStr.clear();
                       });
}

// --- TInfoSloupecRec -------------------------------------------------------------------------

QString TInfoSloupecRec::GetMethodName() const {
    return QStringLiteral("INFORMACE_SLOUPEC");
}

bool TInfoSloupecRec::InitData() {
    FPoradi = 0;
    FDatum = QDate();
    FIsZnamkaZmena = false;
    FZkouseni.clear();
    FPKZkouseni = 0;
    FVaha = 0;
    FPKUcitel = 0;
    FPopis.clear();
    FPoznamka.clear();
    return true;
}

bool TInfoSloupecRec::DataToRequest(TRequest *ARequest) {
    if (ARequest == nullptr)
        return false;
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_ZAZNAM")), FPKSloupec);
    return true;
}

bool TInfoSloupecRec::ResponseToData(TResponse *AResponse) {
    if (AResponse == nullptr)
        return false;
    FPoradi = ReadInt(*AResponse, QStringLiteral("PORADI"));
    FIsZnamkaZmena = ReadBool(*AResponse, QStringLiteral("ZNAMKA_ZMENA"));
    FZkouseni = ReadString(*AResponse, QStringLiteral("ZKOUSENI"));
    FPKZkouseni = ReadInt(*AResponse, QStringLiteral("PK_ZKOUSENI"));
    FVaha = ReadInt(*AResponse, QStringLiteral("VAHA"));
    FPKUcitel = ReadInt(*AResponse, QStringLiteral("PK_UCITEL"));
    FPopis = ReadString(*AResponse, QStringLiteral("POPIS"));
    FPoznamka = ReadString(*AResponse, QStringLiteral("POZNAMKA"));
    FDatum = ReadDate(*AResponse, QStringLiteral("DATUM"));
    return true;
}

// --- TSeznamZaciRec --------------------------------------------------------------------------

QString TSeznamZaciRec::GetMethodName() const {
    return QStringLiteral("SEZNAM_ZAKU");
}

bool TSeznamZaciRec::InitData() {
    FZaciList.Clear();
    return true;
}

bool TSeznamZaciRec::DataToRequest(TRequest *ARequest) {
    if (ARequest == nullptr)
        return false;
    SetListKeys(*ARequest, FPKSkupina, FPKTrida, FPKPredmet);
    return true;
}

bool TSeznamZaciRec::ResponseToData(TResponse *AResponse) {
    if (AResponse == nullptr)
        return false;
    return ReadDataSet(*AResponse, QStringLiteral("ZACI"), FZaciList,
                       [](TDataRow &ARow, TSeznamZakRec &AItem) {
                           AItem.FPKZak = ReadInt(ARow, QStringLiteral("PK_ZAZNAM"));
                           AItem.FCeleJmeno = ReadString(ARow, QStringLiteral("CELE_JMENO"));
                           AItem.FKatalogCislo = ReadInt(ARow, QStringLiteral("KATALOGOVE_CISLO"));
                       });
}

// --- TSeznamPrubeznaRec ----------------------------------------------------------------------

QString TSeznamPrubeznaRec::GetMethodName() const {
    return QStringLiteral("SEZNAM_ZNAMEK");
}

bool TSeznamPrubeznaRec::InitData() {
    FPrubeznaList.Clear();
    return true;
}

bool TSeznamPrubeznaRec::DataToRequest(TRequest *ARequest) {
    if (ARequest == nullptr)
        return false;
    SetListKeys(*ARequest, FPKSkupina, FPKTrida, FPKPredmet);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_SLOUPEC")), FPKSloupec);
    return WriteDataSet(*ARequest, QStringLiteral("ZACI"), FPrubeznaList,
                        [](const TSeznamPrubeznaZakRec &AItem, TDataHolder &ARow) {
                            SetOptionalKey(ARow.GetParam(QStringLiteral("PK_ZAK")), AItem.FPKZak);
                        });
}

bool TSeznamPrubeznaRec::ResponseToData(TResponse *AResponse) {
    if (AResponse == nullptr)
        return false;
    TDataRow row(AResponse->GetDataSet(QStringLiteral("ZACI")));
    while (row.Next()) {
        if (row.IsAbsent())
            return false;
        TSeznamPrubeznaZakRec *zak =
            FindByKey(FPrubeznaList, ReadInt(row, QStringLiteral("PK_ZAK")),
                      [](const TSeznamPrubeznaZakRec &AItem) { return AItem.FPKZak; });
        if (zak == nullptr)
            continue;
        zak->FPKZnamka = ReadInt(row, QStringLiteral("PK_ZNAMKA"));
        zak->FPKKlasifikace = ReadInt(row, QStringLiteral("PK_KLASIFIKACE"));
        zak->FPoznamka = ReadString(row, QStringLiteral("POZNAMKA"));
        zak->FDatum = ReadDate(row, QStringLiteral("DATUM"));
    }
    return true;
}

bool TSeznamPrubeznaRec::AssignZaciList(const TExList<TSeznamZakRec> *AZaciList) {
    FPrubeznaList.Clear();
    if (AZaciList == nullptr)
        return false;
    for (const auto &zak : *AZaciList) {
        if (zak == nullptr)
            continue;
        auto item = std::make_unique<TSeznamPrubeznaZakRec>();
        // The pupil only: a mark of the source does not belong to this column.
        if (item->TSeznamZakRec::Assign(zak.get()))
            FPrubeznaList.Add(std::move(item));
    }
    return true;
}

// --- TPrubeznaZaznamRec ----------------------------------------------------------------------

QString TPrubeznaZaznamRec::GetMethodName() const {
    return QStringLiteral("KLASIFIKACE_ZAZNAM");
}

bool TPrubeznaZaznamRec::InitData() {
    FPKZnamka = 0;
    FPredmetZkratka.clear();
    FPredmetNazev.clear();
    FTridaZkratka.clear();
    FDatum = QDate();
    FPoznamka.clear();
    return true;
}

bool TPrubeznaZaznamRec::DataToRequest(TRequest *ARequest) {
    if (ARequest == nullptr)
        return false;
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_ZAK")), FPKZak);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_PREDMET")), FPKPredmet);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_TRIDA")), FPKTrida);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_SLOUPEC")), FPKSloupec);
    return true;
}

bool TPrubeznaZaznamRec::ResponseToData(TResponse *AResponse) {
    if (AResponse == nullptr)
        return false;
    FPKZnamka = ReadInt(*AResponse, QStringLiteral("PK_ZNAMKA"));
    FPredmetZkratka = ReadString(*AResponse, QStringLiteral("PREDMET_ZKRATKA"));
    FPredmetNazev = ReadString(*AResponse, QStringLiteral("PREDMET_NAZEV"));
    FTridaZkratka = ReadString(*AResponse, QStringLiteral("TRIDA_ZKRATKA"));
    FPoznamka = ReadString(*AResponse, QStringLiteral("POZNAMKA"));
    FDatum = ReadDate(*AResponse, QStringLiteral("DATUM"));
    return true;
}

// --- TKlasifikaceUpravaRec -------------------------------------------------------------------

QString TKlasifikaceUpravaRec::GetMethodName() const {
    return QStringLiteral("KLASIFIKACE_UPRAVA");
}

bool TKlasifikaceUpravaRec::InitData() {
    FZmeneno = 0;
    return true;
}

bool TKlasifikaceUpravaRec::DataToRequest(TRequest *ARequest) {
    if (ARequest == nullptr)
        return false;
    ARequest->GetParam(QStringLiteral("PK_ZAK")).SetInt(FPKZak);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_UCITEL")), FPKUcitel);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_PREDMET")), FPKPredmet);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_TRIDA")), FPKTrida);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_SLOUPEC")), FPKSloupec);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_ZNAMKA")), FPKZnamka);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_ZKOUSENI")), FPKZkouseni);
    SetOptionalDate(ARequest->GetParam(QStringLiteral("DATUM")), FDatum);
    SetOptionalString(ARequest->GetParam(QStringLiteral("POZNAMKA")), FPoznamka);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_UZIV_INET")), FPKUzivInet);
    ARequest->GetParam(QStringLiteral("CLIENT")).SetInt(FClient);
    return true;
}

bool TKlasifikaceUpravaRec::ResponseToData(TResponse *AResponse) {
    if (AResponse == nullptr)
        return false;
    FZmeneno = AResponse->GetParam(QStringLiteral("ZMENENO")).AsInt();
    return true;
}

// --- TSloupecPridatLoadRec -------------------------------------------------------------------

QString TSloupecPridatLoadRec::GetMethodName() const {
    return QStringLiteral("KLAS_SLOUPEC_PRIDAT_LOAD");
}

bool TSloupecPridatLoadRec::InitData() {
    FPoradi = 0;
    FZkouseniList.Clear();
    return true;
}

bool TSloupecPridatLoadRec::DataToRequest(TRequest *ARequest) {
    if (ARequest == nullptr)
        return false;
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_SKUPINA")), FPKSkupina);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_TRIDA")), FPKTrida);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_KLAS_SKUPINA")), FPKKlasSkupina);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_PREDMET")), FPKPredmet);
    return true;
}

bool TSloupecPridatLoadRec::ResponseToData(TResponse *AResponse) {
    if (AResponse == nullptr)
        return false;
    FPoradi = AResponse->GetParam(QStringLiteral("PORADI")).AsInt();
    return ReadDataSet(*AResponse, QStringLiteral("TYPY_ZKOUSENI"), FZkouseniList,
                       [](TDataRow &ARow, TZkouseniRec &AItem) {
                           AItem.FPKZkouseni = ReadInt(ARow, QStringLiteral("PK_ZKOUSENI"));
                           AItem.FZkratka = ReadString(ARow, QStringLiteral("ZKRATKA"));
                           AItem.FVaha = ReadInt(ARow, QStringLiteral("VAHA"));
                           AItem.FPopis = ReadText(ARow, QStringLiteral("POPIS"));
                       });
}

// --- TSloupecPridatSaveRec -------------------------------------------------------------------

QString TSloupecPridatSaveRec::GetMethodName() const {
    return QStringLiteral("KLAS_SLOUPEC_PRIDAT_SAVE");
}

bool TSloupecPridatSaveRec::InitData() {
    FZmeneno = 0;
    return true;
}

bool TSloupecPridatSaveRec::DataToRequest(TRequest *ARequest) {
    if (ARequest == nullptr)
        return false;
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_SKUPINA")), FPKSkupina);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_TRIDA")), FPKTrida);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_KLAS_SKUPINA")), FPKKlasSkupina);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_PREDMET")), FPKPredmet);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PORADI")), FPoradi);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_ZKOUSENI")), FPKZkouseni);
    // A number here, though the answers carry this flag as BOOL.
    ARequest->GetParam(QStringLiteral("ZNAMKA_ZMENA")).SetInt(FIsZnamkaZmena ? 1 : 0);
    SetOptionalDate(ARequest->GetParam(QStringLiteral("DATUM")), FDatum);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_UCITEL")), FPKUcitel);
    ARequest->GetParam(QStringLiteral("POZNAMKA")).SetText(FPoznamka);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_UZIV_INET")), FPKUzivInet);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("CLIENT")), FClient);
    return true;
}

bool TSloupecPridatSaveRec::ResponseToData(TResponse *AResponse) {
    if (AResponse == nullptr)
        return false;
    FZmeneno = ReadInt(*AResponse, QStringLiteral("ZMENENO"));
    return true;
}
