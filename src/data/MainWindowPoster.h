#pragma once

#include <QtGlobal>

// How the data module reaches the main window without knowing about widgets: the main window
// installs a poster for its lifetime; without one, messages for it are dropped.
class MainWindowPoster {
public:
    virtual ~MainWindowPoster() = default;

    // Queues the window message msg with its two parameters; it is handled later, after the
    // current handler has finished. Never handled synchronously.
    virtual void postMainWindowMessage(quint32 msg, qintptr wParam, qintptr lParam) = 0;
};

// Installs poster (not owned; null uninstalls) and returns the one installed before.
MainWindowPoster *installMainWindowPoster(MainWindowPoster *poster);
MainWindowPoster *installedMainWindowPoster();
