#pragma once

#include <functional>
#include <map>

class QWidget;
class Screen;

// Which screen each navigation message opens. The main window knows screens only through
// Screen: the screens register a factory per message number and the program entry hands
// the filled registry to the main window. A number without a factory has no screen yet.
class ScreenRegistry {
public:
    using ScreenFactory = std::function<Screen *(QWidget *owner)>;

    // Replaces the factory of msg.
    void registerScreen(unsigned msg, ScreenFactory factory);
    bool contains(unsigned msg) const;
    // A new screen for msg owned by owner; null when no screen is registered for it.
    Screen *create(unsigned msg, QWidget *owner) const;

private:
    std::map<unsigned, ScreenFactory> m_factories;
};
