#pragma once

#include "data/DataModule.h"

#include <QString>

// The code lists' texts as the class book screens show them: empty without the data module.

inline QString PrSkolaZkratkaText(int APKPredmet) {
    return DataDM != nullptr ? DataDM->GetPrSkolaZkratka(APKPredmet) : QString();
}

inline QString PrSkolaNazevText(int APKPredmet) {
    return DataDM != nullptr ? DataDM->GetPrSkolaNazev(APKPredmet) : QString();
}

inline QString TridaZkratkaText(int APKTrida) {
    return DataDM != nullptr ? DataDM->GetTridaZkratka(APKTrida) : QString();
}

inline QString UcitelCeleJmenoText(int APKUcitel) {
    return DataDM != nullptr ? DataDM->GetUcitelCeleJmeno(APKUcitel) : QString();
}
