#pragma once

#include <QSet>

class QKeyEvent;

// For lists that act when Enter, Space or Delete is released: the release counts only when the
// same list also saw the key go down. The Enter that opened a screen, or pressed OK in an
// editor, goes down on the screen before and comes up on the new one; without this guard the
// new screen's list would act on it and open the next screen by itself.
class KeyUpGuard {
public:
    // Notes a key that went down in the list.
    void keyDown(const QKeyEvent *event);
    // True when the released key is Enter, Space or Delete and went down in the list; the key
    // is forgotten either way. Repeats of a held key never act.
    bool keyUp(const QKeyEvent *event);
    // Forgets every key (the list lost the focus: what is released now went down elsewhere).
    void reset();

    // True for the keys the guard is about.
    static bool isGuardedKey(int key);

private:
    QSet<int> m_keysDown;
};
