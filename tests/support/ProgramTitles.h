#pragma once

#include "ui/TitleBar.h"

class NavigationContext;

// What the program's own screen for message declares for the title bar under context; a
// lesson record shows its entry page when entryPage, else its absence page. The screen is
// made for the question and goes again; a message without a screen gives a hidden bar.
TitleBarContent programTitleBar(unsigned message, const NavigationContext *context,
                                bool entryPage = false);
