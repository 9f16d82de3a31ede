#include "core/AppPassPhrase.h"
#include "core/ClientIdentity.h"
#include "core/Settings.h"
#include "support/RecordingNotifier.h"

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace {

QByteArray ReadAll(const QString &APath) {
    QFile file(APath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray PkiFile(const char *AName) {
    return ReadAll(QStringLiteral(VM_PKI_DIR "/") + QString::fromLatin1(AName));
}

// Whether OpenSSL can read the encrypted key in APem with the pass phrase APass.
bool KeyOpens(const QByteArray &APem, const QByteArray &APass) {
    BIO *bio = BIO_new_mem_buf(APem.constData(), static_cast<int>(APem.size()));
    EVP_PKEY *key =
        PEM_read_bio_PrivateKey(bio, nullptr, nullptr, const_cast<char *>(APass.constData()));
    const bool opened = key != nullptr;
    EVP_PKEY_free(key);
    BIO_free(bio);
    return opened;
}

// Pieces stored in reverse order with a mask, to check the assembly on its own.
class TTestBlackBox : public TBasicBlackBox {
protected:
    int SecretLength() const override { return 20; }
    int PieceCount() const override { return 2; }
    int PieceOrder(int APosition) const override { return 1 - APosition; }
    const unsigned char *StoredPiece(int AIndex) const override { return FStored[AIndex]; }
    const unsigned char *PieceMask(int) const override { return FMask; }

private:
    // "0123456789abcdef" and "ghijklmnopqrstuv", each XOR 0x20, stored second piece first.
    static constexpr unsigned char FMask[16] = {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,
                                                0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};
    static constexpr unsigned char FStored[2][16] = {
        {'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V'},
        {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 'A', 'B', 'C', 'D', 'E', 'F'}};
};

} // namespace

class TestClientIdentity : public QObject {
    Q_OBJECT

    QTemporaryDir FTemp;
    QString FTempFiles;

    QStringList TempFiles() const { return QDir(FTempFiles).entryList(QDir::Files); }

private slots:
    void initTestCase() {
        QVERIFY(FTemp.isValid());
        FTempFiles = FTemp.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(FTempFiles));
        qputenv("TMPDIR", FTempFiles.toLocal8Bit());
    }

    void cleanup() {
        // Nothing may be left in the temporary directory; clear it so one fault stays one.
        const QStringList left = TempFiles();
        for (const QString &file : left)
            QFile::remove(QDir(FTempFiles).filePath(file));
        QCOMPARE(left, QStringList());
    }

    void blackBoxAssemblesPiecesInOrder() {
        QCOMPARE(TTestBlackBox().GetSecret(), QByteArray("0123456789abcdefghij"));
    }

    void passPhraseOpensTheEmbeddedKey() {
        const QByteArray passPhrase = TAppBlackBox().GetPassPhrase().toUtf8();
        QCOMPARE(passPhrase, PkiFile("client.pass"));
        InitIdentityResources();
        QFile key(QStringLiteral(":/VM_ID_CK"));
        QVERIFY(key.open(QIODevice::ReadOnly));
        const QByteArray pem = key.readAll();
        QVERIFY(KeyOpens(pem, passPhrase));
        QVERIFY(!KeyOpens(pem, passPhrase + "x"));
    }

    void identityFilesLiveWithTheSettings_data() {
        QTest::addColumn<QString>("exe");
        QTest::newRow("vmw") << "vmw";
        QTest::newRow("VMW.EXE") << "VMW.EXE";
    }
    void identityFilesLiveWithTheSettings() {
        QFETCH(QString, exe);
        TRecordingNotifier notifier;
        QString keyFile;
        QString certFile;
        {
            TSettings settings(FTemp.filePath(exe));
            settings.GetClientKeyFileName(keyFile);
            settings.GetClientCertFileName(certFile);
            QVERIFY(!keyFile.isEmpty());
            QVERIFY(!certFile.isEmpty());
            QVERIFY(keyFile != certFile);
            QCOMPARE(QFileInfo(keyFile).absolutePath(), FTempFiles);
            QVERIFY(QFileInfo(keyFile).fileName().startsWith(QStringLiteral("vmw")));
            QCOMPARE(TempFiles().size(), 2);
            for (const QString &file : {keyFile, certFile})
                QCOMPARE(QFile::permissions(file) &
                             ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                               QFileDevice::ReadUser | QFileDevice::WriteUser),
                         QFileDevice::Permissions());
            QCOMPARE(ReadAll(keyFile), PkiFile("client.key.pem"));
            QCOMPARE(ReadAll(certFile), PkiFile("client.pem"));

            QString passPhrase;
            settings.GetCleintPassword(passPhrase);
            QVERIFY(KeyOpens(ReadAll(keyFile), passPhrase.toUtf8()));
        }
        QVERIFY(!QFile::exists(keyFile));
        QVERIFY(!QFile::exists(certFile));
        QCOMPARE(notifier.Messages(), QStringList());
    }

    void otherProgramsCarryNoIdentity() {
        TRecordingNotifier notifier;
        TSettings settings(FTemp.filePath(QStringLiteral("vmw.test.exe")));
        QString keyFile = QStringLiteral("unset");
        QString certFile = QStringLiteral("unset");
        settings.GetClientKeyFileName(keyFile);
        settings.GetClientCertFileName(certFile);
        QCOMPARE(keyFile, QString());
        QCOMPARE(certFile, QString());
        // The empty files made for them are not left behind.
        QCOMPARE(TempFiles(), QStringList());
        QCOMPARE(notifier.Messages(), QStringList());
    }

    // Without a temporary directory the files go next to the program; where neither can take
    // them, the program runs without an identity and says nothing.
    void identityWithoutTemporaryDirectory() {
        TRecordingNotifier notifier;
        qputenv("TMPDIR", FTemp.filePath(QStringLiteral("missing")).toLocal8Bit());
        const QString programDir = FTemp.filePath(QStringLiteral("program"));
        QVERIFY(QDir().mkpath(programDir));
        QString keyFile;
        {
            TSettings settings(programDir + QStringLiteral("/vmw"));
            settings.GetClientKeyFileName(keyFile);
            QCOMPARE(QFileInfo(keyFile).absolutePath(), programDir);
            QVERIFY(QFile::exists(keyFile));
        }
        QVERIFY(!QFile::exists(keyFile));

        QFile plain(FTemp.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        {
            TSettings settings(plain.fileName() + QStringLiteral("/vmw"));
            keyFile = QStringLiteral("unset");
            QString certFile = QStringLiteral("unset");
            settings.GetClientKeyFileName(keyFile);
            settings.GetClientCertFileName(certFile);
            QCOMPARE(keyFile, QString());
            QCOMPARE(certFile, QString());
        }
        qputenv("TMPDIR", FTempFiles.toLocal8Bit());
        QCOMPARE(notifier.Messages(), QStringList());
    }

    void extractionErrorsAreShown() {
        TRecordingNotifier notifier;
        QVERIFY(!ExtractResourceToFile(QStringLiteral("VM_ID_CK"), QString()));
        QVERIFY(!ExtractResourceToFile(QString(), FTemp.filePath(QStringLiteral("x"))));
        QCOMPARE(notifier.Messages(), QStringList());

        QVERIFY(
            !ExtractResourceToFile(QStringLiteral("NO_SUCH"), FTemp.filePath(QStringLiteral("x"))));
        QVERIFY(!ExtractResourceToFile(QStringLiteral("VM_ID_CK"), FTemp.path()));
        const QStringList messages = notifier.Messages();
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.at(0), QStringLiteral("error:Resource NO_SUCH not found"));
        QVERIFY(messages.at(1).startsWith(QStringLiteral("error:")));
        QVERIFY(!QFile::exists(FTemp.filePath(QStringLiteral("x"))));
    }

    void trustedCaIsTheConfiguredOne() { QCOMPARE(TrustedCaPem(), PkiFile("ca.pem")); }
};

QTEST_GUILESS_MAIN(TestClientIdentity)
#include "TestClientIdentity.moc"
