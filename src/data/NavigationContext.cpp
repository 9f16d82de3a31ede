/*
 * Resets and copies a context's own fields through its protected copy assignment.
 */
#include "data/NavigationContext.h"

void NavigationContext::clear() {
    // The qualified call leaves subclass fields untouched.
    NavigationContext::operator=(NavigationContext());
}

bool NavigationContext::assign(const NavigationContext *navigationContext) {
    if (navigationContext == nullptr)
        return false;
    NavigationContext::operator=(*navigationContext);
    return true;
}
