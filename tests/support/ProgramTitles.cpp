/*
 * Builds a screen from the program's own registry only to ask it for its title bar, after
 * switching a lesson record to page 0 or 1. An unknown message yields a default TitleBarContent.
 */
#include "support/ProgramTitles.h"

#include "screens/LessonRecord.h"
#include "screens/ScreenFactories.h"
#include "ui/ScreenRegistry.h"

#include <memory>

TitleBarContent programTitleBar(unsigned message, const NavigationContext *context,
                                bool entryPage) {
    ScreenRegistry registry;
    registerScreens(registry);
    const std::unique_ptr<Screen> screen(registry.create(message, nullptr));
    if (screen == nullptr)
        return TitleBarContent();
    if (auto *lesson = dynamic_cast<LessonRecord *>(screen.get()))
        lesson->pageControl()->setCurrentIndex(entryPage ? 0 : 1);
    return screen->titleBar(context);
}
