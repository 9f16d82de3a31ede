#include "data/AbsenceQueries.h"

#include "core/Messages.h"
#include "data/RecordFormatting.h"
#include "data/RecordHelpers.h"
#include "data/RecordTexts.h"
#include "protocol/Request.h"
#include "protocol/Response.h"

namespace {

enum class TAbsenceChange { None, Insert, Update, Delete };

// What an edited absence needs from the server, from its kind and reason and their values as
// loaded (kind 0: not absent).
TAbsenceChange AbsenceChange(int APKDruh, int APKOldDruh, const QString &ADuvod,
                             const QString &AOldDuvod) {
    if (APKDruh != 0 && APKOldDruh == 0)
        return TAbsenceChange::Insert;
    if (APKDruh != 0 && APKOldDruh != 0 && (APKDruh != APKOldDruh || ADuvod != AOldDuvod))
        return TAbsenceChange::Update;
    if (APKDruh == 0 && APKOldDruh != 0)
        return TAbsenceChange::Delete;
    return TAbsenceChange::None;
}

// Appends ARow to one of the save's lists, which then owns it; false for no row.
bool AddSaveRow(TExList<TTridniKnihaZakAbsenceSaveRec> &AList,
                std::unique_ptr<TTridniKnihaZakAbsenceSaveRec> ARow) {
    if (ARow == nullptr)
        return false;
    AList.Add(std::move(ARow));
    return true;
}

// Puts the row for AChange into the save: additions carry no absence key, removals nothing
// but the key.
void AddChangeRow(TTridniKnihaAbsenceZaznamSaveRec &ASave, TAbsenceChange AChange, int APKAbsence,
                  int APKZak, int APKDruh, const QString &ADuvod, int APKSkupina,
                  const QDate &ADatum, int APKHodina) {
    if (AChange == TAbsenceChange::None)
        return;
    auto row = std::make_unique<TTridniKnihaZakAbsenceSaveRec>();
    if (AChange == TAbsenceChange::Delete) {
        row->FPKAbsence = APKAbsence;
        ASave.AddAbsenceDelete(std::move(row));
        return;
    }
    row->FPKAbsence = AChange == TAbsenceChange::Insert ? 0 : APKAbsence;
    row->FPKSkupina = APKSkupina;
    row->FDatum = ADatum;
    row->FPKHodina = APKHodina;
    row->FPKZak = APKZak;
    row->FPKDruh = APKDruh;
    row->FDuvod = ADuvod;
    if (AChange == TAbsenceChange::Insert)
        ASave.AddAbsencePridat(std::move(row));
    else
        ASave.AddAbsenceUpravit(std::move(row));
}

} // namespace

// --- TDruhAbsenceRec -------------------------------------------------------------------------

bool TDruhAbsenceRec::Assign(const TDruhAbsenceRec *ARecDA) {
    if (ARecDA == nullptr)
        return false;
    *this = *ARecDA;
    return true;
}

std::unique_ptr<TDruhAbsenceRec> TDruhAbsenceRec::Duplicate() const {
    return std::make_unique<TDruhAbsenceRec>(*this);
}

QString TDruhAbsenceRec::GetIdentifikaceStr() const {
    return PairStr(FZkratka, FNazev);
}

QString TDruhAbsenceRec::GetTypStr() const {
    switch (FTyp) {
    case 0:
        return GetResString(&rsAbsenceTypOmluvena);
    case 1:
        return GetResString(&rsAbsenceTypNeomluvena);
    case 2:
        return GetResString(&rsAbsenceTypNezapocitana);
    case 3:
        return GetResString(&rsAbsenceTypZrusit);
    default:
        return QString();
    }
}

QString TDruhAbsenceRec::GetAbsenceOVStr() const {
    switch (FAbsenceOV) {
    case 0:
        return GetResString(&rsAbsenceOVVyuka);
    case 1:
        return GetResString(&rsAbsenceOVOdborny);
    default:
        return QString();
    }
}

// --- TTridniKnihaZakAbsenceRec ---------------------------------------------------------------

void TTridniKnihaZakAbsenceRec::Clear() {
    *this = TTridniKnihaZakAbsenceRec();
}

bool TTridniKnihaZakAbsenceRec::Assign(const TTridniKnihaZakAbsenceRec *ARecZA) {
    if (ARecZA == nullptr)
        return false;
    *this = *ARecZA;
    return true;
}

std::unique_ptr<TTridniKnihaZakAbsenceRec> TTridniKnihaZakAbsenceRec::Duplicate() const {
    return std::make_unique<TTridniKnihaZakAbsenceRec>(*this);
}

void TTridniKnihaZakAbsenceRec::AssignOldData() {
    FOldDuvod = FDuvod;
    FPKOldDruh = FPKDruh;
    FOldZkratka = FZkratka;
    FOldNazev = FNazev;
    FOldTyp = FTyp;
    FOldAbsenceOV = FAbsenceOV;
}

bool TTridniKnihaZakAbsenceRec::IsInsertAbsence() const {
    return AbsenceChange(FPKDruh, FPKOldDruh, FDuvod, FOldDuvod) == TAbsenceChange::Insert;
}

bool TTridniKnihaZakAbsenceRec::IsUpDateAbsence() const {
    return AbsenceChange(FPKDruh, FPKOldDruh, FDuvod, FOldDuvod) == TAbsenceChange::Update;
}

bool TTridniKnihaZakAbsenceRec::IsDeleteAbsence() const {
    return AbsenceChange(FPKDruh, FPKOldDruh, FDuvod, FOldDuvod) == TAbsenceChange::Delete;
}

QString TTridniKnihaZakAbsenceRec::GetKatalogCisloStr() const {
    return NumberStr(FKatalogCislo);
}

QString TTridniKnihaZakAbsenceRec::GetIdentifikaceStr() const {
    return PairStr(GetKatalogCisloStr(), FCeleJmeno).trimmed();
}

// --- TTridniKnihaAbsenceZaciRec --------------------------------------------------------------

QString TTridniKnihaAbsenceZaciRec::GetMethodName() const {
    return QStringLiteral("TK_ABSENCE_ZACI_LIST");
}

bool TTridniKnihaAbsenceZaciRec::InitData() {
    FZaciAbsenceList.Clear();
    return true;
}

bool TTridniKnihaAbsenceZaciRec::DataToRequest(TRequest *ARequest) {
    if (ARequest == nullptr)
        return false;
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_SKUPINA")), FPKSkupina);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_TRIDA")), FPKTrida);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_KLAS_SKUPINA")), FPKKlasSkupina);
    SetOptionalDate(ARequest->GetParam(QStringLiteral("DATUM")), FDatum);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_HODINA")), FPKHodina);
    return true;
}

bool TTridniKnihaAbsenceZaciRec::ResponseToData(TResponse *AResponse) {
    if (AResponse == nullptr)
        return false;
    return ReadDataSet(*AResponse, QStringLiteral("ABSENCE"), FZaciAbsenceList,
                       [](TDataRow &ARow, TTridniKnihaZakAbsenceRec &AItem) {
                           AItem.FPKAbsence = ReadInt(ARow, QStringLiteral("PK_ZAZNAM"));
                           AItem.FPKZak = ReadInt(ARow, QStringLiteral("PK_ZAK"));
                           AItem.FKatalogCislo = ReadInt(ARow, QStringLiteral("KATALOGOVE_CISLO"));
                           AItem.FCeleJmeno = ReadString(ARow, QStringLiteral("CELE_JMENO"));
                           AItem.FPrijmeni = ReadString(ARow, QStringLiteral("PRIJMENI"));
                           AItem.FJmeno = ReadString(ARow, QStringLiteral("JMENO"));
                           AItem.FDuvod = ReadString(ARow, QStringLiteral("DUVOD"));
                           AItem.FPKDruh = ReadInt(ARow, QStringLiteral("PK_DRUH"));
                           AItem.FZkratka = ReadString(ARow, QStringLiteral("ZKRATKA"));
                           AItem.FNazev = ReadString(ARow, QStringLiteral("NAZEV"));
                           AItem.FTyp = ReadInt(ARow, QStringLiteral("TYP"));
                           AItem.FAbsenceOV = ReadInt(ARow, QStringLiteral("ABSENCE_Z_OV"));
                           AItem.AssignOldData();
                       });
}

void TTridniKnihaAbsenceZaciRec::Clear() {
    FPKSkupina = 0;
    FPKTrida = 0;
    FPKKlasSkupina = 0;
    FDatum = QDate();
    FPKHodina = 0;
    FZaciAbsenceList.Clear();
}

bool TTridniKnihaAbsenceZaciRec::Assign(const TTridniKnihaAbsenceZaciRec *ARecAZ) {
    if (ARecAZ == nullptr)
        return false;
    if (ARecAZ == this)
        return true;
    FPKSkupina = ARecAZ->FPKSkupina;
    FPKTrida = ARecAZ->FPKTrida;
    FPKKlasSkupina = ARecAZ->FPKKlasSkupina;
    FDatum = ARecAZ->FDatum;
    FPKHodina = ARecAZ->FPKHodina;
    DuplicateItems(FZaciAbsenceList, ARecAZ->FZaciAbsenceList);
    return true;
}

// --- TTridniKnihaAbsenceZaznamLoadRec --------------------------------------------------------

QString TTridniKnihaAbsenceZaznamLoadRec::GetMethodName() const {
    return QStringLiteral("TK_ABSENCE_UPRAVIT_LOAD");
}

bool TTridniKnihaAbsenceZaznamLoadRec::InitData() {
    FPKDruhAbsence = 0;
    FPKOldDruhAbsence = 0;
    FDuvod.clear();
    FOldDuvod.clear();
    FDruhAbsenceList.Clear();
    return true;
}

bool TTridniKnihaAbsenceZaznamLoadRec::DataToRequest(TRequest *ARequest) {
    if (ARequest == nullptr)
        return false;
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_ZAZNAM")), FPKAbsence);
    return true;
}

bool TTridniKnihaAbsenceZaznamLoadRec::ResponseToData(TResponse *AResponse) {
    if (AResponse == nullptr)
        return false;
    FPKDruhAbsence = ReadInt(*AResponse, QStringLiteral("PK_DRUH"));
    FDuvod = ReadString(*AResponse, QStringLiteral("DUVOD"));
    FPKOldDruhAbsence = FPKDruhAbsence;
    FOldDuvod = FDuvod;
    const bool result =
        ReadDataSet(*AResponse, QStringLiteral("DRUHY_ABSENCE"), FDruhAbsenceList,
                    [](TDataRow &ARow, TDruhAbsenceRec &AItem) {
                        AItem.FPKDruhAbsence = ReadInt(ARow, QStringLiteral("PK_DRUH"));
                        AItem.FZkratka = ReadString(ARow, QStringLiteral("ZKRATKA"));
                        AItem.FNazev = ReadString(ARow, QStringLiteral("NAZEV"));
                        AItem.FTyp = ReadInt(ARow, QStringLiteral("TYP"));
                        AItem.FAbsenceOV = ReadInt(ARow, QStringLiteral("ABSENCE_Z_OV"));
                    });
    if (result) {
        // Choosing this kind removes the pupil's absence.
        auto none = std::make_unique<TDruhAbsenceRec>();
        none->FZkratka = GetResString(&rsDruhAbsenceZadnaZkratka);
        none->FNazev = GetResString(&rsDruhAbsenceZadnaNazev);
        none->FTyp = 3;
        FDruhAbsenceList.Insert(0, std::move(none));
    }
    return result;
}

bool TTridniKnihaAbsenceZaznamLoadRec::Assign(const TTridniKnihaAbsenceZaznamLoadRec *ARecAZL) {
    if (ARecAZL == nullptr)
        return false;
    if (ARecAZL == this)
        return true;
    FPKAbsence = ARecAZL->FPKAbsence;
    FPKDruhAbsence = ARecAZL->FPKDruhAbsence;
    FDuvod = ARecAZL->FDuvod;
    FPKOldDruhAbsence = ARecAZL->FPKOldDruhAbsence;
    FOldDuvod = ARecAZL->FOldDuvod;
    DuplicateItems(FDruhAbsenceList, ARecAZL->FDruhAbsenceList);
    return true;
}

bool TTridniKnihaAbsenceZaznamLoadRec::IsInsertAbsence() const {
    return AbsenceChange(FPKDruhAbsence, FPKOldDruhAbsence, FDuvod, FOldDuvod) ==
           TAbsenceChange::Insert;
}

bool TTridniKnihaAbsenceZaznamLoadRec::IsUpDateAbsence() const {
    return AbsenceChange(FPKDruhAbsence, FPKOldDruhAbsence, FDuvod, FOldDuvod) ==
           TAbsenceChange::Update;
}

bool TTridniKnihaAbsenceZaznamLoadRec::IsDeleteAbsence() const {
    return AbsenceChange(FPKDruhAbsence, FPKOldDruhAbsence, FDuvod, FOldDuvod) ==
           TAbsenceChange::Delete;
}

// --- TTridniKnihaAbsenceZaznamSaveRec --------------------------------------------------------

QString TTridniKnihaAbsenceZaznamSaveRec::GetMethodName() const {
    return QStringLiteral("TK_ABSENCE_UPRAVIT_SAVE");
}

bool TTridniKnihaAbsenceZaznamSaveRec::InitData() {
    FZmeneno = 0;
    return true;
}

bool TTridniKnihaAbsenceZaznamSaveRec::DataToRequest(TRequest *ARequest) {
    if (ARequest == nullptr)
        return false;
    SetOptionalKey(ARequest->GetParam(QStringLiteral("PK_UZIV_INET")), FPKUzivInet);
    SetOptionalKey(ARequest->GetParam(QStringLiteral("CLIENT")), FClient);
    return WriteDataSet(
               *ARequest, QStringLiteral("ABSENCE_PRIDAT"), FAbsencePridatList,
               [](const TTridniKnihaZakAbsenceSaveRec &AItem, TDataHolder &ARow) {
                   SetOptionalKey(ARow.GetParam(QStringLiteral("PK_SKUPINA")), AItem.FPKSkupina);
                   SetOptionalDate(ARow.GetParam(QStringLiteral("DATUM")), AItem.FDatum);
                   SetOptionalKey(ARow.GetParam(QStringLiteral("PK_HODINA")), AItem.FPKHodina);
                   SetOptionalKey(ARow.GetParam(QStringLiteral("PK_ZAK")), AItem.FPKZak);
                   SetOptionalKey(ARow.GetParam(QStringLiteral("PK_DRUH")), AItem.FPKDruh);
                   SetOptionalString(ARow.GetParam(QStringLiteral("DUVOD")), AItem.FDuvod);
               }) &&
           WriteDataSet(*ARequest, QStringLiteral("ABSENCE_UPRAVIT"), FAbsenceUpravitList,
                        [](const TTridniKnihaZakAbsenceSaveRec &AItem, TDataHolder &ARow) {
                            SetOptionalKey(ARow.GetParam(QStringLiteral("PK_ZAZNAM")),
                                           AItem.FPKAbsence);
                            SetOptionalKey(ARow.GetParam(QStringLiteral("PK_DRUH")), AItem.FPKDruh);
                            SetOptionalString(ARow.GetParam(QStringLiteral("DUVOD")), AItem.FDuvod);
                        }) &&
           WriteDataSet(*ARequest, QStringLiteral("ABSENCE_SMAZAT"), FAbsenceDeleteList,
                        [](const TTridniKnihaZakAbsenceSaveRec &AItem, TDataHolder &ARow) {
                            SetOptionalKey(ARow.GetParam(QStringLiteral("PK_ZAZNAM")),
                                           AItem.FPKAbsence);
                        });
}

bool TTridniKnihaAbsenceZaznamSaveRec::ResponseToData(TResponse *AResponse) {
    if (AResponse == nullptr)
        return false;
    FZmeneno = ReadInt(*AResponse, QStringLiteral("ZMENENO"));
    return true;
}

bool TTridniKnihaAbsenceZaznamSaveRec::ClearAbsenceLists() {
    FAbsencePridatList.Clear();
    FAbsenceUpravitList.Clear();
    FAbsenceDeleteList.Clear();
    return true;
}

bool TTridniKnihaAbsenceZaznamSaveRec::AddAbsencePridat(
    std::unique_ptr<TTridniKnihaZakAbsenceSaveRec> ARecZAS) {
    return AddSaveRow(FAbsencePridatList, std::move(ARecZAS));
}

bool TTridniKnihaAbsenceZaznamSaveRec::AddAbsenceUpravit(
    std::unique_ptr<TTridniKnihaZakAbsenceSaveRec> ARecZAS) {
    return AddSaveRow(FAbsenceUpravitList, std::move(ARecZAS));
}

bool TTridniKnihaAbsenceZaznamSaveRec::AddAbsenceDelete(
    std::unique_ptr<TTridniKnihaZakAbsenceSaveRec> ARecZAS) {
    return AddSaveRow(FAbsenceDeleteList, std::move(ARecZAS));
}

bool TTridniKnihaAbsenceZaznamSaveRec::IsSaveAbsence() const {
    return !FAbsencePridatList.IsEmpty() || !FAbsenceUpravitList.IsEmpty() ||
           !FAbsenceDeleteList.IsEmpty();
}

bool TTridniKnihaAbsenceZaznamSaveRec::AddZakAbsence(const TTridniKnihaZakAbsenceRec *ARecZA,
                                                     int APKSkupina, const QDate &ADatum,
                                                     int APKHodina) {
    if (ARecZA == nullptr)
        return false;
    AddChangeRow(
        *this,
        AbsenceChange(ARecZA->FPKDruh, ARecZA->FPKOldDruh, ARecZA->FDuvod, ARecZA->FOldDuvod),
        ARecZA->FPKAbsence, ARecZA->FPKZak, ARecZA->FPKDruh, ARecZA->FDuvod, APKSkupina, ADatum,
        APKHodina);
    return true;
}

bool TTridniKnihaAbsenceZaznamSaveRec::AddZaznamAbsence(
    const TTridniKnihaAbsenceZaznamLoadRec *ARecAZL, int APKZak, int APKSkupina,
    const QDate &ADatum, int APKHodina) {
    if (ARecAZL == nullptr)
        return false;
    TAbsenceChange change = TAbsenceChange::None;
    if (ARecAZL->IsInsertAbsence())
        change = TAbsenceChange::Insert;
    else if (ARecAZL->IsUpDateAbsence())
        change = TAbsenceChange::Update;
    else if (ARecAZL->IsDeleteAbsence())
        change = TAbsenceChange::Delete;
    AddChangeRow(*this, change, ARecAZL->PKAbsence(), APKZak, ARecAZL->PKDruhAbsence(),
                 ARecAZL->Duvod(), APKSkupina, ADatum, APKHodina);
    return true;
}
