// The client's TLS context is kept between connections and built anew when its files or
// pass phrase change; sessions are resumed with the same server.

#include "LoopbackServer.h"

#include "core/Exceptions.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString pki(const char *name) {
    return QStringLiteral(VM_PKI_DIR "/") + QLatin1String(name);
}

QByteArray fileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

TlsServerConfig demoServer() {
    TlsServerConfig config;
    config.certificateFile = pki("server.pem");
    config.keyFile = pki("server.key");
    config.trustedClientCaFile = pki("ca.pem");
    return config;
}

// The demo identity, read from keyFile and certFile with passPhrase.
TlsClientConfig identity(const QString &keyFile, const QString &certFile,
                         const QByteArray &passPhrase) {
    TlsClientConfig config;
    config.trustedCaFile = pki("ca.pem");
    config.keyFile = keyFile;
    config.certificateFile = certFile;
    config.passPhrase = [passPhrase] { return passPhrase; };
    return config;
}

QByteArray demoPassPhrase() {
    return fileBytes(pki("client.pass")).trimmed();
}

// The start of the error for a key that cannot be loaded.
QString keyRefusal(const QString &keyFile) {
    return QStringLiteral("Soukromý klíč nelze načíst (chybné heslo nebo poškozený soubor).\n%1: ")
        .arg(keyFile);
}

QString errorOf(const std::function<void()> &action) {
    try {
        action();
    } catch (const Exception &e) {
        return e.message();
    }
    return QString();
}

// The server's side of a conversation: one byte to the client, which carries the session
// ticket to it before anything it reads; the subject of the client's certificate is noted.
LoopbackServer::Session greet(QStringList &subjects) {
    return [&subjects](TlsConnection &connection) {
        subjects.append(connection.peerCertificateSubject());
        connection.write("!");
        connection.flush();
    };
}

// Connects, reads the greeting and closes; whether the handshake was a resumption.
bool converse(quint16 port, const TlsClientConfig &config,
              const QString &host = QStringLiteral("127.0.0.1")) {
    TlsConnection connection;
    connection.connectToServer(host, port, config, 10000);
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
        const QByteArray key = fileBytes(pki("client.key.pem"));
        QVERIFY(writeFile(keyFile, key));
        QVERIFY(writeFile(certFile, fileBytes(pki("client.pem"))));
        const TlsClientConfig config = identity(keyFile, certFile, demoPassPhrase());
        QStringList subjects;
        LoopbackServer server(demoServer(), greet(subjects), 2);
        converse(server.port(), config);

        QVERIFY(writeFile(keyFile, "-----BEGIN ENCRYPTED PRIVATE KEY-----\nbroken\n"));
        QVERIFY(errorOf([&] { converse(server.port(), config); }).startsWith(keyRefusal(keyFile)));
        QVERIFY(writeFile(keyFile, key));
        QVERIFY(writeFile(certFile, fileBytes(pki("server.pem"))));
        const QString mismatch = errorOf([&] { converse(server.port(), config); });
        QVERIFY2(mismatch.contains(QStringLiteral("values mismatch")), qPrintable(mismatch));
        QVERIFY(writeFile(certFile, fileBytes(pki("client.pem"))));
        converse(server.port(), config);
        server.wait();
        QCOMPARE(server.error(), QString());
        QCOMPARE(subjects.size(), 2);
    }

    // A context made with the right pass phrase does not let a wrong one through.
    void wrongPassPhraseFailsAfterTheRightOne() {
        const QString keyFile = pki("client.key.pem");
        const QString certFile = pki("client.pem");
        QStringList subjects;
        LoopbackServer server(demoServer(), greet(subjects), 2);
        converse(server.port(), identity(keyFile, certFile, demoPassPhrase()));
        for (int attempt = 0; attempt < 2; ++attempt)
            QVERIFY(errorOf([&] {
                        converse(server.port(), identity(keyFile, certFile, "not the phrase"));
                    }).startsWith(keyRefusal(keyFile)));
        converse(server.port(), identity(keyFile, certFile, demoPassPhrase()));
        server.wait();
        QCOMPARE(server.error(), QString());
    }

    // The second connection to a server resumes the session of the first, and the server
    // still knows the client's certificate; a server that cannot resume it (restarted, its
    // sessions forgotten) gets a full handshake.
    void sessionsAreResumedWithTheSameServer() {
        const TlsClientConfig config =
            identity(pki("client.key.pem"), pki("client.pem"), demoPassPhrase());
        QStringList subjects;
        quint16 port = 0;
        {
            LoopbackServer server(demoServer(), greet(subjects), 2);
            port = server.port();
            QVERIFY(!converse(port, config));
            QVERIFY(converse(port, config));
            server.wait();
            QCOMPARE(server.error(), QString());
        }
        LoopbackServer restarted(demoServer(), greet(subjects), 2, true, port);
        QVERIFY(!converse(port, config));
        QVERIFY(converse(port, config));
        restarted.wait();
        QCOMPARE(restarted.error(), QString());
        QCOMPARE(subjects.size(), 4);
        for (const QString &subject : std::as_const(subjects))
            QCOMPARE(subject, subjects.first());
        QVERIFY(!subjects.first().isEmpty());
    }

    // Sessions belong to the server name they were made with.
    void anotherServerNameGetsAFullHandshake() {
        const TlsClientConfig config =
            identity(pki("client.key.pem"), pki("client.pem"), demoPassPhrase());
        QStringList subjects;
        LoopbackServer server(demoServer(), greet(subjects), 3);
        converse(server.port(), config);
        QVERIFY(!converse(server.port(), config, QStringLiteral("localhost")));
        QVERIFY(converse(server.port(), config));
        server.wait();
        QCOMPARE(server.error(), QString());
    }
};

QTEST_GUILESS_MAIN(TestTlsReuse)
#include "TestTlsReuse.moc"
