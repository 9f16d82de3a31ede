#include "data/ClassBookItems.h"

#include "data/RecordFormatting.h"

namespace {

// "12." for 12; empty for 0.
QString PoradiText(int APoradi) {
    return APoradi == 0 ? QString() : QString::number(APoradi) + QLatin1Char('.');
}

} // namespace

// --- TTridniKnihaPrehledRec ------------------------------------------------------------------

void TTridniKnihaPrehledRec::Clear() {
    TTridniKnihaPrehledRec::operator=(TTridniKnihaPrehledRec());
}

bool TTridniKnihaPrehledRec::Assign(const TTridniKnihaPrehledRec *ARecP) {
    if (ARecP == nullptr)
        return false;
    if (ARecP != this)
        TTridniKnihaPrehledRec::operator=(*ARecP);
    return true;
}

std::unique_ptr<TTridniKnihaPrehledRec> TTridniKnihaPrehledRec::Duplicate() const {
    auto result = std::make_unique<TTridniKnihaPrehledRec>();
    result->Assign(this);
    return result;
}

QString TTridniKnihaPrehledRec::GetPoradiStr() const {
    return PoradiText(FPoradi);
}

QString TTridniKnihaPrehledRec::GetVyukaStr() const {
    return ::VyukaStr(FVyuka);
}

// --- TTridniKnihaTemaRec ---------------------------------------------------------------------

TTridniKnihaTemaRec::TTridniKnihaTemaRec(const QDate &ADatum, const QString &ATema)
    : FDatum(ADatum), FTema(ATema) {}

QString TTridniKnihaTemaRec::DatumStr() const {
    return ShortDateStr(FDatum);
}

// --- TTridniKnihaZaznamRec -------------------------------------------------------------------

void TTridniKnihaZaznamRec::Clear() {
    *this = TTridniKnihaZaznamRec();
}

bool TTridniKnihaZaznamRec::Assign(const TTridniKnihaZaznamRec *ARecTKZ) {
    if (ARecTKZ == this)
        return true;
    Clear();
    if (ARecTKZ == nullptr)
        return false;
    *this = *ARecTKZ;
    return true;
}

std::unique_ptr<TTridniKnihaZaznamRec> TTridniKnihaZaznamRec::Duplicate() const {
    auto result = std::make_unique<TTridniKnihaZaznamRec>();
    result->Assign(this);
    return result;
}

QString TTridniKnihaZaznamRec::DatumStr() const {
    return ShortDateStr(FDatum);
}

QString TTridniKnihaZaznamRec::PoradiStr() const {
    return PoradiText(FPoradi);
}

QString TTridniKnihaZaznamRec::VyukaStr() const {
    return ::VyukaStr(FVyuka);
}

QString TTridniKnihaZaznamRec::AkceStr() const {
    return NumberStr(FAkce);
}
