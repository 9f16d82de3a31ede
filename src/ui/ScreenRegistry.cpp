/*
 * Maps message numbers to screen factories. An empty factory counts as absent in both contains and
 * create.
 */
#include "ui/ScreenRegistry.h"

void ScreenRegistry::registerScreen(unsigned msg, ScreenFactory factory) {
    m_factories[msg] = std::move(factory);
}

bool ScreenRegistry::contains(unsigned msg) const {
    const auto it = m_factories.find(msg);
    return it != m_factories.end() && it->second;
}

Screen *ScreenRegistry::create(unsigned msg, QWidget *owner) const {
    const auto it = m_factories.find(msg);
    if (it == m_factories.end() || !it->second)
        return nullptr;
    return it->second(owner);
}
