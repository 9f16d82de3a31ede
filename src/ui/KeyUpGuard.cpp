#include "ui/KeyUpGuard.h"

#include <QKeyEvent>

void TKeyUpGuard::KeyDown(const QKeyEvent *AEvent) {
    if (AEvent != nullptr && IsGuardedKey(AEvent->key()))
        FKeysDown.insert(AEvent->key());
}

bool TKeyUpGuard::KeyUp(const QKeyEvent *AEvent) {
    if (AEvent == nullptr || AEvent->isAutoRepeat() || !IsGuardedKey(AEvent->key()))
        return false;
    return FKeysDown.remove(AEvent->key());
}

void TKeyUpGuard::Reset() {
    FKeysDown.clear();
}

bool TKeyUpGuard::IsGuardedKey(int AKey) {
    return AKey == Qt::Key_Return || AKey == Qt::Key_Enter || AKey == Qt::Key_Space ||
           AKey == Qt::Key_Delete;
}
