/*
 * Keeps the stack of navigation contexts behind a single global. push and pop change the top, and
 * back steps down unless the top is the dashboard. openNext builds the next screen's context from
 * a copy of the top before pushing it. The stack owns every context, so a pointer from current()
 * lives only until that context is popped or cleared.
 */
#include "data/Navigation.h"

#include "core/Exceptions.h"
#include "core/WindowMessages.h"

#include <algorithm>

Navigation *g_navigation = nullptr;

Navigation::Navigation() {
    ensure(g_navigation == nullptr, QStringLiteral("Only one Navigation may exist."));
    g_navigation = this;
}

Navigation::~Navigation() {
    // Contexts are destroyed while g_navigation still names this object.
    m_contexts.clear();
    g_navigation = nullptr;
}

bool Navigation::push(std::unique_ptr<NavigationContext> context) {
    if (context == nullptr)
        return false;
    m_contexts.add(std::move(context));
    return true;
}

NavigationContext *Navigation::current() const {
    return m_contexts.last();
}

bool Navigation::pop() {
    if (m_contexts.isEmpty())
        return false;
    m_contexts.removeAt(m_contexts.count() - 1);
    return true;
}

void Navigation::clear() {
    m_contexts.clear();
}

bool Navigation::canGoBack() const {
    const NavigationContext *top = current();
    // Both an empty stack and a dashboard top give no way back.
    return top != nullptr && top->message() != WM_DASHBOARD;
}

quint32 Navigation::back() {
    if (!canGoBack())
        return 0;
    pop();
    const NavigationContext *next = current();
    // A stack emptied by the pop still answers the dashboard message, not 0.
    return next != nullptr ? next->message() : WM_DASHBOARD;
}

bool Navigation::openNext(std::initializer_list<quint32> served,
                          std::unique_ptr<NavigationContext> next, quint32 message,
                          const std::function<void(NavigationContext &)> &addChoice, int activeKind,
                          int activeKey1, int activeKey2) {
    NavigationContext *top = current();
    if (top == nullptr || next == nullptr ||
        std::find(served.begin(), served.end(), top->message()) == served.end())
        return false;
    // Reset before the copy so that next starts with ActiveKindRow and zero keys, not the choice
    // meant for the top.
    top->setActiveKind(ActiveKindRow);
    top->setActiveKey1(0);
    top->setActiveKey2(0);
    if (!next->assign(top))
        return false;
    if (addChoice)
        addChoice(*next);
    next->setMessage(message);
    // Set only after the copy, so only the top keeps the chosen row for the way back.
    top->setActiveKind(activeKind);
    top->setActiveKey1(activeKey1);
    top->setActiveKey2(activeKey2);
    return push(std::move(next));
}
