/*
 * Checks the text helpers and the message layer with Qt Test. Data-driven rows pin down token,
 * padToLength and formatText, including their edge cases. The later tests watch how showError,
 * showInformation and the wait calls reach whichever notifier is installed. A RecordingNotifier
 * installs itself while it lives and records each call it receives as a string, so a test can
 * assert on the exact sequence of calls. With no notifier installed, messages land in the Qt log
 * as warnings, which the last test relies on.
 */
#include "core/Exceptions.h"
#include "core/Messages.h"
#include "core/TextRoutines.h"
#include "support/RecordingNotifier.h"

#include <QtTest>

class TestMessages : public QObject {
    Q_OBJECT
private slots:
    // Rows show that token counts fields from 1 and that a field between two adjacent delimiters
    // is empty rather than skipped. An index of 0, an index past the last field, empty text or an
    // empty delimiter all give an empty string, and with no delimiter in the text the whole text
    // is field 1.
    void getToken_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first") << "a:b:c"
                               << ":" << 1 << "a";
        QTest::newRow("middle") << "a:b:c"
                                << ":" << 2 << "b";
        QTest::newRow("last") << "a:b:c"
                              << ":" << 3 << "c";
        QTest::newRow("past the end") << "a:b:c"
                                      << ":" << 4 << "";
        QTest::newRow("trailing delimiter adds no field") << "a:b:"
                                                          << ":" << 3 << "";
        QTest::newRow("empty field inside") << "a::c"
                                            << ":" << 2 << "";
        QTest::newRow("after an empty field") << "a::c"
                                              << ":" << 3 << "c";
        QTest::newRow("leading delimiter") << ":a"
                                           << ":" << 1 << "";
        QTest::newRow("no delimiter in text") << "abc"
                                              << ":" << 1 << "abc";
        // The delimiter is matched as a whole string, so "<>" splits "x<>y<>z" into three fields
        // and field 2 is "y".
        QTest::newRow("longer delimiter") << "x<>y<>z"
                                          << "<>" << 2 << "y";
        QTest::newRow("empty text") << ""
                                    << ":" << 1 << "";
        QTest::newRow("empty delimiter") << "a:b"
                                         << "" << 1 << "";
        QTest::newRow("index 0") << "a:b"
                                 << ":" << 0 << "";
    }
    void getToken() {
        QFETCH(QString, text);
        QFETCH(QString, delimiter);
        QFETCH(int, index);
        QFETCH(QString, expected);
        QCOMPARE(token(text, delimiter, index), expected);
    }

    // Rows show that the fill string is repeated in front of the text until the length is reached
    // or passed, and that text longer than the length is cut to its first characters, as "12345"
    // to 3 gives "123". A multi-character fill is not trimmed: "ab" twice in front of "x" gives
    // "ababx", one past the length of 4. An empty fill leaves the text as it is.
    void padToLength_data() {
        QTest::addColumn<QString>("fill");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero fill") << "0"
                                   << "7" << 3 << "007";
        QTest::newRow("cut to length") << "0"
                                       << "12345" << 3 << "123";
        QTest::newRow("exact length") << "0"
                                      << "123" << 3 << "123";
        QTest::newRow("empty text") << " "
                                    << "" << 2 << "  ";
        QTest::newRow("empty fill") << ""
                                    << "7" << 3 << "7";
        QTest::newRow("longer fill overshoots") << "ab"
                                                << "x" << 4 << "ababx";
        QTest::newRow("length 0") << "0"
                                  << "12" << 0 << "";
    }
    void padToLength() {
        QFETCH(QString, fill);
        QFETCH(QString, text);
        QFETCH(int, length);
        QFETCH(QString, expected);
        // The global qualifier is needed because the slot of the same name hides the free
        // function.
        QCOMPARE(::padToLength(fill, text, length), expected);
    }

    // On this build windowsName() is expected to give a null QString.
    void windowsNameIsEmptyHere() { QCOMPARE(windowsName(), QString()); }

    // Rows cover %s, %d, %x, %X and %% for a literal percent sign. They show that arguments are
    // consumed in order and that text substituted from an argument is not scanned again for
    // directives.
    void formatText_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text") << "Chyba: %s" << QVariantList{QStringLiteral("disk")}
                              << "Chyba: disk";
        QTest::newRow("two in order")
            << "%s=%d" << QVariantList{QStringLiteral("Port"), 7077} << "Port=7077";
        QTest::newRow("negative") << "%d" << QVariantList{-5} << "-5";
        QTest::newRow("hex") << "%x/%X" << QVariantList{255, 255} << "ff/FF";
        QTest::newRow("percent sign")
            << "100%% %s" << QVariantList{QStringLiteral("ok")} << "100% ok";
        QTest::newRow("argument holding a directive")
            << "%s %s" << QVariantList{QStringLiteral("%d"), 1} << "%d 1";
        // Arguments beyond those the format uses are ignored without an error.
        QTest::newRow("extra arguments ignored") << "x" << QVariantList{1} << "x";
    }
    void formatText() {
        QFETCH(QString, format);
        QFETCH(QVariantList, args);
        QFETCH(QString, expected);
        QCOMPARE(::formatText(format, args), expected);
    }

    // Too few arguments, an unknown directive such as %q, or a lone % at the end of the format
    // each make formatText throw AssertionFailed instead of returning text.
    void formatTextRejectsBrokenFormats() {
        QVERIFY_THROWS_EXCEPTION(AssertionFailed, ::formatText(QStringLiteral("%s %s"), {1}));
        QVERIFY_THROWS_EXCEPTION(AssertionFailed, ::formatText(QStringLiteral("%q"), {1}));
        QVERIFY_THROWS_EXCEPTION(AssertionFailed, ::formatText(QStringLiteral("50%"), {}));
    }

    // A null resource pointer gives a null QString from both uiText and resStringFmt, whatever the
    // arguments. A real resource gives its Czech text, and resStringFmt fills the directive in
    // that text from the argument list.
    void resourceStrings() {
        QCOMPARE(uiText(nullptr), QString());
        QCOMPARE(resStringFmt(nullptr, {1}), QString());
        QCOMPARE(uiText(&textCfgActivationKey), QStringLiteral("Aktivační klíč"));
        QCOMPARE(resStringFmt(&textSaveConfigurationError, {QStringLiteral("No space")}),
                 QStringLiteral("Při ukládání nastavení nastala chyba, nastavení nebylo "
                                "uloženo.\r\n\r\nChyba: No space"));
    }

    // Each error or information box is bracketed by two processPendingMessages calls, one before
    // and one after, so the record for two boxes holds four process entries. The second half
    // clears the record and checks through messages(), whose list leaves the process entries out,
    // that the resource overloads show the resource text, formatted where arguments are given.
    void boxesGoThroughTheNotifierWithPendingMessagesAround() {
        RecordingNotifier notifier;
        showError(QStringLiteral("E"));
        showInformation(QStringLiteral("I"));
        QCOMPARE(notifier.calls, QStringList({"process", "error:E", "process", "process",
                                              "information:I", "process"}));
        notifier.calls.clear();
        showError(&textCfgPort);
        showErrorResFmt(&textResourceNotFound, {QStringLiteral("VM_ID_CK")});
        QCOMPARE(notifier.messages(),
                 QStringList({"error:Port", "error:Resource VM_ID_CK not found"}));
    }

    // beginWait, processPendingMessages and endWait each reach the notifier as one call, in the
    // order they are made.
    void waitGoesThroughTheNotifier() {
        RecordingNotifier notifier;
        beginWait();
        processPendingMessages();
        endWait();
        QCOMPARE(notifier.calls, QStringList({"begin-wait", "process", "end-wait"}));
    }

    // Notifiers stack: the one constructed last is installed and receives the messages, and
    // destroying it reinstalls the one before, down to none.
    void installingNestsAndUninstalls() {
        QVERIFY(installedNotifier() == nullptr);
        {
            RecordingNotifier outer;
            {
                RecordingNotifier inner;
                QCOMPARE(installedNotifier(), &inner);
                showError(QStringLiteral("x"));
                QVERIFY(outer.calls.isEmpty());
            }
            QCOMPARE(installedNotifier(), &outer);
        }
        QVERIFY(installedNotifier() == nullptr);
    }

    void withoutNotifierMessagesGoToTheLog() {
        // QTest::ignoreMessage both hides the warning and fails the test if that exact text is
        // never logged, so this checks the "Error: " and "Information: " prefixes.
        QTest::ignoreMessage(QtWarningMsg, "Error: Něco se pokazilo");
        showError(QStringLiteral("Něco se pokazilo"));
        QTest::ignoreMessage(QtWarningMsg, "Information: Hotovo");
        showInformation(QStringLiteral("Hotovo"));
        beginWait(); // nothing to show it with, and nothing breaks
        endWait();
    }
};

// QTEST_APPLESS_MAIN runs the tests without constructing any application object.
QTEST_APPLESS_MAIN(TestMessages)
#include "TestMessages.moc"
