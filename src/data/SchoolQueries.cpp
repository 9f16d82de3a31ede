#include "data/SchoolQueries.h"

#include "data/RecordFormatting.h"
#include "protocol/Request.h"
#include "protocol/Response.h"

TUdajeSkolaRec::TUdajeSkolaRec() {
    TUdajeSkolaRec::InitData();
}

QString TUdajeSkolaRec::GetMethodName() const {
    return QStringLiteral("INFORMACE_SKOLA");
}

bool TUdajeSkolaRec::InitData() {
    FNazev.clear();
    FAdresa.clear();
    return true;
}

bool TUdajeSkolaRec::DataToRequest(TRequest *ARequest) {
    return ARequest != nullptr;
}

bool TUdajeSkolaRec::ResponseToData(TResponse *AResponse) {
    if (AResponse == nullptr)
        return false;
    FNazev = ReadString(*AResponse, QStringLiteral("NAZEV"));
    FAdresa = ReadString(*AResponse, QStringLiteral("ADRESA"));
    return true;
}

TSkolniRokRec::TSkolniRokRec() {
    TSkolniRokRec::InitData();
}

QString TSkolniRokRec::GetMethodName() const {
    return QStringLiteral("AKTUALNI_SEZONA");
}

bool TSkolniRokRec::InitData() {
    FSkolniRok.clear();
    FPololeti = 0;
    return true;
}

bool TSkolniRokRec::DataToRequest(TRequest *ARequest) {
    return ARequest != nullptr;
}

bool TSkolniRokRec::ResponseToData(TResponse *AResponse) {
    if (AResponse == nullptr)
        return false;
    FSkolniRok = ReadString(*AResponse, QStringLiteral("SKOLNI_ROK"));
    FPololeti = ReadInt(*AResponse, QStringLiteral("POLOLETI"));
    return true;
}

QString TSkolniRokRec::GetPololetiStr() const {
    return NumberStr(FPololeti);
}
