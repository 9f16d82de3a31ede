#include "screens/TypingLimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolTip>
#include <QtTest>

// Typing and pasting stop at the limit; a longer text set by the program stays whole and may
// be shortened but not lengthened. A key the limit stops shows the count for a moment.
class TestTypingLimit : public QObject {
    Q_OBJECT

private slots:
    void init();
    void typingStopsAtTheLimit_data();
    void typingStopsAtTheLimit();
    void memoStopsAtTheLimit_data();
    void memoStopsAtTheLimit();
};

namespace {

// The hint shown now, empty when none shows.
QString shownHint() {
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

void TestTypingLimit::init() {
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
}

void TestTypingLimit::typingStopsAtTheLimit_data() {
    // loaded: the program's text; cursor: where the user starts (-1: at the end); typed: keys
    // ("<" is Backspace) or, with paste, one inserted text; expected: the text afterwards.
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("expected");
    // hint: the count the stopped key shows (limit 10), empty when no key was stopped.
    QTest::addColumn<QString>("hint");
    const QString full = QStringLiteral("Nejvýše 10 znaků (10/10)");
    QTest::newRow("fits") << "ab" << -1 << "cd" << false << "abcd"
                          << "";
    QTest::newRow("up to the limit") << "abcdefgh" << -1 << "ij" << false << "abcdefghij"
                                     << "";
    QTest::newRow("stops at the limit")
        << "abcdefgh" << -1 << "ijk" << false << "abcdefghij" << full;
    QTest::newRow("in the middle") << "abcdefgh" << 2 << "XYZ" << false << "abXYcdefgh" << full;
    QTest::newRow("a paste is cut to fit") << "abcdefgh" << 4 << "12345" << true << "abcd12efgh"
                                           << "";
    QTest::newRow("a longer loaded text stays whole")
        << "abcdefghijkl" << -1 << "" << false << "abcdefghijkl"
        << "";
    QTest::newRow("and takes no more") << "abcdefghijkl" << -1 << "m" << false << "abcdefghijkl"
                                       << "Nejvýše 10 znaků (12/10)";
    QTest::newRow("may be shortened") << "abcdefghijkl" << -1 << "<<" << false << "abcdefghij"
                                      << "";
    QTest::newRow("then typed up to the limit")
        << "abcdefghijkl" << -1 << "<<<<xyz" << false << "abcdefghxy" << full;
}

void TestTypingLimit::typingStopsAtTheLimit() {
    QFETCH(QString, loaded);
    QFETCH(int, cursor);
    QFETCH(QString, typed);
    QFETCH(bool, paste);
    QFETCH(QString, expected);
    QFETCH(QString, hint);
    QLineEdit edit;
    new TypingLimit(&edit, 10);
    edit.show();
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
    QCOMPARE(shownHint(), hint);
}

void TestTypingLimit::memoStopsAtTheLimit_data() {
    // As for the edit box, with a paste of several lines.
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("hint");
    const QString full = QStringLiteral("Nejvýše 10 znaků (10/10)");
    QTest::newRow("fits") << "ab"
                          << "cd" << false << "abcd"
                          << "";
    QTest::newRow("stops at the limit") << "abcdefgh"
                                        << "ijk" << false << "abcdefghij" << full;
    QTest::newRow("a paste is cut") << "abcdefgh"
                                    << "1\n2\n3" << true << "abcdefgh1\n"
                                    << full;
    QTest::newRow("a longer loaded text takes no more") << "abcdefghijkl"
                                                        << "m" << false << "abcdefghijkl"
                                                        << "Nejvýše 10 znaků (12/10)";
    QTest::newRow("and may be shortened") << "abcdefghijkl"
                                          << "<" << false << "abcdefghijk"
                                          << "";
}

void TestTypingLimit::memoStopsAtTheLimit() {
    QFETCH(QString, loaded);
    QFETCH(QString, typed);
    QFETCH(bool, paste);
    QFETCH(QString, expected);
    QFETCH(QString, hint);
    QPlainTextEdit memo;
    auto *limit = new MemoTypingLimit(&memo, 10);
    limit->setText(loaded);
    memo.show();
    memo.moveCursor(QTextCursor::End);
    if (paste) {
        memo.insertPlainText(typed);
    } else {
        for (const QChar c : typed)
            if (c == u'<')
                QTest::keyClick(&memo, Qt::Key_Backspace);
            else
                QTest::keyClicks(&memo, QString(c));
    }
    QCOMPARE(memo.toPlainText(), expected);
    QCOMPARE(shownHint(), hint);
}

QTEST_MAIN(TestTypingLimit)
#include "TestTypingLimit.moc"
