#pragma once

#include "core/OwningList.h"
#include "data/NavigationContext.h"

#include <QtGlobal>

#include <functional>
#include <initializer_list>
#include <memory>

// Where the user is and how they came there: one navigation context per screen opened since
// the dashboard, the top one describing the screen shown. The main window and the screens move
// through it; nothing else keeps contexts.
class Navigation {
public:
    // Becomes g_navigation; only one may exist.
    Navigation();
    ~Navigation();
    Navigation(const Navigation &) = delete;
    Navigation &operator=(const Navigation &) = delete;

    // Pushes context and takes ownership; false for null.
    bool push(std::unique_ptr<NavigationContext> context);
    // The top context (still owned here), or null when there is none.
    NavigationContext *current() const;
    // Pops and destroys the top context; false when there is none.
    bool pop();
    // Forgets every context (a new login starts from the dashboard).
    void clear();
    bool isEmpty() const { return m_contexts.isEmpty(); }

    // True while there is a step back: a top context that is not the dashboard's, the bottom
    // of the way.
    bool canGoBack() const;
    // One step back: the top context goes. The message of the screen to show then; 0 when
    // there is no way back.
    quint32 back();
    // The way to the next screen: only while the top context's message is one of served, the
    // top forgets its row to reselect; next gets a copy of the top, then addChoice adds the
    // chosen row's data, and its message becomes message; the top records the chosen row
    // (activeKind, activeKey1, activeKey2) for the way back, and next is pushed. False, with
    // nothing pushed, when the top does not allow it.
    bool openNext(std::initializer_list<quint32> served, std::unique_ptr<NavigationContext> next,
                  quint32 message, const std::function<void(NavigationContext &)> &addChoice,
                  int activeKind, int activeKey1, int activeKey2);

private:
    OwningList<NavigationContext> m_contexts;
};

// The one navigation; null before it is created and after it is destroyed.
extern Navigation *g_navigation;
