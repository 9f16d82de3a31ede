#include "data/MainWindowPoster.h"

namespace {
TMainFormPoster *Installed = nullptr;
} // namespace

TMainFormPoster *InstallMainFormPoster(TMainFormPoster *APoster) {
    TMainFormPoster *previous = Installed;
    Installed = APoster;
    return previous;
}

TMainFormPoster *InstalledMainFormPoster() {
    return Installed;
}
