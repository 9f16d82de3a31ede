/*
 * Holds the single installed poster in a file-local pointer; installing swaps it and returns the
 * previous one.
 */
#include "data/MainWindowPoster.h"

namespace {
MainWindowPoster *Installed = nullptr;
} // namespace

MainWindowPoster *installMainWindowPoster(MainWindowPoster *poster) {
    MainWindowPoster *previous = Installed;
    Installed = poster;
    return previous;
}

MainWindowPoster *installedMainWindowPoster() {
    return Installed;
}
