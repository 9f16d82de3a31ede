/*
 * Tests the client identity. The masked pass phrase must assemble correctly and open the embedded
 * private key. Settings must extract the key and certificate into TMPDIR, or next to the program
 * when TMPDIR cannot hold them, with owner-only permissions, and delete them when the Settings
 * object goes. Extraction errors reach the notifier. TMPDIR points at a watched subfolder whose
 * contents are checked empty after every test.
 */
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

// Empty on any open failure, so a comparison fails rather than the test crashing.
QByteArray readAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray pkiFile(const char *name) {
    return readAll(QStringLiteral(VM_PKI_DIR "/") + QString::fromLatin1(name));
}

// Whether OpenSSL can read the encrypted key in pem with the pass phrase pass.
bool keyOpens(const QByteArray &pem, const QByteArray &pass) {
    // With a null callback, OpenSSL takes the last argument as the NUL-terminated pass phrase;
    // QByteArray's data ends in a NUL.
    BIO *bio = BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size()));
    EVP_PKEY *key =
        PEM_read_bio_PrivateKey(bio, nullptr, nullptr, const_cast<char *>(pass.constData()));
    // A wrong pass phrase or an unreadable PEM both give a null key.
    const bool opened = key != nullptr;
    EVP_PKEY_free(key);
    BIO_free(bio);
    return opened;
}

// Pieces stored in reverse order with a mask, to check the assembly on its own.
class TestPassPhrase : public MaskedSecret {
protected:
    // 20 of the 32 stored bytes (2 pieces of 16) are used.
    int secretLength() const override { return 20; }
    int pieceCount() const override { return 2; }
    // Position 0 reads stored piece 1 and position 1 reads piece 0.
    int pieceOrder(int position) const override { return 1 - position; }
    const unsigned char *storedPiece(int index) const override { return Stored[index]; }
    const unsigned char *pieceMask(int) const override { return Mask; }

private:
    // "0123456789abcdef" and "ghijklmnopqrstuv", each XOR 0x20, stored second piece first.
    static constexpr unsigned char Mask[16] = {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,
                                               0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};
    static constexpr unsigned char Stored[2][16] = {
        {'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V'},
        {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 'A', 'B', 'C', 'D', 'E', 'F'}};
};

} // namespace

class TestClientIdentity : public QObject {
    Q_OBJECT

    QTemporaryDir m_temp;
    // The tmp subfolder that TMPDIR points to during the tests.
    QString m_tempFiles;

    // Only regular files are counted, so subfolders do not show up as leftovers.
    QStringList tempFiles() const { return QDir(m_tempFiles).entryList(QDir::Files); }

private slots:
    void initTestCase() {
        QVERIFY(m_temp.isValid());
        m_tempFiles = m_temp.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(m_tempFiles));
        // m_temp already exists by this point, so only files made from here on go to the watched
        // folder.
        qputenv("TMPDIR", m_tempFiles.toLocal8Bit());
    }

    void cleanup() {
        // Nothing may be left in the temporary directory; clear it so one fault stays one.
        const QStringList left = tempFiles();
        for (const QString &file : left)
            QFile::remove(QDir(m_tempFiles).filePath(file));
        // The comparison comes after the removal, so a leftover file fails only the test that left
        // it.
        QCOMPARE(left, QStringList());
    }

    void blackBoxAssemblesPiecesInOrder() {
        QCOMPARE(TestPassPhrase().secret(), QByteArray("0123456789abcdefghij"));
    }

    void passPhraseOpensTheEmbeddedKey() {
        // The assembled pass phrase must match the client.pass file from the PKI directory byte
        // for byte.
        const QByteArray passPhrase = AppPassPhrase().passPhrase().toUtf8();
        QCOMPARE(passPhrase, pkiFile("client.pass"));
        // Called before the key resource is opened.
        initIdentityResources();
        QFile key(QStringLiteral(":/VM_ID_CK"));
        QVERIFY(key.open(QIODevice::ReadOnly));
        const QByteArray pem = key.readAll();
        QVERIFY(keyOpens(pem, passPhrase));
        // A changed pass phrase must fail, which shows that keyOpens really checks the pass
        // phrase.
        QVERIFY(!keyOpens(pem, passPhrase + "x"));
    }

    void identityFilesLiveWithTheSettings_data() {
        QTest::addColumn<QString>("exe");
        QTest::newRow("vmw") << "vmw";
        // An upper-case name with an .EXE suffix must still give files starting with lower-case
        // vmw.
        QTest::newRow("VMW.EXE") << "VMW.EXE";
    }
    void identityFilesLiveWithTheSettings() {
        QFETCH(QString, exe);
        RecordingNotifier notifier;
        QString keyFile;
        QString certFile;
        {
            Settings settings(m_temp.filePath(exe));
            settings.clientKeyFileName(keyFile);
            settings.clientCertFileName(certFile);
            QVERIFY(!keyFile.isEmpty());
            QVERIFY(!certFile.isEmpty());
            QVERIFY(keyFile != certFile);
            QCOMPARE(QFileInfo(keyFile).absolutePath(), m_tempFiles);
            QVERIFY(QFileInfo(keyFile).fileName().startsWith(QStringLiteral("vmw")));
            // Exactly the key and the certificate, with no other temporary file.
            QCOMPARE(tempFiles().size(), 2);
            // Any permission bit other than owner or user read and write must be clear.
            for (const QString &file : {keyFile, certFile})
                QCOMPARE(QFile::permissions(file) &
                             ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                               QFileDevice::ReadUser | QFileDevice::WriteUser),
                         QFileDevice::Permissions());
            QCOMPARE(readAll(keyFile), pkiFile("client.key.pem"));
            QCOMPARE(readAll(certFile), pkiFile("client.pem"));

            QString passPhrase;
            settings.clientPassword(passPhrase);
            // The pass phrase that Settings hands out must open the key it extracted.
            QVERIFY(keyOpens(readAll(keyFile), passPhrase.toUtf8()));
        }
        // Leaving the scope destroys Settings, which must delete both files.
        QVERIFY(!QFile::exists(keyFile));
        QVERIFY(!QFile::exists(certFile));
        QCOMPARE(notifier.messages(), QStringList());
    }

    void otherProgramsCarryNoIdentity() {
        RecordingNotifier notifier;
        // A program name other than vmw gets no identity.
        Settings settings(m_temp.filePath(QStringLiteral("vmw.test.exe")));
        QString keyFile = QStringLiteral("unset");
        // Preset values that are not empty show that the getters really clear the names.
        QString certFile = QStringLiteral("unset");
        settings.clientKeyFileName(keyFile);
        settings.clientCertFileName(certFile);
        QCOMPARE(keyFile, QString());
        QCOMPARE(certFile, QString());
        // The empty files made for them are not left behind.
        QCOMPARE(tempFiles(), QStringList());
        QCOMPARE(notifier.messages(), QStringList());
    }

    // Without a temporary directory the files go next to the program; where neither can take
    // them, the program runs without an identity and says nothing.
    void identityWithoutTemporaryDirectory() {
        RecordingNotifier notifier;
        // TMPDIR now points at a folder that does not exist.
        qputenv("TMPDIR", m_temp.filePath(QStringLiteral("missing")).toLocal8Bit());
        const QString programDir = m_temp.filePath(QStringLiteral("program"));
        QVERIFY(QDir().mkpath(programDir));
        QString keyFile;
        {
            Settings settings(programDir + QStringLiteral("/vmw"));
            settings.clientKeyFileName(keyFile);
            QCOMPARE(QFileInfo(keyFile).absolutePath(), programDir);
            QVERIFY(QFile::exists(keyFile));
        }
        QVERIFY(!QFile::exists(keyFile));

        QFile plain(m_temp.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        {
            // The program path lies under a regular file, so no file can be made next to it.
            Settings settings(plain.fileName() + QStringLiteral("/vmw"));
            keyFile = QStringLiteral("unset");
            QString certFile = QStringLiteral("unset");
            settings.clientKeyFileName(keyFile);
            settings.clientCertFileName(certFile);
            QCOMPARE(keyFile, QString());
            QCOMPARE(certFile, QString());
        }
        // Puts TMPDIR back so that later tests write to the watched folder again.
        qputenv("TMPDIR", m_tempFiles.toLocal8Bit());
        QCOMPARE(notifier.messages(), QStringList());
    }

    void extractionErrorsAreShown() {
        RecordingNotifier notifier;
        // An empty target or an empty resource name fails without any message.
        QVERIFY(!extractResourceToFile(QStringLiteral("VM_ID_CK"), QString()));
        QVERIFY(!extractResourceToFile(QString(), m_temp.filePath(QStringLiteral("x"))));
        QCOMPARE(notifier.messages(), QStringList());

        // A missing resource and a folder given as target each fail with one error message.
        QVERIFY(!extractResourceToFile(QStringLiteral("NO_SUCH"),
                                       m_temp.filePath(QStringLiteral("x"))));
        QVERIFY(!extractResourceToFile(QStringLiteral("VM_ID_CK"), m_temp.path()));
        const QStringList messages = notifier.messages();
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.at(0), QStringLiteral("error:Resource NO_SUCH not found"));
        QVERIFY(messages.at(1).startsWith(QStringLiteral("error:")));
        // The failed extraction leaves no target file.
        QVERIFY(!QFile::exists(m_temp.filePath(QStringLiteral("x"))));
    }

    void trustedCaIsTheConfiguredOne() { QCOMPARE(trustedCaPem(), pkiFile("ca.pem")); }
};

QTEST_GUILESS_MAIN(TestClientIdentity)
#include "TestClientIdentity.moc"
