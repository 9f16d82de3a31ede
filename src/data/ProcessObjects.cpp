#include "data/ProcessObjects.h"

#include "core/Settings.h"
#include "data/DataModule.h"
#include "data/SchoolOptions.h"
#include "data/UserAccess.h"

TProcessObjects::TProcessObjects(const QString &AProgramPath)
    : FDataDM(std::make_unique<TDataDM>()), FSettings(std::make_unique<TSettings>(AProgramPath)),
      FOptions(std::make_unique<TOptions>()), FUserAccess(std::make_unique<TUserAccess>()) {}

TProcessObjects::~TProcessObjects() = default;
