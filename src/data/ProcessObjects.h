#pragma once

#include <QString>

#include <memory>

class DataModule;
class Navigation;
class SchoolOptions;
class Settings;
class UserAccess;

// The objects that live as long as the program: the data module, the settings, the school,
// the logged-in user and the navigation. This is their one owner; the program's entry creates it
// before the main window, and tests build the client the same way. While each object lives, it is
// named by its global (g_dataModule, g_settings, g_schoolOptions, g_userAccess, g_navigation),
// which it sets and clears itself. They go in the reverse order: navigation, user, school,
// settings, and the data module last.
class ProcessObjects {
public:
    // programPath is the executable's path for the settings; empty means the real one.
    explicit ProcessObjects(const QString &programPath = QString());
    ~ProcessObjects();
    ProcessObjects(const ProcessObjects &) = delete;
    ProcessObjects &operator=(const ProcessObjects &) = delete;

private:
    std::unique_ptr<DataModule> m_dataModule;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<SchoolOptions> m_options;
    std::unique_ptr<UserAccess> m_userAccess;
    std::unique_ptr<Navigation> m_navigation;
};
