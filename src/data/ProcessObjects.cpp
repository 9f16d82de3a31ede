/*
 * Builds the program-wide objects in member declaration order, and the unique_ptr members destroy
 * them in reverse.
 */
#include "data/ProcessObjects.h"

#include "core/Settings.h"
#include "data/DataModule.h"
#include "data/Navigation.h"
#include "data/SchoolOptions.h"
#include "data/UserAccess.h"

ProcessObjects::ProcessObjects(const QString &programPath)
    : m_dataModule(std::make_unique<DataModule>()),
      m_settings(std::make_unique<Settings>(programPath)),
      m_options(std::make_unique<SchoolOptions>()), m_userAccess(std::make_unique<UserAccess>()),
      m_navigation(std::make_unique<Navigation>()) {}

ProcessObjects::~ProcessObjects() = default;
