#include "data/GradingItems.h"

#include "core/Messages.h"
#include "data/RecordFormatting.h"
#include "data/RecordTexts.h"

// --- TSeznamSloupecRec -----------------------------------------------------------------------

void TSeznamSloupecRec::Clear() {
    *this = TSeznamSloupecRec();
}

bool TSeznamSloupecRec::Assign(const TSeznamSloupecRec *ARecS) {
    if (ARecS == nullptr)
        return false;
    *this = *ARecS;
    return true;
}

std::unique_ptr<TSeznamSloupecRec> TSeznamSloupecRec::Duplicate() const {
    return std::make_unique<TSeznamSloupecRec>(*this);
}

QString TSeznamSloupecRec::GetPoradiStr() const {
    return NumberStr(FPoradi);
}

QString TSeznamSloupecRec::GetDatumStr() const {
    return ShortDateStr(FDatum);
}

QString TSeznamSloupecRec::GetVahaStr() const {
    return NumberStr(FVaha);
}

QString TSeznamSloupecRec::GetIdentifikaceStr() const {
    return FZkouseni + QLatin1Char('(') + GetVahaStr() + QStringLiteral(") ") + FPopis;
}

QString TSeznamSloupecRec::GetInfo1Str() const {
    if (FIsZnamkaZmena)
        return GetResString(&rsIndividualniNastaveniZnamek);
    return PairStr(GetDatumStr(), FUcitelStr);
}

QString TSeznamSloupecRec::GetInfo2Str() const {
    return FPoznamka.trimmed();
}

// --- TSeznamZakRec ---------------------------------------------------------------------------

void TSeznamZakRec::Clear() {
    TSeznamZakRec::operator=(TSeznamZakRec());
}

bool TSeznamZakRec::Assign(const TSeznamZakRec *ARecSZ) {
    if (ARecSZ == nullptr)
        return false;
    if (ARecSZ != this)
        TSeznamZakRec::operator=(*ARecSZ);
    return true;
}

QString TSeznamZakRec::GetIdentifikaceStr() const {
    return PairStr(GetKatalogCisloStr(), FCeleJmeno);
}

std::unique_ptr<TSeznamZakRec> TSeznamZakRec::Duplicate() const {
    auto result = std::make_unique<TSeznamZakRec>();
    result->TSeznamZakRec::Assign(this);
    return result;
}

QString TSeznamZakRec::GetKatalogCisloStr() const {
    return NumberStr(FKatalogCislo);
}

// --- TSeznamPrubeznaZakRec -------------------------------------------------------------------

void TSeznamPrubeznaZakRec::Clear() {
    FPKZnamka = 0;
    FPKKlasifikace = 0;
    FDatum = QDate();
    FPoznamka.clear();
}

bool TSeznamPrubeznaZakRec::Assign(const TSeznamZakRec *ARecSZ) {
    if (!TSeznamZakRec::Assign(ARecSZ))
        return false;
    if (const auto *source = dynamic_cast<const TSeznamPrubeznaZakRec *>(ARecSZ)) {
        FPKZnamka = source->FPKZnamka;
        FPKKlasifikace = source->FPKKlasifikace;
        FDatum = source->FDatum;
        FPoznamka = source->FPoznamka;
    }
    return true;
}

std::unique_ptr<TSeznamPrubeznaZakRec> TSeznamPrubeznaZakRec::Duplicate() const {
    auto result = std::make_unique<TSeznamPrubeznaZakRec>();
    result->Assign(this);
    return result;
}

QString TSeznamPrubeznaZakRec::GetDatumStr() const {
    return ShortDateStr(FDatum);
}

// --- TZkouseniRec ----------------------------------------------------------------------------

QString TZkouseniRec::GetVahaStr() const {
    return NumberStr(FVaha);
}

QString TZkouseniRec::GetIdentifikaceStr() const {
    return FZkratka + QStringLiteral(", ") + GetVahaStr() + QStringLiteral(", ") + FPopis;
}
