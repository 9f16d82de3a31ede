#include "data/CodeListItems.h"

#include "data/RecordFormatting.h"

namespace {

QString HourText(int AHour) {
    return QString::number(AHour);
}

// Always at least two digits: 5 -> "05", 0 -> "00".
QString MinuteText(int AMinute) {
    QString text = AMinute == 0 ? QStringLiteral("00") : QString::number(AMinute);
    while (text.size() < 2)
        text.prepend(u'0');
    return text;
}

} // namespace

TVyucHodinaRec::TVyucHodinaRec(int APKHodina, const QString &AZkratka, int AZacatekHod,
                               int AZacatekMin, int AKonecHod, int AKonecMin)
    : FPKHodina(APKHodina), FZkratka(AZkratka), FZacatekHod(AZacatekHod), FZacatekMin(AZacatekMin),
      FKonecHod(AKonecHod), FKonecMin(AKonecMin) {}

QString TVyucHodinaRec::ZacatekHodStr() const {
    return HourText(FZacatekHod);
}

QString TVyucHodinaRec::ZacatekMinStr() const {
    return MinuteText(FZacatekMin);
}

QString TVyucHodinaRec::ZacatekStr() const {
    return ZacatekHodStr() + u':' + ZacatekMinStr();
}

QString TVyucHodinaRec::KonecHodStr() const {
    return HourText(FKonecHod);
}

QString TVyucHodinaRec::KonecMinStr() const {
    return MinuteText(FKonecMin);
}

QString TVyucHodinaRec::KonecStr() const {
    return KonecHodStr() + u':' + KonecMinStr();
}

QString TVyucHodinaRec::TimeStr() const {
    return ZacatekStr() + QStringLiteral(" - ") + KonecStr();
}

TKlasSkupinaRec::TKlasSkupinaRec(int APKKlasSkupina, int APKSkupina, const QString &AZkratka,
                                 const QString &APopis, const QString &AOznaceniTK)
    : FPKKlasSkupina(APKKlasSkupina), FPKSkupina(APKSkupina), FZkratka(AZkratka), FPopis(APopis),
      FOznaceniTK(AOznaceniTK) {}

QString TKlasSkupinaRec::IdentifikaceStr() const {
    return PairStr(FZkratka, FPopis);
}

QString TUcitelRec::GetIdentifikaceStr() const {
    return PairStr(FZkratka, FCeleJmeno);
}
