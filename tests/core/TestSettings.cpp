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

const QFileDevice::Permissions NotOwner = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                          QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::WriteOther | QFileDevice::ExeOther;

QByteArray Cp1250(const QString &AText) {
    QStringEncoder encoder("windows-1250");
    return encoder.encode(AText);
}

QByteArray Utf16WithBom(const QString &AText) {
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder.encode(AText);
}

QByteArray ReadAll(const QString &APath) {
    QFile file(APath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void WriteAll(const QString &APath, const QByteArray &AData) {
    QFile file(APath);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(AData), AData.size());
}

const QString Key = QStringLiteral("Aktivační klíč");

} // namespace

class TestSettings : public QObject {
    Q_OBJECT

    QTemporaryDir FTemp;
    QString FProgramDir;
    QString FTempFiles;

    // A program that carries no client identity, so that only the configuration is at work.
    QString ProgramPath() const { return FProgramDir + QStringLiteral("/vmw.test.exe"); }
    QString CfgPath() const { return FProgramDir + QStringLiteral("/vmw.test.cfg"); }

private slots:
    void initTestCase() {
        QVERIFY(FTemp.isValid());
        // Temporary files of the settings go here, where the tests can see them.
        FTempFiles = FTemp.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(FTempFiles));
        qputenv("TMPDIR", FTempFiles.toLocal8Bit());
    }

    void init() {
        FProgramDir = FTemp.filePath(QString::fromLatin1(QTest::currentTestFunction()) +
                                     QString::fromLatin1(QTest::currentDataTag()));
        QDir(FProgramDir).removeRecursively();
        QVERIFY(QDir().mkpath(FProgramDir));
    }

    void cleanup() {
        QVERIFY(Settings == nullptr);
        // Nothing may be left in the temporary directory; clear it so one fault stays one.
        const QStringList left = QDir(FTempFiles).entryList(QDir::Files);
        for (const QString &file : left)
            QFile::remove(QDir(FTempFiles).filePath(file));
        QCOMPARE(left, QStringList());
    }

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
        TSettings settings(FProgramDir + u'/' + exe);
        QCOMPARE(settings.ExeFileName(), exe);
        QCOMPARE(settings.DirProgram(), FProgramDir);
        QCOMPARE(settings.CfgFileName(), FProgramDir + u'/' + cfg);
    }

    // The program's own files go next to the configuration while that directory can be
    // written; otherwise to the user's configuration location, never to the program's.
    void configurationFolder() {
        {
            TSettings settings(ProgramPath());
            QCOMPARE(settings.DirConfiguration(), FProgramDir);
        }
        QStandardPaths::setTestModeEnabled(true);
        const QString missing = FProgramDir + QStringLiteral("/missing");
        TSettings settings(missing + QStringLiteral("/vmw.test.exe"));
        const QString user = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        QStandardPaths::setTestModeEnabled(false);
        QVERIFY(!user.isEmpty());
        QCOMPARE(settings.DirConfiguration(), user);
        QVERIFY(!QFileInfo::exists(missing));
    }

    void globalReferenceLivesWithTheInstance() {
        QVERIFY(Settings == nullptr);
        {
            TSettings settings(ProgramPath());
            QCOMPARE(Settings, &settings);
            QVERIFY_THROWS_EXCEPTION(EAssertionFailed, std::make_unique<TSettings>(ProgramPath()));
            QCOMPARE(Settings, &settings);
        }
        QVERIFY(Settings == nullptr);
    }

    void missingFileGivesTheDefaults() {
        TSettings settings(ProgramPath());
        QCOMPARE(settings.ActivationKey(), QString());
        QCOMPARE(settings.TarvelAddress(), QString());
        QCOMPARE(settings.TarvelPort(), 7077);
        QCOMPARE(settings.GetDefaultTarvelPort(), 7077);
        QVERIFY(!settings.IsSetConnectionParams());
        QVERIFY(settings.LoadConfiguration());
        QVERIFY(!QFileInfo::exists(CfgPath()));
    }

    void loadReadsTheThreeValues_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");

        const QString three =
            Key + QStringLiteral("=ŘÍZ-42\r\nAdresa=skola.example\r\nPort=7078\r\n");
        QTest::newRow("windows-1250") << Cp1250(three) << "ŘÍZ-42"
                                      << "skola.example" << 7078;
        QTest::newRow("utf-8") << three.toUtf8() << "ŘÍZ-42"
                               << "skola.example" << 7078;
        QTest::newRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBF") + three.toUtf8() << "ŘÍZ-42"
                                        << "skola.example" << 7078;
        QTest::newRow("utf-16 with bom") << Utf16WithBom(three) << "ŘÍZ-42"
                                         << "skola.example" << 7078;
        QTest::newRow("no port line gives 0")
            << Cp1250(Key + QStringLiteral("=K\r\nAdresa=A\r\n")) << "K"
            << "A" << 0;
        QTest::newRow("non-numeric port gives 0") << QByteArray("Adresa=A\r\nPort=70x7\r\n") << ""
                                                  << "A" << 0;
        QTest::newRow("port too large for an integer gives 0")
            << QByteArray("Port=99999999999\r\n") << ""
            << "" << 0;
        QTest::newRow("names in any case")
            << QStringLiteral("AKTIVAČNÍ KLÍČ=k\r\nadresa=a\r\nPORT=1\r\n").toUtf8() << "k"
            << "a" << 1;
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
        WriteAll(CfgPath(), content);
        TSettings settings(ProgramPath());
        QCOMPARE(settings.ActivationKey(), key);
        QCOMPARE(settings.TarvelAddress(), address);
        QCOMPARE(settings.TarvelPort(), port);
        QCOMPARE(settings.IsSetConnectionParams(), !key.isEmpty() && !address.isEmpty() && port);
        QVERIFY(settings.LoadConfiguration());
    }

    void unreadableFileGivesTheDefaultsSilently() {
        TRecordingNotifier notifier;
        QVERIFY(QDir().mkdir(CfgPath()));
        TSettings settings(ProgramPath());
        QCOMPARE(settings.TarvelPort(), 7077);
        settings.SetTarvelPort(1);
        QVERIFY(!settings.LoadConfiguration());
        QCOMPARE(settings.TarvelPort(), 7077);
        QCOMPARE(notifier.Messages(), QStringList());
    }

    void saveWritesWindows1250WithCrLfAndNoBom() {
        TSettings settings(ProgramPath());
        settings.SetActivationKey(QStringLiteral("K-č"));
        settings.SetTarvelAddress(QStringLiteral("10.0.0.5"));
        settings.SetTarvelPort(7077);
        QVERIFY(settings.SaveConfiguration());
        QCOMPARE(
            ReadAll(CfgPath()),
            QByteArray("Aktiva\xE8n\xED kl\xED\xE8=K-\xE8\r\nAdresa=10.0.0.5\r\nPort=7077\r\n"));
    }

    void saveLeavesEmptyValuesOut_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("port 0") << "K"
                                << "A" << 0 << Cp1250(Key + QStringLiteral("=K\r\nAdresa=A\r\n"));
        QTest::newRow("empty key") << ""
                                   << "A" << 1 << QByteArray("Adresa=A\r\nPort=1\r\n");
        QTest::newRow("nothing") << ""
                                 << "" << 0 << QByteArray();
    }
    void saveLeavesEmptyValuesOut() {
        QFETCH(QString, key);
        QFETCH(QString, address);
        QFETCH(int, port);
        QFETCH(QByteArray, expected);
        // Lines of other names are not kept either.
        WriteAll(CfgPath(), "Jine=x\r\n");
        TSettings settings(ProgramPath());
        settings.SetActivationKey(key);
        settings.SetTarvelAddress(address);
        settings.SetTarvelPort(port);
        QVERIFY(settings.SaveConfiguration());
        QCOMPARE(ReadAll(CfgPath()), expected);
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
            TSettings settings(ProgramPath());
            settings.SetActivationKey(key);
            settings.SetTarvelAddress(QStringLiteral("skola.example"));
            settings.SetTarvelPort(443);
            QVERIFY(settings.SaveConfiguration());
        }
        TSettings settings(ProgramPath());
        QCOMPARE(settings.ActivationKey(), key);
        QCOMPARE(settings.TarvelAddress(), QStringLiteral("skola.example"));
        QCOMPARE(settings.TarvelPort(), 443);
        QVERIFY(settings.IsSetConnectionParams());
    }

    void configurationIsReadableByTheOwnerOnly() {
        // Also when an older file was readable by everybody.
        WriteAll(CfgPath(), "Adresa=a\r\n");
        QVERIFY(QFile::setPermissions(CfgPath(), QFile::permissions(CfgPath()) |
                                                     QFileDevice::ReadGroup |
                                                     QFileDevice::ReadOther));
        for (int round = 0; round < 2; ++round) {
            TSettings settings(ProgramPath());
            settings.SetActivationKey(QStringLiteral("secret"));
            QVERIFY(settings.SaveConfiguration());
            const QFileDevice::Permissions permissions = QFile::permissions(CfgPath());
            QVERIFY(permissions.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            QCOMPARE(permissions & NotOwner, QFileDevice::Permissions());
            QFile::remove(CfgPath()); // the second round creates the file afresh
        }
    }

    void failedSaveIsShownAndKeepsTheValues_data() {
        QTest::addColumn<bool>("throughRegularFile");
        QTest::newRow("directory in the file's place") << false;
        QTest::newRow("path through a regular file") << true;
    }
    void failedSaveIsShownAndKeepsTheValues() {
        QFETCH(bool, throughRegularFile);
        QString program = ProgramPath();
        if (throughRegularFile) {
            WriteAll(FProgramDir + QStringLiteral("/plain"), "x");
            program = FProgramDir + QStringLiteral("/plain/vmw.test.exe");
        } else {
            QVERIFY(QDir().mkdir(CfgPath()));
        }
        TRecordingNotifier notifier;
        TSettings settings(program);
        settings.SetActivationKey(QStringLiteral("K"));
        settings.SetTarvelAddress(QStringLiteral("A"));
        settings.SetTarvelPort(7077);
        QVERIFY(settings.SaveConfiguration());

        const QStringList messages = notifier.Messages();
        QCOMPARE(messages.size(), 1);
        const QString prefix = QStringLiteral("error:Při ukládání nastavení nastala chyba, "
                                              "nastavení nebylo uloženo.\r\n\r\nChyba: ");
        QVERIFY2(messages.first().startsWith(prefix), qPrintable(messages.first()));
        QVERIFY(messages.first().size() > prefix.size()); // the error's own message follows
        QVERIFY(settings.IsSetConnectionParams());
        QCOMPARE(settings.ActivationKey(), QStringLiteral("K"));
    }

    void portText() {
        TSettings settings(ProgramPath());
        QCOMPARE(settings.GetTarvelPortStr(), QStringLiteral("7077"));
        settings.SetTarvelPort(0);
        QCOMPARE(settings.GetTarvelPortStr(), QString());
        QCOMPARE(settings.GetClient(), 2);
    }

    void uniqueFilesAreNewEmptyAndPrivate() {
        TSettings settings(ProgramPath());
        QCOMPARE(settings.GetTempDirName(), FTempFiles);

        const QString first = settings.GetUniqueFileName(FProgramDir, QStringLiteral("abcdef"));
        const QString second = settings.GetUniqueFileName(FProgramDir, QStringLiteral("abcdef"));
        QVERIFY(!first.isEmpty());
        QVERIFY(first != second);
        for (const QString &path : {first, second}) {
            const QFileInfo info(path);
            QCOMPARE(info.absolutePath(), FProgramDir);
            QVERIFY2(info.fileName().startsWith(QStringLiteral("abc")), qPrintable(path));
            QVERIFY(info.fileName().endsWith(QStringLiteral(".tmp")));
            QCOMPARE(info.size(), 0);
            QCOMPARE(info.permissions() & NotOwner, QFileDevice::Permissions());
        }

        const QString temp = settings.GetTempFileName(QStringLiteral("vm"));
        QCOMPARE(QFileInfo(temp).absolutePath(), FTempFiles);
        QVERIFY(QFile::remove(temp));

        WriteAll(FProgramDir + QStringLiteral("/plain"), "x");
        QCOMPARE(settings.GetUniqueFileName(FProgramDir + QStringLiteral("/plain"),
                                            QStringLiteral("abc")),
                 QString());
        QCOMPARE(settings.GetUniqueFileName(FProgramDir + QStringLiteral("/missing"),
                                            QStringLiteral("abc")),
                 QString());
        QCOMPARE(settings.GetUniqueFileName(QString(), QStringLiteral("abc")), QString());
    }

    void contextStackThroughTheSettings() {
        TSettings settings(ProgramPath());
        QVERIFY(settings.GetCurrentActivity() == nullptr);
        QVERIFY(!settings.RemoveCurrentAcitivity());
        QVERIFY(!settings.RegisterActivity(nullptr));
        auto owned = std::make_unique<TActivityRec>();
        owned->SetMessage(1129);
        const TActivityRec *rec = owned.get();
        QVERIFY(settings.RegisterActivity(std::move(owned)));
        QCOMPARE(settings.GetCurrentActivity(), rec);
        QVERIFY(settings.RegisterActivity(std::make_unique<TActivityRec>()));
        QVERIFY(settings.RemoveCurrentAcitivity());
        QCOMPARE(settings.GetCurrentActivity(), rec);
        QVERIFY(settings.ClearActivityList());
        QVERIFY(settings.GetCurrentActivity() == nullptr);
        // The settings free what is left on the stack.
        settings.RegisterActivity(std::make_unique<TActivityRec>());
    }

    // Date and time come from the program's clock, which runs on from where it was set.
    void clockValues() {
        TSettings settings(ProgramPath());
        const QDateTime start(QDate(2031, 12, 31), QTime(23, 59, 58));
        TClock::Set(start);
        QCOMPARE(settings.Datum(), start.date());
        QVERIFY(settings.Cas() >= start.time());
        QVERIFY(QTest::qWaitFor([&] { return settings.Datum() == QDate(2032, 1, 1); }, 10000));
        QVERIFY(settings.Cas() < QTime(0, 1));

        TClock::Set(QDateTime());
        const QDateTime now = QDateTime::currentDateTime();
        QVERIFY(qAbs(TClock::Now().msecsTo(now)) < 5000);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "TestSettings.moc"
