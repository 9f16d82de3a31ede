/*
 * Clears or copies a navigation context through its assignment operator, and keeps a stack of
 * owned contexts whose last item is the top.
 */
#include "core/NavigationContext.h"

void NavigationContext::clear() {
    // Assigning a default-built context resets every field to its initial value. The qualified
    // call assigns only this class's part of the object.
    NavigationContext::operator=(NavigationContext());
}

bool NavigationContext::assign(const NavigationContext *navigationContext) {
    if (navigationContext == nullptr)
        return false;
    NavigationContext::operator=(*navigationContext);
    return true;
}

bool NavigationStack::registerContext(std::unique_ptr<NavigationContext> navigationContext) {
    if (navigationContext == nullptr)
        return false;
    add(std::move(navigationContext));
    return true;
}

NavigationContext *NavigationStack::currentContext() const {
    return last();
}

bool NavigationStack::removeCurrentContext() {
    if (isEmpty())
        return false;
    // removeAt destroys the item while the list frees its items, which is the default.
    removeAt(count() - 1);
    return true;
}
