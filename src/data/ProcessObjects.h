#pragma once

#include <QString>

#include <memory>

class TDataDM;
class TOptions;
class TSettings;
class TUserAccess;

// The objects that live as long as the program: the data module, the settings, the school and
// the logged-in user. This is their one owner; the program's entry creates it before the main
// window, and tests build the client the same way. While each object lives, it is named by its
// global (DataDM, Settings, Options, UserAccess), which it sets and clears itself. They go in
// the reverse order: user, school, settings, and the data module last.
class TProcessObjects {
public:
    // AProgramPath is the executable's path for the settings; empty means the real one.
    explicit TProcessObjects(const QString &AProgramPath = QString());
    ~TProcessObjects();
    TProcessObjects(const TProcessObjects &) = delete;
    TProcessObjects &operator=(const TProcessObjects &) = delete;

private:
    std::unique_ptr<TDataDM> FDataDM;
    std::unique_ptr<TSettings> FSettings;
    std::unique_ptr<TOptions> FOptions;
    std::unique_ptr<TUserAccess> FUserAccess;
};
