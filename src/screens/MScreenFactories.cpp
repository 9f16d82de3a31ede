/*
 * Fills ARegistry with a frame factory for each window message that opens a screen: one frame type
 * each for the access point, connection and dashboard messages, and the same login frame type for
 * all three login messages.
 */
#include "screens/MScreenFactories.h"

#include "core/MWindowMessages.h"
#include "screens/MVMPrihlaseni_FR.h"
#include "screens/MVMPripojeni_FR.h"
#include "screens/MVMPristupovyBod_FR.h"
#include "screens/MVMRozcestnik_FR.h"
#include "ui/MScreenRegistry.h"

void RegisterScreens(TScreenRegistry &ARegistry) {
    ARegistry.Register(WM_PRISTUPOVY_BOD, &CreateFrame<TPristupovyBodFrame>);
    ARegistry.Register(WM_PRIPOJENI, &CreateFrame<TPripojeniFrame>);
    // The login screen also comes back after a failure and after an automatic logout.
    ARegistry.Register(WM_PRIHLASENI, &CreateFrame<TPrihlaseniFrame>);
    ARegistry.Register(WM_PRIHLASENI_ODHLASEN, &CreateFrame<TPrihlaseniFrame>);
    ARegistry.Register(WM_PRIHLASENI_CHYBA, &CreateFrame<TPrihlaseniFrame>);
    ARegistry.Register(WM_ROZCESTNIK, &CreateFrame<TRozcestnikFrame>);
}
