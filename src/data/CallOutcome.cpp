/*
 * Holds one installed listener in a file-local pointer; installing replaces it and returns the one
 * it replaced.
 */
#include "data/CallOutcome.h"

namespace {
CallOutcomeListener *Installed = nullptr;
} // namespace

CallOutcomeListener *installCallOutcomeListener(CallOutcomeListener *listener) {
    CallOutcomeListener *previous = Installed;
    Installed = listener;
    return previous;
}

CallOutcomeListener *installedCallOutcomeListener() {
    return Installed;
}
