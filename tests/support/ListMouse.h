#pragma once

#include "ui/OwnerDrawnList.h"

#include <QtTest>

// Presses button over item pressed of list, moves and releases it over item released, as a
// hand that slips to the next row does. Both items must show.
inline void pressAndRelease(OwnerDrawnList *list, int pressed, int released,
                            Qt::MouseButton button = Qt::LeftButton) {
    QWidget *viewport = list->viewport();
    const QPoint from = list->itemRect(pressed).center();
    const QPoint to = list->itemRect(released).center();
    QVERIFY(viewport->rect().contains(from) && viewport->rect().contains(to));
    QTest::mousePress(viewport, button, {}, from);
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, button, {}, to);
}

// Clicks button on item index of list.
inline void clickItem(OwnerDrawnList *list, int index, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(list->viewport(), button, {}, list->itemRect(index).center());
}
