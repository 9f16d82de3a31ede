#include "LoopbackServer.h"

#include "protocol/MethodCatalogue.h"
#include "protocol/ProtocolBuilder.h"
#include "protocol/ProtocolReader.h"
#include "transport/ProtocolClient.h"
#include "transport/Receiver.h"
#include "transport/SocketReader.h"
#include "transport/SocketWriter.h"
#include "transport/Transmitter.h"
#include "transport/TransportTexts.h"

#include "core/Messages.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>

namespace {

QString Pki(const QString &AName) {
    return QStringLiteral(VM_PKI_DIR "/") + AName;
}

QString ReadText(const QString &AFile) {
    QFile file(AFile);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll()).trimmed();
}

TlsServerConfig DemoServer() {
    TlsServerConfig config;
    config.certificateFile = Pki(QStringLiteral("server.pem"));
    config.keyFile = Pki(QStringLiteral("server.key"));
    config.trustedClientCaFile = Pki(QStringLiteral("ca.pem"));
    return config;
}

TlsClientConfig DemoTrust() {
    TlsClientConfig config;
    config.trustedCaFile = Pki(QStringLiteral("ca.pem"));
    return config;
}

// The demo client identity, or another key and certificate (then without pass phrase).
std::unique_ptr<TTarvelClient>
MakeClient(const QString &AHost, quint16 APort, const TlsClientConfig &ATls,
           const QString &AKeyFile = Pki(QStringLiteral("client.key.pem")),
           const QString &ACertFile = Pki(QStringLiteral("client.pem")),
           const QString &APassword = ReadText(Pki(QStringLiteral("client.pass")))) {
    return std::make_unique<TTarvelClient>(
        AHost, APort, [AKeyFile](QString &AStr) { AStr = AKeyFile; },
        [ACertFile](QString &AStr) { AStr = ACertFile; },
        [APassword](QString &AStr) { AStr = APassword; }, ATls);
}

std::unique_ptr<TInterface> Catalogue() {
    auto catalogue = std::make_unique<TInterface>();
    TMethod *method = catalogue->RegisterMethod(QStringLiteral("DNES_VYUCUJI"), true);
    method->GetRequest().AddParam(
        std::make_unique<TMethodParam>(QStringLiteral("PK_UCITEL"), mptInt));
    method->GetResponse().AddParam(
        std::make_unique<TMethodParam>(QStringLiteral("NAZEV"), mptString));
    return catalogue;
}

// What the stand-in server saw of one conversation.
struct Seen {
    QStringList methods;
    QList<bool> keepAlive;
    QString helloBody;
    QString peerType;
    QString clientSubject;
    int teacher = 0;
    QString authority;
    bool closedAfterStop = false;
};

// Answers HELLO, INTERFACE and DNES_VYUCUJI; any other method gets 401; STOP ends it.
void Serve(TlsConnection &AConnection, Seen &ASeen) {
    const std::unique_ptr<TInterface> catalogue = Catalogue();
    ASeen.clientSubject = AConnection.peerCertificateSubject();
    TSocketReader reader(&AConnection);
    TSocketWriter writer(&AConnection);
    for (;;) {
        TReceiver receiver(true);
        const QString body = receiver.Receive(&reader);
        ASeen.methods.append(receiver.GetMethod());
        ASeen.keepAlive.append(receiver.KeepAlive());
        ASeen.peerType = receiver.GetPeerType();
        TTransmitter answer(QStringLiteral("tarveld"), QString());
        if (receiver.GetMethod() == QLatin1String("STOP")) {
            try {
                TReceiver(true).Receive(&reader);
            } catch (const ESocketClosed &) {
                ASeen.closedAfterStop = true;
            }
            return;
        }
        if (receiver.GetMethod() == QLatin1String("HELLO")) {
            ASeen.helloBody = body;
            answer.PerformResponse(QStringLiteral("Vítejte"), 100);
        } else if (receiver.GetMethod() == QLatin1String("INTERFACE")) {
            answer.PerformResponse(TProtocolBuilder::BuildXML(*catalogue), 100);
        } else if (receiver.GetMethod() == QLatin1String("DNES_VYUCUJI")) {
            const std::unique_ptr<TMethod> method = catalogue->FindMethod(receiver.GetMethod());
            const std::unique_ptr<TRequest> request = method->GetRequest().Duplicate();
            TProtocolReader().ReadEntity(*request, body);
            ASeen.teacher = request->GetParam(QStringLiteral("PK_UCITEL")).AsInt();
            ASeen.authority = request->GetAuthority();
            const std::unique_ptr<TResponse> response = method->GetResponse().Duplicate();
            response->GetParam(QStringLiteral("NAZEV")).SetString(QStringLiteral("Třída 3.A"));
            answer.PerformResponse(TProtocolBuilder::BuildXML(*response), 100);
        } else {
            answer.PerformResponse(
                QStringLiteral("Method not found '%1'").arg(receiver.GetMethod()), 401);
        }
        answer.Transmit(&writer);
    }
}

QString ErrorOf(const std::function<void()> &AAction) {
    try {
        AAction();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QString();
}

// Returns null factories, to show the contract checks of Open.
class TBrokenFactoryClient : public TTarvelClient {
public:
    TBrokenFactoryClient(bool ANoTcpClient)
        : TTarvelClient(QStringLiteral("127.0.0.1"), 1, {}, {}, {}, DemoTrust()),
          FNoTcpClient(ANoTcpClient) {}

protected:
    std::unique_ptr<TlsConnection> CreateTcpClient() override {
        return FNoTcpClient ? nullptr : TTarvelClient::CreateTcpClient();
    }
    std::unique_ptr<TlsClientConfig> CreateSSLIOHandler() override { return nullptr; }

private:
    bool FNoTcpClient;
};

// A plain TCP relay on loopback between a client and a server port that passes the bytes
// of both directions on in small pieces with short pauses, as a slow network delivers them:
// TLS records then arrive in parts.
class SlowRelay {
public:
    explicit SlowRelay(quint16 ATargetPort) : FTargetPort(ATargetPort) {
        FListener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = Loopback(0);
        socklen_t size = sizeof address;
        if (FListener < 0 ||
            ::bind(FListener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
            ::listen(FListener, 1) != 0 ||
            ::getsockname(FListener, reinterpret_cast<sockaddr *>(&address), &size) != 0)
            qFatal("The relay cannot listen: %s", std::strerror(errno));
        FPort = ntohs(address.sin_port);
        FThread = std::thread([this] { Run(); });
    }
    ~SlowRelay() {
        FStop = true;
        FThread.join();
        ::close(FListener);
    }
    SlowRelay(const SlowRelay &) = delete;
    SlowRelay &operator=(const SlowRelay &) = delete;

    quint16 port() const { return FPort; }

private:
    static constexpr int PieceSize = 1000;
    static constexpr int IdleLimitMs = 30000;

    static sockaddr_in Loopback(quint16 APort) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(APort);
        return address;
    }

    void Run() {
        pollfd waiting{FListener, POLLIN, 0};
        while (!FStop && ::poll(&waiting, 1, 50) == 0) {
        }
        if (FStop)
            return;
        const int client = ::accept(FListener, nullptr, nullptr);
        const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in target = Loopback(FTargetPort);
        if (client >= 0 && server >= 0 &&
            ::connect(server, reinterpret_cast<const sockaddr *>(&target), sizeof target) == 0)
            Forward(client, server);
        if (client >= 0)
            ::close(client);
        if (server >= 0)
            ::close(server);
    }

    // Passes bytes on until both sides have ended, the test is over, or nothing moved for
    // a long while.
    void Forward(int AClient, int AServer) {
        pollfd ends[2] = {{AClient, POLLIN, 0}, {AServer, POLLIN, 0}};
        const int other[2] = {AServer, AClient};
        int idleMs = 0;
        int piece = 0;
        char buffer[PieceSize];
        while (!FStop && (ends[0].fd >= 0 || ends[1].fd >= 0) && idleMs < IdleLimitMs) {
            const int ready = ::poll(ends, 2, 50);
            if (ready <= 0) {
                idleMs += 50;
                continue;
            }
            idleMs = 0;
            for (int i = 0; i < 2; ++i) {
                if (ends[i].revents == 0)
                    continue;
                const ssize_t received = ::recv(ends[i].fd, buffer, sizeof buffer, 0);
                if (received <= 0) {
                    ::shutdown(other[i], SHUT_WR);
                    ends[i].fd = -1;
                    continue;
                }
                if (!SendAll(other[i], buffer, received))
                    return;
                // 2 to 20 ms between pieces.
                std::this_thread::sleep_for(std::chrono::milliseconds(2 + 2 * (piece++ % 10)));
            }
        }
    }

    static bool SendAll(int ASocket, const char *AData, ssize_t ALength) {
        while (ALength > 0) {
            const ssize_t sent =
                ::send(ASocket, AData, static_cast<std::size_t>(ALength), MSG_NOSIGNAL);
            if (sent < 0 && errno == EINTR)
                continue;
            if (sent <= 0)
                return false;
            AData += sent;
            ALength -= sent;
        }
        return true;
    }

    quint16 FTargetPort;
    quint16 FPort = 0;
    int FListener = -1;
    std::atomic<bool> FStop = false;
    std::thread FThread;
};

} // namespace

class TestTlsLoopback : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void exchangeOverTls();
    void reopenAfterClose();
    void refusedServer_data();
    void refusedServer();
    void pinnedServerCertificate();
    void refusedClient_data();
    void refusedClient();
    void slowLargeBodies();
    void silentPeerAfterHandshake();
    void hostileServerAnswers_data();
    void hostileServerAnswers();
    void silentPeerInHandshake();
    void abortEndsTheClientAtOnce_data();
    void abortEndsTheClientAtOnce();
    void localFailuresBeforeTraffic();
    void contractBreaks();
    void safeBuildDefaults();

private:
    void OpenSsl(const QStringList &AArguments);
    QString Temp(const QString &AName) const { return FDir.filePath(AName); }

    QTemporaryDir FDir;
};

void TestTlsLoopback::OpenSsl(const QStringList &AArguments) {
    QProcess process;
    process.setWorkingDirectory(FDir.path());
    process.start(QStringLiteral("openssl"), AArguments);
    QVERIFY2(process.waitForFinished(60000), "openssl did not finish");
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
}

// A second CA with its own server and client certificates, and a server certificate from
// the demo CA for a name that is not the server's.
void TestTlsLoopback::initTestCase() {
    QVERIFY(FDir.isValid());
    QFile serverExt(Temp(QStringLiteral("server.ext")));
    QVERIFY(serverExt.open(QIODevice::WriteOnly));
    serverExt.write("basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n"
                    "subjectAltName=DNS:localhost,IP:127.0.0.1\n");
    serverExt.close();
    QFile elsewhereExt(Temp(QStringLiteral("elsewhere.ext")));
    QVERIFY(elsewhereExt.open(QIODevice::WriteOnly));
    elsewhereExt.write("basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n"
                       "subjectAltName=DNS:elsewhere.invalid\n");
    elsewhereExt.close();
    QFile clientExt(Temp(QStringLiteral("client.ext")));
    QVERIFY(clientExt.open(QIODevice::WriteOnly));
    clientExt.write("basicConstraints=CA:FALSE\nextendedKeyUsage=clientAuth\n");
    clientExt.close();

    const QStringList newKey{QStringLiteral("-newkey"), QStringLiteral("ec"),
                             QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:P-256"),
                             QStringLiteral("-nodes")};
    OpenSsl(
        QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + newKey +
        QStringList{QStringLiteral("-keyout"), QStringLiteral("other-ca.key"),
                    QStringLiteral("-out"), QStringLiteral("other-ca.pem"), QStringLiteral("-days"),
                    QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=Other CA"),
                    QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                    QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign")});
    struct Leaf {
        QString name, subject, caCert, caKey, ext;
    };
    const QList<Leaf> leaves{
        {QStringLiteral("other-server"), QStringLiteral("/CN=localhost"),
         Temp(QStringLiteral("other-ca.pem")), Temp(QStringLiteral("other-ca.key")),
         QStringLiteral("server.ext")},
        {QStringLiteral("other-client"), QStringLiteral("/CN=stranger"),
         Temp(QStringLiteral("other-ca.pem")), Temp(QStringLiteral("other-ca.key")),
         QStringLiteral("client.ext")},
        {QStringLiteral("elsewhere"), QStringLiteral("/CN=elsewhere.invalid"),
         Pki(QStringLiteral("ca.pem")), Pki(QStringLiteral("ca.key")),
         QStringLiteral("elsewhere.ext")},
    };
    int serial = 1000;
    for (const Leaf &leaf : leaves) {
        OpenSsl(QStringList{QStringLiteral("req")} + newKey +
                QStringList{QStringLiteral("-keyout"), leaf.name + QStringLiteral(".key"),
                            QStringLiteral("-out"), leaf.name + QStringLiteral(".csr"),
                            QStringLiteral("-subj"), leaf.subject});
        OpenSsl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                 leaf.name + QStringLiteral(".csr"), QStringLiteral("-CA"), leaf.caCert,
                 QStringLiteral("-CAkey"), leaf.caKey, QStringLiteral("-set_serial"),
                 QString::number(++serial), QStringLiteral("-out"),
                 leaf.name + QStringLiteral(".pem"), QStringLiteral("-days"), QStringLiteral("2"),
                 QStringLiteral("-extfile"), leaf.ext});
    }
}

void TestTlsLoopback::exchangeOverTls() {
    Seen seen;
    LoopbackServer server(DemoServer(),
                          [&seen](TlsConnection &AConnection) { Serve(AConnection, seen); });
    const auto client = MakeClient(QStringLiteral("localhost"), server.port(), DemoTrust());
    QVERIFY(client->IsClosed());
    client->Open();
    QVERIFY(!client->IsClosed());

    const std::unique_ptr<TAnswer> hello = client->SendHello(true);
    QCOMPARE(hello->GetHealthCode(), 100);
    QCOMPARE(hello->GetMessage(), QStringLiteral("Vítejte"));

    TInterface catalogue;
    client->RequestInterface(true);
    QCOMPARE(client->ReceiveInterface(catalogue)->GetHealthCode(), 100);
    const std::unique_ptr<TMethod> method = catalogue.FindMethod(QStringLiteral("dnes_vyucuji"));
    QVERIFY(method->IsAuthorized());

    const std::unique_ptr<TRequest> request = method->GetRequest().Duplicate();
    request->GetParam(QStringLiteral("PK_UCITEL")).SetInt(42);
    request->SetAuthority(QStringLiteral("TOKEN"));
    client->SendRequest(*request, true);
    const std::unique_ptr<TResponse> response = method->GetResponse().Duplicate();
    QCOMPARE(client->ReceiveResponse(*response)->GetHealthCode(), 100);
    QCOMPARE(response->GetParam(QStringLiteral("NAZEV")).AsString(), QStringLiteral("Třída 3.A"));

    // A failure answer comes back unread, with the server's text.
    client->SendRequest(TRequest(QStringLiteral("NEZNAMA")), true);
    const std::unique_ptr<TResponse> untouched = method->GetResponse().Duplicate();
    const std::unique_ptr<TAnswer> failure = client->ReceiveResponse(*untouched);
    QCOMPARE(failure->GetHealthCode(), 401);
    QCOMPARE(failure->GetMessage(), QStringLiteral("Method not found 'NEZNAMA'"));
    QVERIFY(untouched->GetParam(QStringLiteral("NAZEV")).IsEmpty());

    client->SendStop();
    client->Close();
    QVERIFY(client->IsClosed());
    server.Wait();

    QCOMPARE(server.error(), QString());
    QCOMPARE(seen.methods, (QStringList{QStringLiteral("HELLO"), QStringLiteral("INTERFACE"),
                                        QStringLiteral("DNES_VYUCUJI"), QStringLiteral("NEZNAMA"),
                                        QStringLiteral("STOP")}));
    QCOMPARE(seen.keepAlive, (QList<bool>{true, true, true, true, false}));
    QCOMPARE(seen.helloBody, QStringLiteral("Client: VM/Windows\nVersion: 3.0.0"));
    QCOMPARE(seen.peerType, QStringLiteral(" Windows peer"));
    QVERIFY2(seen.clientSubject.contains(QLatin1String("CN=vmw demo client")),
             qPrintable(seen.clientSubject));
    QCOMPARE(seen.teacher, 42);
    QCOMPARE(seen.authority, QStringLiteral("TOKEN"));
    QVERIFY(seen.closedAfterStop);
}

void TestTlsLoopback::reopenAfterClose() {
    Seen first;
    Seen second;
    int session = 0;
    LoopbackServer server(
        DemoServer(),
        [&](TlsConnection &AConnection) { Serve(AConnection, session++ == 0 ? first : second); },
        2);
    const auto client = MakeClient(QStringLiteral("127.0.0.1"), server.port(), DemoTrust());
    for (int i = 0; i < 2; ++i) {
        client->Open();
        QCOMPARE(client->SendHello(true)->GetHealthCode(), 100);
        client->SendStop();
        client->Close();
    }
    server.Wait();
    QCOMPARE(server.error(), QString());
    QCOMPARE(second.methods, (QStringList{QStringLiteral("HELLO"), QStringLiteral("STOP")}));
}

void TestTlsLoopback::refusedServer_data() {
    QTest::addColumn<QString>("serverCert");
    QTest::addColumn<QString>("serverKey");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("inWords");
    QTest::addColumn<QString>("reason");

    QTest::newRow("certificate from another CA")
        << Temp(QStringLiteral("other-server.pem")) << Temp(QStringLiteral("other-server.key"))
        << QStringLiteral("127.0.0.1")
        << QStringLiteral("certifikát nevydala důvěryhodná certifikační autorita")
        << QStringLiteral("unable to get local issuer certificate");
    QTest::newRow("certificate for another host name")
        << Temp(QStringLiteral("elsewhere.pem")) << Temp(QStringLiteral("elsewhere.key"))
        << QStringLiteral("localhost") << QStringLiteral("certifikát patří jinému serveru")
        << QStringLiteral("hostname mismatch");
    QTest::newRow("certificate without the address")
        << Temp(QStringLiteral("elsewhere.pem")) << Temp(QStringLiteral("elsewhere.key"))
        << QStringLiteral("127.0.0.1") << QStringLiteral("certifikát patří jinému serveru")
        << QStringLiteral("IP address mismatch");
}

void TestTlsLoopback::refusedServer() {
    QFETCH(QString, serverCert);
    QFETCH(QString, serverKey);
    QFETCH(QString, host);
    QFETCH(QString, inWords);
    QFETCH(QString, reason);

    TlsServerConfig config = DemoServer();
    config.certificateFile = serverCert;
    config.keyFile = serverKey;
    bool sessionRan = false;
    LoopbackServer server(config, [&sessionRan](TlsConnection &) { sessionRan = true; });
    const auto client = MakeClient(host, server.port(), DemoTrust());
    const QString expected =
        QStringLiteral("Certifikát serveru byl odmítnut: %1.\nServer %2:%3: %4")
            .arg(inWords, host, QString::number(server.port()), reason);
    try {
        client->Open();
        QFAIL("the server was accepted");
    } catch (const ETlsError &e) {
        QCOMPARE(e.Message(), expected);
    }
    QVERIFY(client->IsClosed());
    client->Close();
    server.Wait();
    QVERIFY(!sessionRan);
    QVERIFY2(server.error().startsWith(QStringLiteral("Klient odmítl certifikát serveru.\n")),
             qPrintable(server.error()));
}

void TestTlsLoopback::pinnedServerCertificate() {
    QProcess process;
    process.start(QStringLiteral("openssl"),
                  {QStringLiteral("x509"), QStringLiteral("-noout"), QStringLiteral("-fingerprint"),
                   QStringLiteral("-sha256"), QStringLiteral("-in"),
                   Pki(QStringLiteral("server.pem"))});
    QVERIFY(process.waitForFinished(60000));
    const QString fingerprint =
        QString::fromLatin1(process.readAllStandardOutput()).section(QLatin1Char('='), 1).trimmed();

    // The pin stands in for the CA: none is configured here.
    TlsClientConfig pinned;
    pinned.pinnedServerCertSha256 = sha256FromHex(fingerprint);
    QCOMPARE(pinned.pinnedServerCertSha256.size(), 32);
    {
        Seen seen;
        LoopbackServer server(DemoServer(),
                              [&seen](TlsConnection &AConnection) { Serve(AConnection, seen); });
        const auto client = MakeClient(QStringLiteral("127.0.0.1"), server.port(), pinned);
        client->Open();
        QCOMPARE(client->SendHello(true)->GetHealthCode(), 100);
        client->SendStop();
        client->Close();
    }
    {
        TlsServerConfig other = DemoServer();
        other.certificateFile = Temp(QStringLiteral("other-server.pem"));
        other.keyFile = Temp(QStringLiteral("other-server.key"));
        LoopbackServer server(other, [](TlsConnection &) {});
        const auto client = MakeClient(QStringLiteral("127.0.0.1"), server.port(), pinned);
        QCOMPARE(ErrorOf([&] { client->Open(); }),
                 QStringLiteral("Certifikát serveru nesouhlasí s očekávaným.\nServer 127.0.0.1:%1.")
                     .arg(server.port()));
    }
}

void TestTlsLoopback::refusedClient_data() {
    QTest::addColumn<QString>("keyFile");
    QTest::addColumn<QString>("certFile");
    QTest::addColumn<QString>("serverSays");

    QTest::newRow("no client certificate")
        << QString() << QString() << QStringLiteral("Klient nepředložil certifikát.");
    QTest::newRow("client certificate from another CA")
        << Temp(QStringLiteral("other-client.key")) << Temp(QStringLiteral("other-client.pem"))
        << QStringLiteral("unable to get local issuer certificate");
}

// With TLS 1.3 the client learns of the refusal only at its first read; the message must
// still say what happened.
void TestTlsLoopback::refusedClient() {
    QFETCH(QString, keyFile);
    QFETCH(QString, certFile);
    QFETCH(QString, serverSays);

    bool sessionRan = false;
    LoopbackServer server(DemoServer(), [&sessionRan](TlsConnection &) { sessionRan = true; });
    const auto client = MakeClient(QStringLiteral("127.0.0.1"), server.port(), DemoTrust(), keyFile,
                                   certFile, QString());
    const QString error = ErrorOf([&] {
        client->Open();
        client->SendHello(true);
    });
    QVERIFY2(error.startsWith(
                 QStringLiteral("Server odmítl certifikát tohoto počítače.\nServer 127.0.0.1:%1: ")
                     .arg(server.port())),
             qPrintable(error));
    client->Close();
    server.Wait();
    QVERIFY(!sessionRan);
    QVERIFY2(server.error().contains(serverSays), qPrintable(server.error()));
}

// Bodies of several TLS records that arrive piece by piece, in both directions: a record
// read only in part is no reason to give up before the time-out has really passed.
void TestTlsLoopback::slowLargeBodies() {
    QString body;
    while (body.size() < 60000)
        body += QStringLiteral("Známka %1: výborně – ✓ 𝄞\n").arg(body.size());
    QString request;
    LoopbackServer server(DemoServer(), [&request](TlsConnection &AConnection) {
        TSocketReader reader(&AConnection);
        TSocketWriter writer(&AConnection);
        TReceiver receiver(true);
        request = receiver.Receive(&reader);
        TTransmitter answer(QStringLiteral("tarveld"), QString());
        answer.PerformResponse(request, 100);
        answer.Transmit(&writer);
        TReceiver(true).Receive(&reader);
    });
    SlowRelay relay(server.port());
    const auto client = MakeClient(QStringLiteral("127.0.0.1"), relay.port(), DemoTrust());
    std::unique_ptr<TAnswer> answer;
    const QString error = ErrorOf([&] {
        client->Open();
        client->Send(QStringLiteral("ECHO"), body, true);
        answer = client->Receive();
        client->SendStop();
    });
    client->Close();
    server.Wait();
    QCOMPARE(server.error(), QString());
    QCOMPARE(error, QString());
    QCOMPARE(request, body);
    QCOMPARE(answer->GetHealthCode(), 100);
    QCOMPARE(answer->GetMessage(), body);
}

void TestTlsLoopback::hostileServerAnswers_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("drip");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    const QByteArray ok = "BRINDLE/1 100 OK_SUCCESS\n";
    // Each byte comes well within the socket time-out; the whole answer never does.
    QTest::newRow("header dripped") << QByteArray() << ok + "Peer-type: "
                                    << "timeout" << QString();
    QTest::newRow("body dripped") << ok + "Content-Size: 100\n\n"
                                  << QByteArray("abc") << "timeout" << QString();
    QByteArray fields = ok;
    for (int i = 0; i < 100000; ++i)
        fields += "X-Field-" + QByteArray::number(i) + ": 1\n";
    QTest::newRow("100,000 header fields")
        << fields + "Content-Size: 0\n\n"
        << QByteArray() << "framing"
        << QStringLiteral("Hlavička zprávy je příliš dlouhá.\nVíce než 100 řádků.");
    QTest::newRow("endless header line")
        << ok + "Peer-OS: " + QByteArray(1 << 20, 'x') << QByteArray() << "framing"
        << QStringLiteral("Hlavička zprávy je příliš dlouhá.\nŘádek delší než 4096 znaků.");
    QTest::newRow("answer above 64 MiB")
        << ok + "Content-Size: 67108865\n\n"
        << QByteArray() << "framing"
        << GetResStringFmt(&rsAnswerTooLarge, {67108865, 64 * 1024 * 1024});
    QTest::newRow("server busy")
        << QByteArray("BRINDLE/1 200 SRV_INTERNAL_ERROR\nContent-Size: 11\n\nserver busy")
        << QByteArray() << "busy" << GetResString(&rsServerBusy);
}

// The client gives up on a server that answers too slowly or too much, within its socket
// time-out and with a message that says why, and reports a busy server in Czech.
void TestTlsLoopback::hostileServerAnswers() {
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, drip);
    QFETCH(QString, kind);
    QFETCH(QString, message);
    LoopbackServer *serverRef = nullptr;
    LoopbackServer server(DemoServer(), [&](TlsConnection &AConnection) {
        AConnection.write(answer);
        AConnection.flush();
        for (qsizetype next = 0; !drip.isEmpty() && !serverRef->ReleasedWithin(150); ++next) {
            AConnection.write(drip.mid(next % drip.size(), 1));
            AConnection.flush();
        }
        serverRef->WaitForRelease();
    });
    serverRef = &server;
    const auto client = MakeClient(QStringLiteral("127.0.0.1"), server.port(), DemoTrust());
    client->SetSocketTimeOut(1000);
    QString raised;
    try {
        client->Open();
        client->SendHello(true);
    } catch (const EServerBusy &e) {
        raised = QStringLiteral("busy");
        QCOMPARE(e.Message(), message);
    } catch (const ESocketTimeout &) {
        raised = QStringLiteral("timeout");
    } catch (const EBrindleException &e) {
        raised = QStringLiteral("framing");
        QCOMPARE(e.Message(), message);
    }
    client->Close();
    server.Release();
    QCOMPARE(raised, kind);
}

void TestTlsLoopback::silentPeerAfterHandshake() {
    LoopbackServer *serverRef = nullptr;
    LoopbackServer server(DemoServer(),
                          [&serverRef](TlsConnection &) { serverRef->WaitForRelease(); });
    serverRef = &server;
    const auto client = MakeClient(QStringLiteral("127.0.0.1"), server.port(), DemoTrust());
    client->SetSocketTimeOut(200);
    client->Open();
    QVERIFY_THROWS_EXCEPTION(ESocketTimeout, client->SendHello(true));
    client->Close();
    server.Release();
}

void TestTlsLoopback::silentPeerInHandshake() {
    LoopbackServer *serverRef = nullptr;
    LoopbackServer server(
        DemoServer(), [&serverRef](TlsConnection &) { serverRef->WaitForRelease(); }, 1, false);
    serverRef = &server;
    const auto client = MakeClient(QStringLiteral("127.0.0.1"), server.port(), DemoTrust());
    client->SetSocketTimeOut(200);
    QCOMPARE(ErrorOf([&] { client->Open(); }),
             QStringLiteral("Server neodpověděl včas.\nZabezpečené spojení s 127.0.0.1:%1 nebylo "
                            "navázáno v daném čase.")
                 .arg(server.port()));
    QVERIFY(client->IsClosed());
    server.Release();
}

void TestTlsLoopback::abortEndsTheClientAtOnce_data() {
    QTest::addColumn<bool>("handshake");
    QTest::newRow("in the handshake") << false;
    QTest::newRow("waiting for the answer") << true;
}

// Abort from another thread ends a client that waits for a silent server long before its
// time-out, and keeps it from opening again.
void TestTlsLoopback::abortEndsTheClientAtOnce() {
    QFETCH(bool, handshake);
    std::promise<void> serving;
    LoopbackServer *serverRef = nullptr;
    LoopbackServer server(
        DemoServer(),
        [&](TlsConnection &) {
            serving.set_value();
            serverRef->WaitForRelease();
        },
        1, handshake);
    serverRef = &server;
    const auto client = MakeClient(QStringLiteral("127.0.0.1"), server.port(), DemoTrust());
    client->SetSocketTimeOut(60000);

    QString error;
    auto ended = std::async(std::launch::async, [&] {
        error = ErrorOf([&] {
            client->Open();
            client->SendHello(true);
        });
    });
    QVERIFY(serving.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready);
    client->Abort();
    const bool endedSoon = ended.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    server.Release();
    ended.wait();
    QVERIFY(endedSoon);
    QCOMPARE(error, GetResString(&rsKomunikaceZrusena));
    QVERIFY(client->IsClosed());
    QCOMPARE(ErrorOf([&] { client->Open(); }), GetResString(&rsKomunikaceZrusena));
}

// Faults of the identity files show before any traffic; a refused connection says so.
void TestTlsLoopback::localFailuresBeforeTraffic() {
    quint16 freePort = 0;
    {
        TlsListener probe(DemoServer());
        probe.listen(QStringLiteral("127.0.0.1"), 0);
        freePort = probe.port();
    }
    const auto wrongPhrase = MakeClient(
        QStringLiteral("127.0.0.1"), freePort, DemoTrust(), Pki(QStringLiteral("client.key.pem")),
        Pki(QStringLiteral("client.pem")), QStringLiteral("not the pass phrase"));
    QVERIFY2(ErrorOf([&] { wrongPhrase->Open(); })
                 .startsWith(QStringLiteral("Soukromý klíč nelze načíst (chybné heslo nebo "
                                            "poškozený soubor).\n%1: ")
                                 .arg(Pki(QStringLiteral("client.key.pem")))),
             "wrong pass phrase");
    wrongPhrase->Close();

    TlsClientConfig noTrust;
    const auto untrusting = MakeClient(QStringLiteral("127.0.0.1"), freePort, noTrust);
    QCOMPARE(ErrorOf([&] { untrusting->Open(); }),
             QStringLiteral("Není nastavena certifikační autorita pro ověření serveru."));

    const auto refused = MakeClient(QStringLiteral("127.0.0.1"), freePort, DemoTrust());
    QCOMPARE(ErrorOf([&] { refused->Open(); }),
             QStringLiteral("Nelze se připojit k serveru.\n127.0.0.1:%1: Connection refused")
                 .arg(freePort));
    refused->Close();
    QVERIFY(refused->IsClosed());

    // An IPv6 address is named in brackets.
    quint16 freePort6 = 0;
    try {
        TlsListener probe(DemoServer());
        probe.listen(QStringLiteral("::1"), 0);
        freePort6 = probe.port();
    } catch (const std::exception &) {
        QSKIP("this machine has no IPv6 loopback");
    }
    const auto refused6 = MakeClient(QStringLiteral("::1"), freePort6, DemoTrust());
    QCOMPARE(ErrorOf([&] { refused6->Open(); }),
             QStringLiteral("Nelze se připojit k serveru.\n[::1]:%1: Connection refused")
                 .arg(freePort6));
}

void TestTlsLoopback::contractBreaks() {
    const auto client = MakeClient(QStringLiteral("127.0.0.1"), 1, DemoTrust());
    QCOMPARE(ErrorOf([&] { client->SendHello(true); }),
             QStringLiteral("TTarvelClient No output stream opened."));
    QCOMPARE(ErrorOf([&] { client->Receive(); }),
             QStringLiteral("TTarvelClient No input stream opened"));
    client->Close();

    TBrokenFactoryClient noTcp(true);
    QVERIFY_THROWS_EXCEPTION(EAssertionFailed, noTcp.Open());
    QCOMPARE(ErrorOf([&] { noTcp.Open(); }),
             QStringLiteral("TTarvelClient No tcp client created."));
    TBrokenFactoryClient noSsl(false);
    QCOMPARE(ErrorOf([&] { noSsl.Open(); }),
             QStringLiteral("TTarvelClient No SSL IOHadler created."));
    noSsl.Close();
}

void TestTlsLoopback::safeBuildDefaults() {
    const TlsClientConfig config = TlsClientConfig::fromBuildSettings();
    QCOMPARE(config.minimumVersion, TlsVersion::Tls1_2);
    QVERIFY(config.pinnedServerCertSha256.isEmpty());
    const auto client = MakeClient(QStringLiteral("127.0.0.1"), 1, DemoTrust());
    QCOMPARE(client->GetSocketTimeOut(), 20000);
}

QTEST_GUILESS_MAIN(TestTlsLoopback)
#include "TestTlsLoopback.moc"
