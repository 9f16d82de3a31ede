#include "core/Exceptions.h"
#include "core/Messages.h"
#include "core/TextRoutines.h"
#include "support/RecordingNotifier.h"

#include <QtTest>

class TestMessages : public QObject {
    Q_OBJECT
private slots:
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
        QCOMPARE(GetToken(text, delimiter, index), expected);
    }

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
        QCOMPARE(PadToLength(fill, text, length), expected);
    }

    void windowsNameIsEmptyHere() { QCOMPARE(GetWindowsName(), QString()); }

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
        QTest::newRow("extra arguments ignored") << "x" << QVariantList{1} << "x";
    }
    void formatText() {
        QFETCH(QString, format);
        QFETCH(QVariantList, args);
        QFETCH(QString, expected);
        QCOMPARE(FormatText(format, args), expected);
    }

    void formatTextRejectsBrokenFormats() {
        QVERIFY_THROWS_EXCEPTION(EAssertionFailed, FormatText(QStringLiteral("%s %s"), {1}));
        QVERIFY_THROWS_EXCEPTION(EAssertionFailed, FormatText(QStringLiteral("%q"), {1}));
        QVERIFY_THROWS_EXCEPTION(EAssertionFailed, FormatText(QStringLiteral("50%"), {}));
    }

    void resourceStrings() {
        QCOMPARE(GetResString(nullptr), QString());
        QCOMPARE(GetResStringFmt(nullptr, {1}), QString());
        QCOMPARE(GetResString(&rsCfgActivationKey), QStringLiteral("Aktivační klíč"));
        QCOMPARE(GetResStringFmt(&rsSaveConfigurationError, {QStringLiteral("No space")}),
                 QStringLiteral("Při ukládání nastavení nastala chyba, nastavení nebylo "
                                "uloženo.\r\n\r\nChyba: No space"));
    }

    void boxesGoThroughTheNotifierWithPendingMessagesAround() {
        TRecordingNotifier notifier;
        ShowError(QStringLiteral("E"));
        ShowInformation(QStringLiteral("I"));
        QCOMPARE(notifier.Calls, QStringList({"process", "error:E", "process", "process",
                                              "information:I", "process"}));
        notifier.Calls.clear();
        ShowErrorRes(&rsCfgPort);
        ShowErrorResFmt(&rsResourceNotFound, {QStringLiteral("VM_ID_CK")});
        QCOMPARE(notifier.Messages(),
                 QStringList({"error:Port", "error:Resource VM_ID_CK not found"}));
    }

    void waitGoesThroughTheNotifier() {
        TRecordingNotifier notifier;
        BeginWait();
        ProcessPendingMessages();
        EndWait();
        QCOMPARE(notifier.Calls, QStringList({"begin-wait", "process", "end-wait"}));
    }

    void installingNestsAndUninstalls() {
        QVERIFY(InstalledNotifier() == nullptr);
        {
            TRecordingNotifier outer;
            {
                TRecordingNotifier inner;
                QCOMPARE(InstalledNotifier(), &inner);
                ShowError(QStringLiteral("x"));
                QVERIFY(outer.Calls.isEmpty());
            }
            QCOMPARE(InstalledNotifier(), &outer);
        }
        QVERIFY(InstalledNotifier() == nullptr);
    }

    void withoutNotifierMessagesGoToTheLog() {
        QTest::ignoreMessage(QtWarningMsg, "Error: Něco se pokazilo");
        ShowError(QStringLiteral("Něco se pokazilo"));
        QTest::ignoreMessage(QtWarningMsg, "Information: Hotovo");
        ShowInformation(QStringLiteral("Hotovo"));
        BeginWait(); // nothing to show it with, and nothing breaks
        EndWait();
    }
};

QTEST_APPLESS_MAIN(TestMessages)
#include "TestMessages.moc"
