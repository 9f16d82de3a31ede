/*
 * Tests Settings, which derives its file names from the program path, reads and writes a
 * configuration of three named values, creates private temporary files and reads the date and time
 * from Clock. The three values are the activation key, the address and the port. Only one Settings
 * may exist at a time, reachable through g_settings, so every test builds its instance in a scope
 * it closes, and cleanup checks that the global is null again. Each test gets a fresh program
 * directory under a QTemporaryDir. TMPDIR points at a tmp folder inside it, so the tests can
 * assert that nothing is left there.
 */
#include "core/Clock.h"
#include "core/Exceptions.h"
#include "core/Settings.h"
#include "support/RecordingNotifier.h"

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringConverter>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace {

// Every group and other permission bit; a file is private to its owner when it has none of these.
const QFileDevice::Permissions NotOwner = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                          QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::WriteOther | QFileDevice::ExeOther;

// Gives the text's windows-1250 bytes, the encoding the configuration is saved in when the text
// fits it.
QByteArray cp1250(const QString &text) {
    QStringEncoder encoder("windows-1250");
    return encoder.encode(text);
}

// UTF-16 little-endian bytes led by a byte-order mark, so that a test can check that load detects
// this encoding.
QByteArray utf16WithBom(const QString &text) {
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

QByteArray readAll(const QString &path) {
    QFile file(path);
    // A placeholder rather than empty bytes, so that an unreadable file can't pass for an expected
    // empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeAll(const QString &path, const QByteArray &data) {
    QFile file(path);
    // Truncate makes the given bytes the file's whole content even when the file already exists.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(data), data.size());
}

// The name of the activation key line in the configuration, with its Czech letters.
const QString Key = QStringLiteral("Aktivační klíč");

} // namespace

class TestSettings : public QObject {
    Q_OBJECT

    QTemporaryDir m_temp;
    // Set by init to a directory named after the current test function and data row.
    QString m_programDir;
    // The folder TMPDIR points to for the whole run.
    QString m_tempFiles;

    // A program that carries no client identity, so that only the configuration is at work.
    QString programPath() const { return m_programDir + QStringLiteral("/vmw.test.exe"); }
    QString cfgPath() const { return m_programDir + QStringLiteral("/vmw.test.cfg"); }

private slots:
    void initTestCase() {
        QVERIFY(m_temp.isValid());
        // Temporary files of the settings go here, where the tests can see them.
        m_tempFiles = m_temp.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(m_tempFiles));
        // Set before any Settings is built, so tempDirName picks it up.
        qputenv("TMPDIR", m_tempFiles.toLocal8Bit());
    }

    void init() {
        m_programDir = m_temp.filePath(QString::fromLatin1(QTest::currentTestFunction()) +
                                       QString::fromLatin1(QTest::currentDataTag()));
        // Removed first so that a directory left by an earlier run can't leak files into this
        // test.
        QDir(m_programDir).removeRecursively();
        QVERIFY(QDir().mkpath(m_programDir));
    }

    void cleanup() {
        // A Settings that outlived its test would leave the global set and make the next
        // construction throw.
        QVERIFY(g_settings == nullptr);
        // Nothing may be left in the temporary directory; clear it so one fault stays one.
        const QStringList left = QDir(m_tempFiles).entryList(QDir::Files);
        for (const QString &file : left)
            QFile::remove(QDir(m_tempFiles).filePath(file));
        // The files are removed before the comparison because a failing QCOMPARE returns at once.
        QCOMPARE(left, QStringList());
    }

    // The configuration name replaces only the last extension, or is appended when there is none:
    // "vmw.test.exe" keeps "vmw.test" and becomes "vmw.test.cfg".
    void fileNamesComeFromTheProgramPath_data() {
        QTest::addColumn<QString>("exe");
        QTest::addColumn<QString>("cfg");
        QTest::newRow("windows name") << "vmw.exe"
                                      << "vmw.cfg";
        QTest::newRow("no extension") << "vmw"
                                      << "vmw.cfg";
        QTest::newRow("test program") << "vmw.test.exe"
                                      << "vmw.test.cfg";
    }
    void fileNamesComeFromTheProgramPath() {
        QFETCH(QString, exe);
        QFETCH(QString, cfg);
        Settings settings(m_programDir + u'/' + exe);
        QCOMPARE(settings.exeFileName(), exe);
        QCOMPARE(settings.dirProgram(), m_programDir);
        QCOMPARE(settings.cfgFileName(), m_programDir + u'/' + cfg);
    }

    // The program's own files go next to the configuration while that directory can be
    // written; otherwise to the user's configuration location, never to the program's.
    void configurationFolder() {
        {
            Settings settings(programPath());
            QCOMPARE(settings.dirConfiguration(), m_programDir);
        }
        // Test mode makes writableLocation answer a test-only folder. It is switched off right
        // after the path is read, so later tests see the normal locations.
        QStandardPaths::setTestModeEnabled(true);
        const QString missing = m_programDir + QStringLiteral("/missing");
        // The program's directory doesn't exist, so it can't be written, and Settings falls back
        // to the user location.
        Settings settings(missing + QStringLiteral("/vmw.test.exe"));
        const QString user = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        QStandardPaths::setTestModeEnabled(false);
        QVERIFY(!user.isEmpty());
        QCOMPARE(settings.dirConfiguration(), user);
        // Settings must not create the missing program directory.
        QVERIFY(!QFileInfo::exists(missing));
    }

    void globalReferenceLivesWithTheInstance() {
        QVERIFY(g_settings == nullptr);
        {
            Settings settings(programPath());
            QCOMPARE(g_settings, &settings);
            // The failed second construction must leave g_settings pointing at the first instance.
            QVERIFY_THROWS_EXCEPTION(AssertionFailed, std::make_unique<Settings>(programPath()));
            QCOMPARE(g_settings, &settings);
        }
        QVERIFY(g_settings == nullptr);
    }

    void missingFileGivesTheDefaults() {
        Settings settings(programPath());
        QCOMPARE(settings.activationKey(), QString());
        QCOMPARE(settings.tarvelAddress(), QString());
        // Without a file the port defaults to 7077, and the connection counts as unset because the
        // key and the address are empty.
        QCOMPARE(settings.tarvelPort(), 7077);
        QCOMPARE(settings.defaultTarvelPort(), 7077);
        QVERIFY(!settings.isSetConnectionParams());
        // A missing file is no error for loadConfiguration, and reading doesn't create the file.
        QVERIFY(settings.loadConfiguration());
        QVERIFY(!QFileInfo::exists(cfgPath()));
    }

    // Rows show that the encoding is detected from the bytes: windows-1250, UTF-8 with or without
    // a byte-order mark, and UTF-16 with one. Names match in any letter case, and a value runs
    // from the first = to the end of the line with its blanks kept. Once a file exists, a missing,
    // non-numeric or overflowing port reads as 0, not as the 7077 default. Only the first line of
    // each name counts, and lines of other names or without = are skipped.
    void loadReadsTheThreeValues_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");

        const QString three =
            Key + QStringLiteral("=ŘÍZ-42\r\nAdresa=skola.example\r\nPort=7078\r\n");
        QTest::newRow("windows-1250") << cp1250(three) << "ŘÍZ-42"
                                      << "skola.example" << 7078;
        QTest::newRow("utf-8") << three.toUtf8() << "ŘÍZ-42"
                               << "skola.example" << 7078;
        QTest::newRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBF") + three.toUtf8() << "ŘÍZ-42"
                                        << "skola.example" << 7078;
        QTest::newRow("utf-16 with bom") << utf16WithBom(three) << "ŘÍZ-42"
                                         << "skola.example" << 7078;
        QTest::newRow("no port line gives 0")
            << cp1250(Key + QStringLiteral("=K\r\nAdresa=A\r\n")) << "K"
            << "A" << 0;
        QTest::newRow("non-numeric port gives 0") << QByteArray("Adresa=A\r\nPort=70x7\r\n") << ""
                                                  << "A" << 0;
        QTest::newRow("port too large for an integer gives 0")
            << QByteArray("Port=99999999999\r\n") << ""
            << "" << 0;
        QTest::newRow("names in any case")
            << QStringLiteral("AKTIVAČNÍ KLÍČ=k\r\nadresa=a\r\nPORT=1\r\n").toUtf8() << "k"
            << "a" << 1;
        // Blanks before the port number still parse, so " 7077" reads as 7077.
        QTest::newRow("blanks around values are kept")
            << QByteArray("Adresa=  host name \r\nPort= 7077\r\n") << ""
            << "  host name " << 7077;
        QTest::newRow("value holding =") << QByteArray("Adresa=a=b\r\n") << ""
                                         << "a=b" << 0;
        QTest::newRow("first line of a name wins, others ignored")
            << QByteArray("Jine=x\r\nAdresa=first\r\nAdresa=second\r\nbez rovnitka\r\n") << ""
            << "first" << 0;
        QTest::newRow("unix line breaks, no final break") << QByteArray("Adresa=a\nPort=9") << ""
                                                          << "a" << 9;
        QTest::newRow("empty file") << QByteArray() << ""
                                    << "" << 0;
    }
    void loadReadsTheThreeValues() {
        QFETCH(QByteArray, content);
        QFETCH(QString, key);
        QFETCH(QString, address);
        QFETCH(int, port);
        writeAll(cfgPath(), content);
        Settings settings(programPath());
        QCOMPARE(settings.activationKey(), key);
        QCOMPARE(settings.tarvelAddress(), address);
        QCOMPARE(settings.tarvelPort(), port);
        // The connection counts as set only when the key and the address are non-empty and the
        // port is non-zero.
        QCOMPARE(settings.isSetConnectionParams(), !key.isEmpty() && !address.isEmpty() && port);
        QVERIFY(settings.loadConfiguration());
    }

    // A directory in the configuration's place can't be read as a file.
    void unreadableFileGivesTheDefaultsSilently() {
        RecordingNotifier notifier;
        QVERIFY(QDir().mkdir(cfgPath()));
        Settings settings(programPath());
        QCOMPARE(settings.tarvelPort(), 7077);
        settings.setTarvelPort(1);
        // loadConfiguration reports false, puts the port back to its default of 7077 over the 1
        // set just before, and shows no message.
        QVERIFY(!settings.loadConfiguration());
        QCOMPARE(settings.tarvelPort(), 7077);
        QCOMPARE(notifier.messages(), QStringList());
    }

    void saveWritesWindows1250WithCrLfAndNoBom() {
        Settings settings(programPath());
        settings.setActivationKey(QStringLiteral("K-č"));
        settings.setTarvelAddress(QStringLiteral("10.0.0.5"));
        settings.setTarvelPort(7077);
        QVERIFY(settings.saveConfiguration());
        // The expected bytes are windows-1250 text with CRLF after each line, the key, address and
        // port in that order, and no byte-order mark.
        QCOMPARE(
            readAll(cfgPath()),
            QByteArray("Aktiva\xE8n\xED kl\xED\xE8=K-\xE8\r\nAdresa=10.0.0.5\r\nPort=7077\r\n"));
    }

    void saveLeavesEmptyValuesOut_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("port 0") << "K"
                                << "A" << 0 << cp1250(Key + QStringLiteral("=K\r\nAdresa=A\r\n"));
        QTest::newRow("empty key") << ""
                                   << "A" << 1 << QByteArray("Adresa=A\r\nPort=1\r\n");
        QTest::newRow("nothing") << ""
                                 << "" << 0 << QByteArray();
    }
    // Lines with an empty value or a port of 0 are left out of the saved file, and with nothing to
    // save the file ends up empty.
    void saveLeavesEmptyValuesOut() {
        QFETCH(QString, key);
        QFETCH(QString, address);
        QFETCH(int, port);
        QFETCH(QByteArray, expected);
        // Lines of other names are not kept either.
        writeAll(cfgPath(), "Jine=x\r\n");
        Settings settings(programPath());
        settings.setActivationKey(key);
        settings.setTarvelAddress(address);
        settings.setTarvelPort(port);
        QVERIFY(settings.saveConfiguration());
        QCOMPARE(readAll(cfgPath()), expected);
    }

    void savedValuesSurviveTheNextStart_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("czech letters") << "Příliš žluťoučký kůň";
        // Outside the Windows code page the file goes out as UTF-8 with a byte-order mark.
        QTest::newRow("outside windows-1250") << "ключ-€-😀";
    }
    void savedValuesSurviveTheNextStart() {
        QFETCH(QString, key);
        {
            // This instance must be destroyed before the second is built, since only one may exist
            // at a time.
            Settings settings(programPath());
            settings.setActivationKey(key);
            settings.setTarvelAddress(QStringLiteral("skola.example"));
            settings.setTarvelPort(443);
            QVERIFY(settings.saveConfiguration());
        }
        Settings settings(programPath());
        QCOMPARE(settings.activationKey(), key);
        QCOMPARE(settings.tarvelAddress(), QStringLiteral("skola.example"));
        QCOMPARE(settings.tarvelPort(), 443);
        QVERIFY(settings.isSetConnectionParams());
    }

    void configurationIsReadableByTheOwnerOnly() {
        // Also when an older file was readable by everybody.
        writeAll(cfgPath(), "Adresa=a\r\n");
        // The file starts out readable by group and others, so the first save must take those bits
        // away.
        QVERIFY(QFile::setPermissions(cfgPath(), QFile::permissions(cfgPath()) |
                                                     QFileDevice::ReadGroup |
                                                     QFileDevice::ReadOther));
        for (int round = 0; round < 2; ++round) {
            Settings settings(programPath());
            settings.setActivationKey(QStringLiteral("secret"));
            QVERIFY(settings.saveConfiguration());
            const QFileDevice::Permissions permissions = QFile::permissions(cfgPath());
            QVERIFY(permissions.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            QCOMPARE(permissions & NotOwner, QFileDevice::Permissions());
            QFile::remove(cfgPath()); // the second round creates the file afresh
        }
    }

    // Two ways to make the save fail: a directory sits where the configuration file goes, or the
    // program directory's path runs through a regular file.
    void failedSaveIsShownAndKeepsTheValues_data() {
        QTest::addColumn<bool>("throughRegularFile");
        QTest::newRow("directory in the file's place") << false;
        QTest::newRow("path through a regular file") << true;
    }
    void failedSaveIsShownAndKeepsTheValues() {
        QFETCH(bool, throughRegularFile);
        QString program = programPath();
        if (throughRegularFile) {
            writeAll(m_programDir + QStringLiteral("/plain"), "x");
            program = m_programDir + QStringLiteral("/plain/vmw.test.exe");
        } else {
            QVERIFY(QDir().mkdir(cfgPath()));
        }
        RecordingNotifier notifier;
        Settings settings(program);
        settings.setActivationKey(QStringLiteral("K"));
        settings.setTarvelAddress(QStringLiteral("A"));
        settings.setTarvelPort(7077);
        // saveConfiguration still reports true. The failure reaches the user as a single error box
        // with the save-error text, followed by the underlying error's own message.
        QVERIFY(settings.saveConfiguration());

        const QStringList messages = notifier.messages();
        QCOMPARE(messages.size(), 1);
        const QString prefix = QStringLiteral("error:Při ukládání nastavení nastala chyba, "
                                              "nastavení nebylo uloženo.\r\n\r\nChyba: ");
        QVERIFY2(messages.first().startsWith(prefix), qPrintable(messages.first()));
        QVERIFY(messages.first().size() > prefix.size()); // the error's own message follows
        // The values set in memory are kept although the file wasn't written.
        QVERIFY(settings.isSetConnectionParams());
        QCOMPARE(settings.activationKey(), QStringLiteral("K"));
    }

    void portText() {
        Settings settings(programPath());
        QCOMPARE(settings.tarvelPortStr(), QStringLiteral("7077"));
        settings.setTarvelPort(0);
        // A port of 0 gives empty text rather than "0".
        QCOMPARE(settings.tarvelPortStr(), QString());
        QCOMPARE(settings.client(), 2);
    }

    void uniqueFilesAreNewEmptyAndPrivate() {
        Settings settings(programPath());
        // tempDirName follows the TMPDIR set in initTestCase.
        QCOMPARE(settings.tempDirName(), m_tempFiles);

        // uniqueFileName creates the file at once, so a second call with the same prefix must
        // choose another name. The test requires only that the name begin with "abc", the prefix's
        // first three characters.
        const QString first = settings.uniqueFileName(m_programDir, QStringLiteral("abcdef"));
        const QString second = settings.uniqueFileName(m_programDir, QStringLiteral("abcdef"));
        QVERIFY(!first.isEmpty());
        QVERIFY(first != second);
        for (const QString &path : {first, second}) {
            const QFileInfo info(path);
            QCOMPARE(info.absolutePath(), m_programDir);
            QVERIFY2(info.fileName().startsWith(QStringLiteral("abc")), qPrintable(path));
            QVERIFY(info.fileName().endsWith(QStringLiteral(".tmp")));
            QCOMPARE(info.size(), 0);
            // The created files are empty and carry no group or other permissions.
            QCOMPARE(info.permissions() & NotOwner, QFileDevice::Permissions());
        }

        const QString temp = settings.tempFileName(QStringLiteral("vm"));
        QCOMPARE(QFileInfo(temp).absolutePath(), m_tempFiles);
        // The temporary file is removed here, so cleanup finds the temp folder empty.
        QVERIFY(QFile::remove(temp));

        // A regular file, a missing directory and an empty path each make uniqueFileName return an
        // empty string instead of a file.
        writeAll(m_programDir + QStringLiteral("/plain"), "x");
        QCOMPARE(
            settings.uniqueFileName(m_programDir + QStringLiteral("/plain"), QStringLiteral("abc")),
            QString());
        QCOMPARE(settings.uniqueFileName(m_programDir + QStringLiteral("/missing"),
                                         QStringLiteral("abc")),
                 QString());
        QCOMPARE(settings.uniqueFileName(QString(), QStringLiteral("abc")), QString());
    }

    // Date and time come from the program's clock, which runs on from where it was set.
    void clockValues() {
        Settings settings(programPath());
        // Two seconds before midnight at the end of a year, so the date rolls over well within the
        // 10000 ms that qWaitFor allows.
        const QDateTime start(QDate(2031, 12, 31), QTime(23, 59, 58));
        Clock::set(start);
        QCOMPARE(settings.date(), start.date());
        // The clock may already have run past the set time, so only a lower bound is checked.
        QVERIFY(settings.time() >= start.time());
        QVERIFY(QTest::qWaitFor([&] { return settings.date() == QDate(2032, 1, 1); }, 10000));
        // Just after the rollover the time must be near midnight, below 00:01.
        QVERIFY(settings.time() < QTime(0, 1));

        // A null QDateTime hands the clock back to the system time, which Clock::now must then
        // match within five seconds.
        Clock::set(QDateTime());
        const QDateTime now = QDateTime::currentDateTime();
        QVERIFY(qAbs(Clock::now().msecsTo(now)) < 5000);
    }
};

// QTEST_GUILESS_MAIN builds a QCoreApplication, unlike the other test programs here, and qWaitFor
// processes its events while it waits.
QTEST_GUILESS_MAIN(TestSettings)
#include "TestSettings.moc"
