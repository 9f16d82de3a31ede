#include "screens/TypingLimit.h"

#include <QLineEdit>
#include <QtTest>

// Typing and pasting stop at the limit; a longer text set by the program stays whole and may
// be shortened but not lengthened.
class TestTypingLimit : public QObject {
    Q_OBJECT

private slots:
    void typingStopsAtTheLimit_data();
    void typingStopsAtTheLimit();
};

void TestTypingLimit::typingStopsAtTheLimit_data() {
    // loaded: the program's text; cursor: where the user starts (-1: at the end); typed: keys
    // ("<" is Backspace) or, with paste, one inserted text; expected: the text afterwards.
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fits") << "ab" << -1 << "cd" << false << "abcd";
    QTest::newRow("stops at the limit") << "abcdefgh" << -1 << "ijk" << false << "abcdefghij";
    QTest::newRow("in the middle") << "abcdefgh" << 2 << "XYZ" << false << "abXYcdefgh";
    QTest::newRow("a paste is cut to fit") << "abcdefgh" << 4 << "12345" << true << "abcd12efgh";
    QTest::newRow("a longer loaded text stays whole")
        << "abcdefghijkl" << -1 << "" << false << "abcdefghijkl";
    QTest::newRow("and takes no more") << "abcdefghijkl" << -1 << "m" << false << "abcdefghijkl";
    QTest::newRow("may be shortened") << "abcdefghijkl" << -1 << "<<" << false << "abcdefghij";
    QTest::newRow("then typed up to the limit")
        << "abcdefghijkl" << -1 << "<<<<xyz" << false << "abcdefghxy";
}

void TestTypingLimit::typingStopsAtTheLimit() {
    QFETCH(QString, loaded);
    QFETCH(int, cursor);
    QFETCH(QString, typed);
    QFETCH(bool, paste);
    QFETCH(QString, expected);
    QLineEdit edit;
    new TypingLimit(&edit, 10);
    TypingLimit::setText(&edit, loaded);
    QCOMPARE(edit.text(), loaded);
    edit.setCursorPosition(cursor < 0 ? static_cast<int>(loaded.size()) : cursor);
    if (paste) {
        // What a paste does with the clipboard's text.
        edit.insert(typed);
    } else {
        for (const QChar c : typed)
            if (c == u'<')
                QTest::keyClick(&edit, Qt::Key_Backspace);
            else
                QTest::keyClicks(&edit, QString(c));
    }
    QCOMPARE(edit.text(), expected);
}

QTEST_MAIN(TestTypingLimit)
#include "TestTypingLimit.moc"
