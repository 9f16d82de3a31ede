#pragma once

#include <QtGlobal>

// How the data module reaches the main window without knowing about widgets: the main window
// installs a poster for its lifetime; without one, messages for it are dropped.
class TMainFormPoster {
public:
    virtual ~TMainFormPoster() = default;

    // Queues the window message AMsg with its two parameters; it is handled later, after the
    // current handler has finished. Never handled synchronously.
    virtual void PostMainFormMessage(quint32 AMsg, qintptr AWParam, qintptr ALParam) = 0;
};

// Installs APoster (not owned; null uninstalls) and returns the one installed before.
TMainFormPoster *InstallMainFormPoster(TMainFormPoster *APoster);
TMainFormPoster *InstalledMainFormPoster();
