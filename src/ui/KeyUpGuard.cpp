/*
 * Lets a list act on a key release only after the same list saw that key go down: keyDown records
 * the guarded keys, keyUp removes them, and reset clears them all.
 */
#include "ui/KeyUpGuard.h"

#include <QKeyEvent>

void KeyUpGuard::keyDown(const QKeyEvent *event) {
    if (event != nullptr && isGuardedKey(event->key()))
        m_keysDown.insert(event->key());
}

bool KeyUpGuard::keyUp(const QKeyEvent *event) {
    if (event == nullptr || event->isAutoRepeat() || !isGuardedKey(event->key()))
        return false;
    // QSet::remove is true only when the key was recorded, so a release without a press here does
    // not act.
    return m_keysDown.remove(event->key());
}

void KeyUpGuard::reset() {
    m_keysDown.clear();
}

bool KeyUpGuard::isGuardedKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space ||
           key == Qt::Key_Delete;
}
