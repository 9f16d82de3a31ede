#pragma once

class TScreenRegistry;

// Registers every screen of the program under the navigation messages that open it.
void RegisterScreens(TScreenRegistry &ARegistry);
