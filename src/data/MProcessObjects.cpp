/*
 * Creates the data module, the settings (given the program path), the options and the user access,
 * and owns them until destruction.
 */
#include "data/MProcessObjects.h"

#include "core/MSettings.h"
#include "data/MOptions.h"
#include "data/MUserAccess.h"
#include "data/MVMData_DM.h"

TProcessObjects::TProcessObjects(const QString &AProgramPath)
    : FDataDM(std::make_unique<TDataDM>()), FSettings(std::make_unique<TSettings>(AProgramPath)),
      FOptions(std::make_unique<TOptions>()), FUserAccess(std::make_unique<TUserAccess>()) {}

// Defined here, where the owned types are complete.
TProcessObjects::~TProcessObjects() = default;
