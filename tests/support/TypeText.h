#pragma once

#include <QString>
#include <QtTest>

// Types AText into AWidget one character at a time, also characters outside Latin-1 (Czech
// letters, the dash), which QTest::keyClicks cannot send.
inline void TypeText(QWidget *AWidget, const QString &AText) {
    for (const QChar c : AText) {
        const Qt::Key key = c == u' ' ? Qt::Key_Space : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, AWidget, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, AWidget, key, QString(c), Qt::NoModifier);
    }
}
