#pragma once

class ScreenRegistry;

// Registers every screen of the program under the navigation messages that open it.
void registerScreens(ScreenRegistry &registry);
