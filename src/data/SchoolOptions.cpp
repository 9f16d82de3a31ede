#include "data/SchoolOptions.h"

#include "core/Exceptions.h"

TOptions *Options = nullptr;

TOptions::TOptions()
    : FUdajeSkolaRec(std::make_unique<TUdajeSkolaRec>()),
      FSkolniRokRec(std::make_unique<TSkolniRokRec>()) {
    Assert(Options == nullptr, QStringLiteral("Only one TOptions may exist."));
    Options = this;
}

TOptions::~TOptions() {
    if (Options == this)
        Options = nullptr;
    FSkolniRokRec.reset();
    FUdajeSkolaRec.reset();
}

QString TOptions::SkolaNazev() const {
    return FUdajeSkolaRec ? FUdajeSkolaRec->Nazev() : QString();
}

QString TOptions::SkolaAdresa() const {
    return FUdajeSkolaRec ? FUdajeSkolaRec->Adresa() : QString();
}

QString TOptions::SkolniRok() const {
    return FSkolniRokRec ? FSkolniRokRec->SkolniRok() : QString();
}

int TOptions::Pololeti() const {
    return FSkolniRokRec ? FSkolniRokRec->Pololeti() : 0;
}

QString TOptions::PololetiStr() const {
    return FSkolniRokRec ? FSkolniRokRec->PololetiStr() : QString();
}

void TOptions::SetRecords(std::unique_ptr<TUdajeSkolaRec> AUdajeSkola,
                          std::unique_ptr<TSkolniRokRec> ASkolniRok) {
    FUdajeSkolaRec = std::move(AUdajeSkola);
    FSkolniRokRec = std::move(ASkolniRok);
}
