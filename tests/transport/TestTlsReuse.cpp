// The client's TLS context is kept between connections and built anew when its files or
// pass phrase change; sessions are resumed with the same server.

#include "LoopbackServer.h"

#include "core/Exceptions.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString Pki(const char *AName) {
    return QStringLiteral(VM_PKI_DIR "/") + QLatin1String(AName);
}

QByteArray FileBytes(const QString &APath) {
    QFile file(APath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString &APath, const QByteArray &ABytes) {
    QFile file(APath);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(ABytes) == ABytes.size();
}

TlsServerConfig DemoServer() {
    TlsServerConfig config;
    config.certificateFile = Pki("server.pem");
    config.keyFile = Pki("server.key");
    config.trustedClientCaFile = Pki("ca.pem");
    return config;
}

// The demo identity, read from AKeyFile and ACertFile with APassPhrase.
TlsClientConfig Identity(const QString &AKeyFile, const QString &ACertFile,
                         const QByteArray &APassPhrase) {
    TlsClientConfig config;
    config.trustedCaFile = Pki("ca.pem");
    config.keyFile = AKeyFile;
    config.certificateFile = ACertFile;
    config.passPhrase = [APassPhrase] { return APassPhrase; };
    return config;
}

QByteArray DemoPassPhrase() {
    return FileBytes(Pki("client.pass")).trimmed();
}

// The start of the error for a key that cannot be loaded.
QString KeyRefusal(const QString &AKeyFile) {
    return QStringLiteral("Soukromý klíč nelze načíst (chybné heslo nebo poškozený soubor).\n%1: ")
        .arg(AKeyFile);
}

QString ErrorOf(const std::function<void()> &AAction) {
    try {
        AAction();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QString();
}

// The server's side of a conversation: one byte to the client, which carries the session
// ticket to it before anything it reads; the subject of the client's certificate is noted.
LoopbackServer::Session Greet(QStringList &ASubjects) {
    return [&ASubjects](TlsConnection &AConnection) {
        ASubjects.append(AConnection.peerCertificateSubject());
        AConnection.write("!");
        AConnection.flush();
    };
}

// Connects, reads the greeting and closes; whether the handshake was a resumption.
bool Converse(quint16 APort, const TlsClientConfig &AConfig,
              const QString &AHost = QStringLiteral("127.0.0.1")) {
    TlsConnection connection;
    connection.connectToServer(AHost, APort, AConfig, 10000);
    const bool resumed = connection.sessionResumed();
    if (connection.readByte() != '!')
        throw Exception(QStringLiteral("no greeting"));
    connection.close();
    return resumed;
}

} // namespace

class TestTlsReuse : public QObject {
    Q_OBJECT

private slots:
    // A key or certificate file that changes after the context was made is read again.
    void changedFilesArePickedUp() {
        QTemporaryDir dir;
        const QString keyFile = dir.filePath(QStringLiteral("client.key.pem"));
        const QString certFile = dir.filePath(QStringLiteral("client.pem"));
        const QByteArray key = FileBytes(Pki("client.key.pem"));
        QVERIFY(WriteFile(keyFile, key));
        QVERIFY(WriteFile(certFile, FileBytes(Pki("client.pem"))));
        const TlsClientConfig config = Identity(keyFile, certFile, DemoPassPhrase());
        QStringList subjects;
        LoopbackServer server(DemoServer(), Greet(subjects), 2);
        Converse(server.port(), config);

        QVERIFY(WriteFile(keyFile, "-----BEGIN ENCRYPTED PRIVATE KEY-----\nbroken\n"));
        QVERIFY(ErrorOf([&] { Converse(server.port(), config); }).startsWith(KeyRefusal(keyFile)));
        QVERIFY(WriteFile(keyFile, key));
        QVERIFY(WriteFile(certFile, FileBytes(Pki("server.pem"))));
        const QString mismatch = ErrorOf([&] { Converse(server.port(), config); });
        QVERIFY2(mismatch.contains(QStringLiteral("values mismatch")), qPrintable(mismatch));
        QVERIFY(WriteFile(certFile, FileBytes(Pki("client.pem"))));
        Converse(server.port(), config);
        server.Wait();
        QCOMPARE(server.error(), QString());
        QCOMPARE(subjects.size(), 2);
    }

    // A context made with the right pass phrase does not let a wrong one through.
    void wrongPassPhraseFailsAfterTheRightOne() {
        const QString keyFile = Pki("client.key.pem");
        const QString certFile = Pki("client.pem");
        QStringList subjects;
        LoopbackServer server(DemoServer(), Greet(subjects), 2);
        Converse(server.port(), Identity(keyFile, certFile, DemoPassPhrase()));
        for (int attempt = 0; attempt < 2; ++attempt)
            QVERIFY(ErrorOf([&] {
                        Converse(server.port(), Identity(keyFile, certFile, "not the phrase"));
                    }).startsWith(KeyRefusal(keyFile)));
        Converse(server.port(), Identity(keyFile, certFile, DemoPassPhrase()));
        server.Wait();
        QCOMPARE(server.error(), QString());
    }

    // The second connection to a server resumes the session of the first, and the server
    // still knows the client's certificate; a server that cannot resume it (restarted, its
    // sessions forgotten) gets a full handshake.
    void sessionsAreResumedWithTheSameServer() {
        const TlsClientConfig config =
            Identity(Pki("client.key.pem"), Pki("client.pem"), DemoPassPhrase());
        QStringList subjects;
        quint16 port = 0;
        {
            LoopbackServer server(DemoServer(), Greet(subjects), 2);
            port = server.port();
            QVERIFY(!Converse(port, config));
            QVERIFY(Converse(port, config));
            server.Wait();
            QCOMPARE(server.error(), QString());
        }
        LoopbackServer restarted(DemoServer(), Greet(subjects), 2, true, port);
        QVERIFY(!Converse(port, config));
        QVERIFY(Converse(port, config));
        restarted.Wait();
        QCOMPARE(restarted.error(), QString());
        QCOMPARE(subjects.size(), 4);
        for (const QString &subject : std::as_const(subjects))
            QCOMPARE(subject, subjects.first());
        QVERIFY(!subjects.first().isEmpty());
    }

    // Sessions belong to the server name they were made with.
    void anotherServerNameGetsAFullHandshake() {
        const TlsClientConfig config =
            Identity(Pki("client.key.pem"), Pki("client.pem"), DemoPassPhrase());
        QStringList subjects;
        LoopbackServer server(DemoServer(), Greet(subjects), 3);
        Converse(server.port(), config);
        QVERIFY(!Converse(server.port(), config, QStringLiteral("localhost")));
        QVERIFY(Converse(server.port(), config));
        server.Wait();
        QCOMPARE(server.error(), QString());
    }
};

QTEST_GUILESS_MAIN(TestTlsReuse)
#include "TestTlsReuse.moc"
