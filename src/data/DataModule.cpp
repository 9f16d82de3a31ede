#include "data/DataModule.h"

#include "core/Exceptions.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/DataLoader.h"
#include "data/DataLoaderError.h"
#include "data/DataTexts.h"
#include "data/LoginQueries.h"
#include "data/MainWindowPoster.h"
#include "data/SchoolOptions.h"
#include "data/UserAccess.h"
#include "protocol/HealthCode.h"
#include "protocol/ProtocolAuthority.h"

#include <exception>

TDataDM *DataDM = nullptr;

TDataDM::TDataDM() {
    Assert(DataDM == nullptr, QStringLiteral("Only one TDataDM may exist."));
    DataModuleCreate();
    DataDM = this;
}

TDataDM::~TDataDM() {
    if (DataDM == this)
        DataDM = nullptr;
    DataModuleDestroy();
}

void TDataDM::DataModuleCreate() {
    FDataLoader = std::make_unique<TDataLoader>();
    FCiselniky = std::make_unique<TCiselnikyRec>();
    FCiselnikyPrubezne = std::make_unique<TCiselnikyPrubezneDataRec>();
    FRecU = std::make_unique<TUciteleRec>();
}

void TDataDM::DataModuleDestroy() {
    FRecU.reset();
    FCiselnikyPrubezne.reset();
    FCiselniky.reset();
    FDataLoader.reset();
}

const TExList<TPrSkolaRec> *TDataDM::PrSkolaList() const {
    return FCiselniky ? &FCiselniky->PrSkolaList() : nullptr;
}

const TExList<TTridaRec> *TDataDM::TridyList() const {
    return FCiselniky ? &FCiselniky->TridyList() : nullptr;
}

const TExList<TPrubeznaZnamkaRec> *TDataDM::PrubeznaZnamkyList() const {
    return FCiselniky ? &FCiselniky->PrubeznaZnamkyList() : nullptr;
}

const TExList<TVyucHodinaRec> *TDataDM::VyucHodinyList() const {
    return FCiselniky ? &FCiselniky->VyucHodinyList() : nullptr;
}

const TExList<TKlasSkupinaRec> *TDataDM::KlasSkupinyList() const {
    return FCiselnikyPrubezne ? &FCiselnikyPrubezne->KlasSkupinyList() : nullptr;
}

const TExList<TUcitelRec> *TDataDM::UciteleList() const {
    return FRecU ? &FRecU->UciteleList() : nullptr;
}

bool TDataDM::StartCommunication() {
    return CanRun() && FDataLoader->StartCommunication();
}

bool TDataDM::SaveLogsToFile() {
    return FDataLoader && FDataLoader->SaveLogsToFile();
}

bool TDataDM::ExecutePrihlaseni(TPrihlaseniRec *ARecP) {
    return RunDataRecs({ARecP}, false);
}

bool TDataDM::LoadUzivatelRec(TUzivatelRec *ARecU) {
    return RunDataRecs({ARecU}, false);
}

bool TDataDM::LoadOptions() {
    if (Options == nullptr)
        return false;
    // Loaded into fresh records: a failed reload keeps the school, year and term shown so far.
    auto skola = std::make_unique<TUdajeSkolaRec>();
    auto skolniRok = std::make_unique<TSkolniRokRec>();
    if (!RunDataRecs({skola.get(), skolniRok.get()}, true))
        return false;
    Options->SetRecords(std::move(skola), std::move(skolniRok));
    return true;
}

bool TDataDM::LoadCiselniky() {
    if (!FCiselniky || !FCiselnikyPrubezne || !FRecU || !CanRun())
        return false;
    FCiselniky->InitData();
    FCiselnikyPrubezne->InitData();
    FRecU->InitData();
    // The screens need the classification groups; all marks come from CISELNIKY.
    FCiselnikyPrubezne->SetLoadKlasSkupiny(true);
    FCiselnikyPrubezne->SetLoadPrubeznaZnamky(false);
    return RunDataRecs({FCiselniky.get(), FCiselnikyPrubezne.get(), FRecU.get()}, false);
}

bool TDataDM::CanRun() const {
    return FDataLoader && !FDataLoader->IsRunning();
}

bool TDataDM::RunDataRecs(const QList<TDataRec *> &ARecs, bool AInitData) {
    if (!CanRun() || ARecs.isEmpty() || ARecs.contains(nullptr))
        return false;
    if (AInitData)
        for (TDataRec *rec : ARecs)
            rec->InitData();
    FDataLoader->ClearDataList();
    for (TDataRec *rec : ARecs)
        FDataLoader->AddDataRec(rec);
    try {
        return FDataLoader->LoadData(BuildAuthority());
    } catch (const Exception &E) {
        ReportLoaderError(&E);
    } catch (const std::exception &E) {
        const Exception failure(QString::fromLocal8Bit(E.what()));
        ReportLoaderError(&failure);
    }
    return false;
}

QString TDataDM::BuildAuthority() const {
    if (Settings == nullptr || UserAccess == nullptr)
        return QString();
    return TProtocolAuthority::Encode(UserAccess->PKUzivatel(), UserAccess->Ticket(),
                                      Settings->ActivationKey());
}

void TDataDM::ReportLoaderError(const Exception *E) {
    if (E == nullptr)
        return;
    if (const auto *loaderError = dynamic_cast<const EDataLoaderException *>(E)) {
        if (loaderError->GetCode() == SRV_AUTHORIZATION_FAILED) {
            PostMainFormMessage(WM_PRIHLASENI_ODHLASEN);
            return;
        }
        ShowErrorResFmt(&rsCommunicationErrorCode, {loaderError->GetCode()});
    } else {
        ShowError(E->Message());
    }
    PostMainFormMessage(WM_PRIHLASENI_CHYBA);
}

void TDataDM::PostMainFormMessage(quint32 AMsg) {
    if (TMainFormPoster *poster = InstalledMainFormPoster())
        poster->PostMainFormMessage(AMsg, 0, 0);
}

// --- Lookups --------------------------------------------------------------------------------

TPrSkolaRec *TDataDM::GetPrSkolaRec(int APKPredmet) const {
    return FCiselniky ? FCiselniky->GetPrSkolaRec(APKPredmet) : nullptr;
}

QString TDataDM::GetPrSkolaZkratka(int APKPredmet) const {
    return FCiselniky ? FCiselniky->GetPrSkolaZkratka(APKPredmet) : QString();
}

QString TDataDM::GetPrSkolaNazev(int APKPredmet) const {
    return FCiselniky ? FCiselniky->GetPrSkolaNazev(APKPredmet) : QString();
}

QString TDataDM::GetPrSkolaIdentifikaceStr(int APKPredmet) const {
    return FCiselniky ? FCiselniky->GetPrSkolaIdentifikaceStr(APKPredmet) : QString();
}

TTridaRec *TDataDM::GetTridaRec(int APKTrida) const {
    return FCiselniky ? FCiselniky->GetTridaRec(APKTrida) : nullptr;
}

QString TDataDM::GetTridaZkratka(int APKTrida) const {
    return FCiselniky ? FCiselniky->GetTridaZkratka(APKTrida) : QString();
}

TPrubeznaZnamkaRec *TDataDM::GetPrubeznaZnamkaRec(int APKZnamka) const {
    return FCiselniky ? FCiselniky->GetPrubeznaZnamkaRec(APKZnamka) : nullptr;
}

QString TDataDM::GetPrubeznaZnamkaZkratka(int APKZnamka) const {
    return FCiselniky ? FCiselniky->GetPrubeznaZnamkaZkratka(APKZnamka) : QString();
}

TKlasSkupinaRec *TDataDM::GetKlasSkupinaRec(int APKKlasSkupina) const {
    return FCiselnikyPrubezne ? FCiselnikyPrubezne->GetKlasSkupinaRec(APKKlasSkupina) : nullptr;
}

QString TDataDM::GetKlasSkupinaZkratka(int APKKlasSkupina) const {
    return FCiselnikyPrubezne ? FCiselnikyPrubezne->GetKlasSkupinaZkratka(APKKlasSkupina)
                              : QString();
}

QString TDataDM::GetKlasSkupinaPopis(int APKKlasSkupina) const {
    return FCiselnikyPrubezne ? FCiselnikyPrubezne->GetKlasSkupinaPopis(APKKlasSkupina) : QString();
}

QString TDataDM::GetKlasSkupinaOznaceniTK(int APKKlasSkupina) const {
    return FCiselnikyPrubezne ? FCiselnikyPrubezne->GetKlasSkupinaOznaceniTK(APKKlasSkupina)
                              : QString();
}

QString TDataDM::GetKlasSkupinaIdentifikaceStr(int APKKlasSkupina) const {
    return FCiselnikyPrubezne ? FCiselnikyPrubezne->GetKlasSkupinaIndextifikaceStr(APKKlasSkupina)
                              : QString();
}

TUcitelRec *TDataDM::GetUcitelRec(int APKUcitel) const {
    return FRecU ? FRecU->GetUcitelRec(APKUcitel) : nullptr;
}

QString TDataDM::GetUcitelZkratka(int APKUcitel) const {
    return FRecU ? FRecU->GetUcitelZkratka(APKUcitel) : QString();
}

QString TDataDM::GetUcitelCeleJmeno(int APKUcitel) const {
    return FRecU ? FRecU->GetUcitelCeleJmeno(APKUcitel) : QString();
}

QString TDataDM::GetUcitelIdentifikaceStr(int APKUcitel) const {
    return FRecU ? FRecU->GetUcitelIdentifikaceStr(APKUcitel) : QString();
}
