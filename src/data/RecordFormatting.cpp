#include "data/RecordFormatting.h"

#include "core/Messages.h"
#include "data/RecordTexts.h"

#include <QLocale>

QString NumberStr(int AValue) {
    return AValue == 0 ? QString() : QString::number(AValue);
}

QString PairStr(const QString &AFirst, const QString &ASecond) {
    return AFirst + QStringLiteral(", ") + ASecond;
}

QString ShortDateStr(const QDate &ADate) {
    if (!ADate.isValid())
        return QString();
    return QLocale::system().toString(ADate, QLocale::ShortFormat);
}

QString VyukaStr(int AVyuka) {
    switch (AVyuka) {
    case 0:
        return GetResString(&rsVyukaRozvrh);
    case 1:
        return GetResString(&rsVyukaSuplovano);
    case 2:
        return GetResString(&rsVyukaDozorovano);
    case 3:
        return GetResString(&rsVyukaOdpadla);
    default:
        return QString();
    }
}
