#pragma once

#include <QString>
#include <QtTest>

// Types text into widget one character at a time, also characters outside Latin-1 (Czech
// letters, the dash), which QTest::keyClicks cannot send.
inline void typeText(QWidget *widget, const QString &text) {
    for (const QChar c : text) {
        const Qt::Key key = c == u' ' ? Qt::Key_Space : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, widget, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, key, QString(c), Qt::NoModifier);
    }
}
