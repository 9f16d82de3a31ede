#pragma once

#include <QStringList>

#include <functional>
#include <map>

class QWidget;
class NavigationContext;
class Screen;

// Which screen each navigation message opens. The main window knows screens only through
// Screen: the screens register a factory per message number and the program entry hands
// the filled registry to the main window. A number without a factory has no screen yet.
class ScreenRegistry {
public:
    using ScreenFactory = std::function<Screen *(QWidget *owner)>;
    // The order text and the identification text of the grade column that a grading context
    // carries; an empty list when it carries none.
    using ContextText = std::function<QStringList(const NavigationContext *context)>;

    // Replaces the factory of msg.
    void registerScreen(unsigned msg, ScreenFactory factory);
    bool contains(unsigned msg) const;
    // A new screen for msg owned by owner; null when no screen is registered for it.
    Screen *create(unsigned msg, QWidget *owner) const;

    // The column text of the grade sheet's and grade editor's subtitle.
    void setColumnText(ContextText text) { m_columnText = std::move(text); }
    QStringList columnText(const NavigationContext *context) const;

private:
    std::map<unsigned, ScreenFactory> m_factories;
    ContextText m_columnText;
};
