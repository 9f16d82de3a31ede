/*
 * Runs ProtocolClient against a TLS LoopbackServer on the local machine. The tests cover the whole
 * exchange, certificate checks in both directions, pinning, time-outs, abort, limits on hostile
 * answers and the Czech error texts. initTestCase makes extra certificates with the openssl tool
 * in a temporary directory, next to the demo ones under VM_PKI_DIR. Most tests hand the server a
 * handler: serve answers a small protocol and records what it saw in a Seen, while other handlers
 * stay silent or write raw bytes. SlowRelay sits between client and server when records must
 * arrive in pieces.
 */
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

// Paths into the demo PKI directory, whose location comes in at build time as the string-literal
// macro VM_PKI_DIR.
QString pki(const QString &name) {
    return QStringLiteral(VM_PKI_DIR "/") + name;
}

// Gives an empty string when the file cannot be opened; trimming drops a trailing newline from a
// pass phrase file.
QString readText(const QString &givenFile) {
    QFile file(givenFile);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll()).trimmed();
}

// The demo server identity, which also checks client certificates against the demo CA, as
// refusedClient relies on.
TlsServerConfig demoServer() {
    TlsServerConfig config;
    config.certificateFile = pki(QStringLiteral("server.pem"));
    config.keyFile = pki(QStringLiteral("server.key"));
    config.trustedClientCaFile = pki(QStringLiteral("ca.pem"));
    return config;
}

// Trusts the demo CA for the server certificate; the client identity is supplied separately
// through makeClient.
TlsClientConfig demoTrust() {
    TlsClientConfig config;
    config.trustedCaFile = pki(QStringLiteral("ca.pem"));
    return config;
}

// The demo client identity, or another key and certificate (then without pass phrase).
std::unique_ptr<ProtocolClient>
makeClient(const QString &host, quint16 port, const TlsClientConfig &tls,
           const QString &keyFile = pki(QStringLiteral("client.key.pem")),
           const QString &certFile = pki(QStringLiteral("client.pem")),
           const QString &password = readText(pki(QStringLiteral("client.pass")))) {
    // The three lambdas copy the captured key path, certificate path and pass phrase into their
    // out parameter whenever they are called.
    return std::make_unique<ProtocolClient>(
        host, port, [keyFile](QString &str) { str = keyFile; },
        [certFile](QString &str) { str = certFile; }, [password](QString &str) { str = password; },
        tls);
}

// A catalogue with one method, DNES_VYUCUJI, taking the integer PK_UCITEL and answering the string
// NAZEV; it is registered with true, which exchangeOverTls later sees as isAuthorized on the
// client side.
std::unique_ptr<MethodCatalogue> readCatalogue() {
    auto catalogue = std::make_unique<MethodCatalogue>();
    Method *method = catalogue->registerMethod(QStringLiteral("DNES_VYUCUJI"), true);
    method->request().addParam(std::make_unique<MethodParam>(QStringLiteral("PK_UCITEL"), mptInt));
    method->response().addParam(std::make_unique<MethodParam>(QStringLiteral("NAZEV"), mptString));
    return catalogue;
}

// What the stand-in server saw of one conversation.
struct Seen {
    // Method names in arrival order, STOP included.
    QStringList methods;
    // The keep-alive flag of each message, in the same order as methods.
    QList<bool> keepAlive;
    QString helloBody;
    // Overwritten by each message, so it holds the peer type of the last one.
    QString peerType;
    QString clientSubject;
    // PK_UCITEL as read from the DNES_VYUCUJI request; stays 0 if that request never came.
    int teacher = 0;
    QString authority;
    // Set only when the read after STOP ends in SocketClosed, that is when the client closed the
    // connection after stopping.
    bool closedAfterStop = false;
};

// Answers HELLO, INTERFACE and DNES_VYUCUJI; any other method gets 401; STOP ends it.
void serve(TlsConnection &connection, Seen &seen) {
    const std::unique_ptr<MethodCatalogue> catalogue = readCatalogue();
    // Recorded before the first message, so it is kept even if the loop later throws.
    seen.clientSubject = connection.peerCertificateSubject();
    SocketReader reader(&connection);
    SocketWriter writer(&connection);
    for (;;) {
        // A fresh Receiver for each message; the loop runs until STOP or until a read throws.
        Receiver receiver(true);
        const QString body = receiver.receive(&reader);
        seen.methods.append(receiver.method());
        seen.keepAlive.append(receiver.keepAlive());
        seen.peerType = receiver.peerType();
        Transmitter answer(QStringLiteral("tarveld"), QString());
        // STOP gets no answer; one more read must end in SocketClosed once the client closes, and
        // the handler returns either way.
        if (receiver.method() == QLatin1String("STOP")) {
            try {
                Receiver(true).receive(&reader);
            } catch (const SocketClosed &) {
                seen.closedAfterStop = true;
            }
            return;
        }
        if (receiver.method() == QLatin1String("HELLO")) {
            seen.helloBody = body;
            answer.performResponse(QStringLiteral("Vítejte"), 100);
        } else if (receiver.method() == QLatin1String("INTERFACE")) {
            answer.performResponse(ProtocolBuilder::buildXML(*catalogue), 100);
        } else if (receiver.method() == QLatin1String("DNES_VYUCUJI")) {
            // findMethod hands back a Method of its own; duplicate gives a Request that readEntity
            // fills from the body, so the catalogue's template stays untouched.
            const std::unique_ptr<Method> method = catalogue->findMethod(receiver.method());
            const std::unique_ptr<Request> request = method->request().duplicate();
            ProtocolReader().readEntity(*request, body);
            seen.teacher = request->param(QStringLiteral("PK_UCITEL")).asInt();
            seen.authority = request->authority();
            const std::unique_ptr<Response> response = method->response().duplicate();
            response->param(QStringLiteral("NAZEV")).setString(QStringLiteral("Třída 3.A"));
            answer.performResponse(ProtocolBuilder::buildXML(*response), 100);
        } else {
            // Any other method, such as NEZNAMA in exchangeOverTls, gets code 401 with its name in
            // the message.
            answer.performResponse(QStringLiteral("Method not found '%1'").arg(receiver.method()),
                                   401);
        }
        // Every branch but STOP ends here, so each request gets exactly one answer.
        answer.transmit(&writer);
    }
}

// Runs action and returns the message of the Exception it throws, or an empty string when it
// throws none; exceptions of other types pass through to the caller.
QString errorOf(const std::function<void()> &action) {
    try {
        action();
    } catch (const Exception &e) {
        return e.message();
    }
    return QString();
}

// Returns null factories, to show the contract checks of Open.
class BrokenFactoryClient : public ProtocolClient {
public:
    // Port 1 and empty identity callbacks: the tests expect open to stop at a factory check.
    BrokenFactoryClient(bool noTcpClient)
        : ProtocolClient(QStringLiteral("127.0.0.1"), 1, {}, {}, {}, demoTrust()),
          m_noTcpClient(noTcpClient) {}

protected:
    // With noTcpClient the TCP factory yields null; otherwise the base factory is used, so only
    // the SSL handler is missing.
    std::unique_ptr<TlsConnection> createTcpClient() override {
        return m_noTcpClient ? nullptr : ProtocolClient::createTcpClient();
    }
    // Null in both variants; with noTcpClient set the expected message still names the TCP client,
    // which shows that check comes first.
    std::unique_ptr<TlsClientConfig> createSSLIOHandler() override { return nullptr; }

private:
    bool m_noTcpClient;
};

// A plain TCP relay on loopback between a client and a server port that passes the bytes
// of both directions on in small pieces with short pauses, as a slow network delivers them:
// TLS records then arrive in parts.
class SlowRelay {
public:
    // Binds to port 0 so the system picks a free loopback port, then reads it back with
    // getsockname; any failure ends the whole test run through qFatal. The backlog of 1 fits the
    // single connection that run accepts.
    explicit SlowRelay(quint16 targetPort) : m_targetPort(targetPort) {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = loopback(0);
        socklen_t size = sizeof address;
        if (m_listener < 0 ||
            ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
            ::listen(m_listener, 1) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &size) != 0)
            qFatal("The relay cannot listen: %s", std::strerror(errno));
        m_port = ntohs(address.sin_port);
        // The thread starts last, once m_listener and m_port are set, since run reads them.
        m_thread = std::thread([this] { run(); });
    }
    // Setting m_stop first lets run leave its 50 ms poll loops, so join returns even when no
    // client ever connected; the listener is closed only after the thread is done with it.
    ~SlowRelay() {
        m_stop = true;
        m_thread.join();
        ::close(m_listener);
    }
    SlowRelay(const SlowRelay &) = delete;
    SlowRelay &operator=(const SlowRelay &) = delete;

    quint16 port() const { return m_port; }

private:
    // recv takes at most this many bytes, and each piece is sent on before the next read, so a TLS
    // record of several kilobytes crosses in parts.
    static constexpr int PieceSize = 1000;
    // forward gives up after this long without traffic, that is 600 empty polls of 50 ms.
    static constexpr int IdleLimitMs = 30000;

    static sockaddr_in loopback(quint16 port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        return address;
    }

    void run() {
        // Waits in 50 ms steps so a stop request is noticed within about 50 ms; only one client is
        // ever accepted.
        pollfd waiting{m_listener, POLLIN, 0};
        while (!m_stop && ::poll(&waiting, 1, 50) == 0) {
        }
        if (m_stop)
            return;
        const int client = ::accept(m_listener, nullptr, nullptr);
        const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in target = loopback(m_targetPort);
        // The server side is dialled only once a client has arrived; on any failure both sockets
        // are closed, so the client sees its connection end.
        if (client >= 0 && server >= 0 &&
            ::connect(server, reinterpret_cast<const sockaddr *>(&target), sizeof target) == 0)
            forward(client, server);
        if (client >= 0)
            ::close(client);
        if (server >= 0)
            ::close(server);
    }

    // Passes bytes on until both sides have ended, the test is over, or nothing moved for
    // a long while.
    void forward(int client, int server) {
        // Bytes read from ends[i] go to other[i]: client to server for i 0, server to client for i
        // 1.
        pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        const int other[2] = {server, client};
        int idleMs = 0;
        int piece = 0;
        char buffer[PieceSize];
        while (!m_stop && (ends[0].fd >= 0 || ends[1].fd >= 0) && idleMs < IdleLimitMs) {
            const int ready = ::poll(ends, 2, 50);
            // A poll time-out or a poll error both count as 50 idle milliseconds.
            if (ready <= 0) {
                idleMs += 50;
                continue;
            }
            idleMs = 0;
            for (int i = 0; i < 2; ++i) {
                if (ends[i].revents == 0)
                    continue;
                // revents also reports hang-up and error, and recv then returns 0 or less, which
                // is treated as the end of that side.
                const ssize_t received = ::recv(ends[i].fd, buffer, sizeof buffer, 0);
                if (received <= 0) {
                    ::shutdown(other[i], SHUT_WR);
                    ends[i].fd = -1;
                    continue;
                }
                // A failed send ends the relay, and run then closes both sockets.
                if (!sendAll(other[i], buffer, received))
                    return;
                // 2 to 20 ms between pieces.
                std::this_thread::sleep_for(std::chrono::milliseconds(2 + 2 * (piece++ % 10)));
            }
        }
    }

    // Loops because send may take only part of the buffer; EINTR retries, and MSG_NOSIGNAL turns a
    // closed peer into an error return instead of a SIGPIPE that would end the test process.
    static bool sendAll(int socket, const char *data, ssize_t length) {
        while (length > 0) {
            const ssize_t sent =
                ::send(socket, data, static_cast<std::size_t>(length), MSG_NOSIGNAL);
            if (sent < 0 && errno == EINTR)
                continue;
            if (sent <= 0)
                return false;
            data += sent;
            length -= sent;
        }
        return true;
    }

    quint16 m_targetPort;
    quint16 m_port = 0;
    int m_listener = -1;
    // Written by the test thread and read by the relay thread, hence atomic.
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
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
    void openSsl(const QStringList &arguments);
    QString temp(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

// Runs the openssl tool with the temporary directory as working directory, so relative file names
// in the arguments land there; on failure the tool's standard error becomes the failure text.
void TestTlsLoopback::openSsl(const QStringList &arguments) {
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    process.start(QStringLiteral("openssl"), arguments);
    QVERIFY2(process.waitForFinished(60000), "openssl did not finish");
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
}

// A second CA with its own server and client certificates, and a server certificate from
// the demo CA for a name that is not the server's.
void TestTlsLoopback::initTestCase() {
    QVERIFY(m_dir.isValid());
    QFile serverExt(temp(QStringLiteral("server.ext")));
    QVERIFY(serverExt.open(QIODevice::WriteOnly));
    serverExt.write("basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n"
                    "subjectAltName=DNS:localhost,IP:127.0.0.1\n");
    serverExt.close();
    QFile elsewhereExt(temp(QStringLiteral("elsewhere.ext")));
    QVERIFY(elsewhereExt.open(QIODevice::WriteOnly));
    elsewhereExt.write("basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n"
                       "subjectAltName=DNS:elsewhere.invalid\n");
    elsewhereExt.close();
    QFile clientExt(temp(QStringLiteral("client.ext")));
    QVERIFY(clientExt.open(QIODevice::WriteOnly));
    clientExt.write("basicConstraints=CA:FALSE\nextendedKeyUsage=clientAuth\n");
    clientExt.close();

    // A fresh P-256 EC key without pass phrase for each openssl req call.
    const QStringList newKey{QStringLiteral("-newkey"), QStringLiteral("ec"),
                             QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:P-256"),
                             QStringLiteral("-nodes")};
    // A self-signed CA valid for two days, unknown to the demo trust file.
    openSsl(
        QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + newKey +
        QStringList{QStringLiteral("-keyout"), QStringLiteral("other-ca.key"),
                    QStringLiteral("-out"), QStringLiteral("other-ca.pem"), QStringLiteral("-days"),
                    QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=Other CA"),
                    QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                    QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign")});
    struct Leaf {
        QString name, subject, caCert, caKey, ext;
    };
    // other-server carries the right names but an untrusted issuer; other-client is a client
    // certificate from that CA; elsewhere comes from the trusted demo CA, but for a name that is
    // neither localhost nor 127.0.0.1.
    const QList<Leaf> leaves{
        {QStringLiteral("other-server"), QStringLiteral("/CN=localhost"),
         temp(QStringLiteral("other-ca.pem")), temp(QStringLiteral("other-ca.key")),
         QStringLiteral("server.ext")},
        {QStringLiteral("other-client"), QStringLiteral("/CN=stranger"),
         temp(QStringLiteral("other-ca.pem")), temp(QStringLiteral("other-ca.key")),
         QStringLiteral("client.ext")},
        {QStringLiteral("elsewhere"), QStringLiteral("/CN=elsewhere.invalid"),
         pki(QStringLiteral("ca.pem")), pki(QStringLiteral("ca.key")),
         QStringLiteral("elsewhere.ext")},
    };
    // The pre-increment gives the three leaves serials 1001, 1002 and 1003, so no two certificates
    // from one CA share a serial.
    int serial = 1000;
    for (const Leaf &leaf : leaves) {
        // Each leaf is first a request with its own key, then signed by its CA with the matching
        // extension file.
        openSsl(QStringList{QStringLiteral("req")} + newKey +
                QStringList{QStringLiteral("-keyout"), leaf.name + QStringLiteral(".key"),
                            QStringLiteral("-out"), leaf.name + QStringLiteral(".csr"),
                            QStringLiteral("-subj"), leaf.subject});
        openSsl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                 leaf.name + QStringLiteral(".csr"), QStringLiteral("-CA"), leaf.caCert,
                 QStringLiteral("-CAkey"), leaf.caKey, QStringLiteral("-set_serial"),
                 QString::number(++serial), QStringLiteral("-out"),
                 leaf.name + QStringLiteral(".pem"), QStringLiteral("-days"), QStringLiteral("2"),
                 QStringLiteral("-extfile"), leaf.ext});
    }
}

void TestTlsLoopback::exchangeOverTls() {
    Seen seen;
    LoopbackServer server(demoServer(),
                          [&seen](TlsConnection &connection) { serve(connection, seen); });
    const auto client = makeClient(QStringLiteral("localhost"), server.port(), demoTrust());
    // A new client starts closed; open connects and runs the TLS handshake, as the TlsError in
    // refusedServer shows.
    QVERIFY(client->isClosed());
    client->open();
    QVERIFY(!client->isClosed());

    const std::unique_ptr<Answer> hello = client->sendHello(true);
    QCOMPARE(hello->healthCode(), 100);
    QCOMPARE(hello->message(), QStringLiteral("Vítejte"));

    MethodCatalogue catalogue;
    // The interface is requested and read in two calls; receiveInterface fills catalogue from the
    // server's XML.
    client->requestInterface(true);
    QCOMPARE(client->receiveInterface(catalogue)->healthCode(), 100);
    // Looked up in lower case though the server registered it in upper case, so the lookup is
    // expected to ignore case.
    const std::unique_ptr<Method> method = catalogue.findMethod(QStringLiteral("dnes_vyucuji"));
    QVERIFY(method->isAuthorized());

    const std::unique_ptr<Request> request = method->request().duplicate();
    request->param(QStringLiteral("PK_UCITEL")).setInt(42);
    request->setAuthority(QStringLiteral("TOKEN"));
    // true is the keep-alive flag; seen.keepAlive later shows true for each of these four messages
    // and false for STOP.
    client->sendRequest(*request, true);
    const std::unique_ptr<Response> response = method->response().duplicate();
    QCOMPARE(client->receiveResponse(*response)->healthCode(), 100);
    QCOMPARE(response->param(QStringLiteral("NAZEV")).asString(), QStringLiteral("Třída 3.A"));

    // A failure answer comes back unread, with the server's text.
    client->sendRequest(Request(QStringLiteral("NEZNAMA")), true);
    const std::unique_ptr<Response> untouched = method->response().duplicate();
    const std::unique_ptr<Answer> failure = client->receiveResponse(*untouched);
    QCOMPARE(failure->healthCode(), 401);
    QCOMPARE(failure->message(), QStringLiteral("Method not found 'NEZNAMA'"));
    QVERIFY(untouched->param(QStringLiteral("NAZEV")).isEmpty());

    // sendStop, close, then wait: the server's last read after STOP can only end in SocketClosed
    // once the client has closed, and seen.closedAfterStop checks this.
    client->sendStop();
    client->close();
    QVERIFY(client->isClosed());
    server.wait();

    // error() holds the server's failure text, as refusedServer shows; it must be empty after a
    // clean conversation.
    QCOMPARE(server.error(), QString());
    QCOMPARE(seen.methods, (QStringList{QStringLiteral("HELLO"), QStringLiteral("INTERFACE"),
                                        QStringLiteral("DNES_VYUCUJI"), QStringLiteral("NEZNAMA"),
                                        QStringLiteral("STOP")}));
    QCOMPARE(seen.keepAlive, (QList<bool>{true, true, true, true, false}));
    // The HELLO body and peer type are what ProtocolClient sends about itself; the subject comes
    // from the demo client certificate.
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
    // session counts the handler's runs, so the first conversation lands in first and the second
    // in second.
    LoopbackServer server(
        demoServer(),
        [&](TlsConnection &connection) { serve(connection, session++ == 0 ? first : second); }, 2);
    const auto client = makeClient(QStringLiteral("127.0.0.1"), server.port(), demoTrust());
    // The same client object opens, greets, stops and closes twice in a row.
    for (int i = 0; i < 2; ++i) {
        client->open();
        QCOMPARE(client->sendHello(true)->healthCode(), 100);
        client->sendStop();
        client->close();
    }
    server.wait();
    QCOMPARE(server.error(), QString());
    // The second session must look like a fresh conversation and not a continuation of the first.
    QCOMPARE(second.methods, (QStringList{QStringLiteral("HELLO"), QStringLiteral("STOP")}));
}

void TestTlsLoopback::refusedServer_data() {
    // Each row gives the server a certificate the demo trust refuses, the host the client dials,
    // the Czech reason and the OpenSSL verification text expected after the address.
    QTest::addColumn<QString>("serverCert");
    QTest::addColumn<QString>("serverKey");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("inWords");
    QTest::addColumn<QString>("reason");

    QTest::newRow("certificate from another CA")
        << temp(QStringLiteral("other-server.pem")) << temp(QStringLiteral("other-server.key"))
        << QStringLiteral("127.0.0.1")
        << QStringLiteral("certifikát nevydala důvěryhodná certifikační autorita")
        << QStringLiteral("unable to get local issuer certificate");
    QTest::newRow("certificate for another host name")
        << temp(QStringLiteral("elsewhere.pem")) << temp(QStringLiteral("elsewhere.key"))
        << QStringLiteral("localhost") << QStringLiteral("certifikát patří jinému serveru")
        << QStringLiteral("hostname mismatch");
    // The same certificate is refused for the address as well, since its subjectAltName holds no
    // IP entry.
    QTest::newRow("certificate without the address")
        << temp(QStringLiteral("elsewhere.pem")) << temp(QStringLiteral("elsewhere.key"))
        << QStringLiteral("127.0.0.1") << QStringLiteral("certifikát patří jinému serveru")
        << QStringLiteral("IP address mismatch");
}

void TestTlsLoopback::refusedServer() {
    QFETCH(QString, serverCert);
    QFETCH(QString, serverKey);
    QFETCH(QString, host);
    QFETCH(QString, inWords);
    QFETCH(QString, reason);

    TlsServerConfig config = demoServer();
    config.certificateFile = serverCert;
    config.keyFile = serverKey;
    bool sessionRan = false;
    LoopbackServer server(config, [&sessionRan](TlsConnection &) { sessionRan = true; });
    const auto client = makeClient(host, server.port(), demoTrust());
    const QString expected =
        QStringLiteral("Certifikát serveru byl odmítnut: %1.\nServer %2:%3: %4")
            .arg(inWords, host, QString::number(server.port()), reason);
    try {
        client->open();
        QFAIL("the server was accepted");
    } catch (const TlsError &e) {
        QCOMPARE(e.message(), expected);
    }
    // The failed open leaves the client closed; close is still called and must not throw.
    QVERIFY(client->isClosed());
    client->close();
    server.wait();
    // The handler must not run for a refused handshake.
    QVERIFY(!sessionRan);
    // The server side learns of the refusal too and reports it through error().
    QVERIFY2(server.error().startsWith(QStringLiteral("Klient odmítl certifikát serveru.\n")),
             qPrintable(server.error()));
}

void TestTlsLoopback::pinnedServerCertificate() {
    QProcess process;
    process.start(QStringLiteral("openssl"),
                  {QStringLiteral("x509"), QStringLiteral("-noout"), QStringLiteral("-fingerprint"),
                   QStringLiteral("-sha256"), QStringLiteral("-in"),
                   pki(QStringLiteral("server.pem"))});
    QVERIFY(process.waitForFinished(60000));
    // openssl prints a label, an equals sign and colon-separated hex; section keeps what follows
    // the first equals sign, which sha256FromHex turns into 32 bytes.
    const QString fingerprint =
        QString::fromLatin1(process.readAllStandardOutput()).section(QLatin1Char('='), 1).trimmed();

    // The pin stands in for the CA: none is configured here.
    TlsClientConfig pinned;
    pinned.pinnedServerCertSha256 = sha256FromHex(fingerprint);
    QCOMPARE(pinned.pinnedServerCertSha256.size(), 32);
    {
        Seen seen;
        LoopbackServer server(demoServer(),
                              [&seen](TlsConnection &connection) { serve(connection, seen); });
        const auto client = makeClient(QStringLiteral("127.0.0.1"), server.port(), pinned);
        client->open();
        QCOMPARE(client->sendHello(true)->healthCode(), 100);
        client->sendStop();
        client->close();
    }
    {
        TlsServerConfig other = demoServer();
        other.certificateFile = temp(QStringLiteral("other-server.pem"));
        other.keyFile = temp(QStringLiteral("other-server.key"));
        // The handler does nothing: the client is expected to give up during the handshake.
        LoopbackServer server(other, [](TlsConnection &) {});
        const auto client = makeClient(QStringLiteral("127.0.0.1"), server.port(), pinned);
        QCOMPARE(errorOf([&] { client->open(); }),
                 QStringLiteral("Certifikát serveru nesouhlasí s očekávaným.\nServer 127.0.0.1:%1.")
                     .arg(server.port()));
    }
}

void TestTlsLoopback::refusedClient_data() {
    QTest::addColumn<QString>("keyFile");
    QTest::addColumn<QString>("certFile");
    QTest::addColumn<QString>("serverSays");

    // Without a certificate the server reports that itself; a certificate from the other CA fails
    // the server's check against the demo CA.
    QTest::newRow("no client certificate")
        << QString() << QString() << QStringLiteral("Klient nepředložil certifikát.");
    QTest::newRow("client certificate from another CA")
        << temp(QStringLiteral("other-client.key")) << temp(QStringLiteral("other-client.pem"))
        << QStringLiteral("unable to get local issuer certificate");
}

// With TLS 1.3 the client learns of the refusal only at its first read; the message must
// still say what happened.
void TestTlsLoopback::refusedClient() {
    QFETCH(QString, keyFile);
    QFETCH(QString, certFile);
    QFETCH(QString, serverSays);

    bool sessionRan = false;
    LoopbackServer server(demoServer(), [&sessionRan](TlsConnection &) { sessionRan = true; });
    // An empty pass phrase fits both rows: the other-client key was made with -nodes.
    const auto client = makeClient(QStringLiteral("127.0.0.1"), server.port(), demoTrust(), keyFile,
                                   certFile, QString());
    const QString error = errorOf([&] {
        client->open();
        client->sendHello(true);
    });
    // Only the prefix is fixed; the rest is whatever TLS reports for the refusal.
    QVERIFY2(error.startsWith(
                 QStringLiteral("Server odmítl certifikát tohoto počítače.\nServer 127.0.0.1:%1: ")
                     .arg(server.port())),
             qPrintable(error));
    client->close();
    server.wait();
    QVERIFY(!sessionRan);
    QVERIFY2(server.error().contains(serverSays), qPrintable(server.error()));
}

// Bodies of several TLS records that arrive piece by piece, in both directions: a record
// read only in part is no reason to give up before the time-out has really passed.
void TestTlsLoopback::slowLargeBodies() {
    QString body;
    // Each line holds characters of two-, three- and four-byte UTF-8 forms, the last a surrogate
    // pair in QString, so byte and QChar counts differ. Lines are added until body has at least
    // 60000 QChars, many times PieceSize.
    while (body.size() < 60000)
        body += QStringLiteral("Známka %1: výborně – ✓ 𝄞\n").arg(body.size());
    QString request;
    // The server echoes the request body as the answer message, then reads once more for the
    // client's STOP before returning.
    LoopbackServer server(demoServer(), [&request](TlsConnection &connection) {
        SocketReader reader(&connection);
        SocketWriter writer(&connection);
        Receiver receiver(true);
        request = receiver.receive(&reader);
        Transmitter answer(QStringLiteral("tarveld"), QString());
        answer.performResponse(request, 100);
        answer.transmit(&writer);
        Receiver(true).receive(&reader);
    });
    // The client dials the relay, not the server, so the handshake and both bodies cross it in
    // pieces.
    SlowRelay relay(server.port());
    const auto client = makeClient(QStringLiteral("127.0.0.1"), relay.port(), demoTrust());
    std::unique_ptr<Answer> answer;
    // Everything runs inside errorOf, so a failure shows up in the comparisons after close and
    // wait rather than as an escaped exception.
    const QString error = errorOf([&] {
        client->open();
        client->send(QStringLiteral("ECHO"), body, true);
        answer = client->receive();
        client->sendStop();
    });
    client->close();
    server.wait();
    QCOMPARE(server.error(), QString());
    QCOMPARE(error, QString());
    QCOMPARE(request, body);
    QCOMPARE(answer->healthCode(), 100);
    QCOMPARE(answer->message(), body);
}

void TestTlsLoopback::hostileServerAnswers_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("drip");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    // A valid status line that most rows build on.
    const QByteArray ok = "BRINDLE/1 100 OK_SUCCESS\n";
    // Each byte comes well within the socket time-out; the whole answer never does.
    QTest::newRow("header dripped") << QByteArray() << ok + "Peer-type: "
                                    << "timeout" << QString();
    // The header ends properly and promises 100 body bytes, but the body drips as a, b, c, a and
    // so on, one byte at a time.
    QTest::newRow("body dripped") << ok + "Content-Size: 100\n\n"
                                  << QByteArray("abc") << "timeout" << QString();
    // 100,000 short field lines; the client must stop after 100 lines instead of reading them all.
    QByteArray fields = ok;
    for (int i = 0; i < 100000; ++i)
        fields += "X-Field-" + QByteArray::number(i) + ": 1\n";
    QTest::newRow("100,000 header fields")
        << fields + "Content-Size: 0\n\n"
        << QByteArray() << "framing"
        << QStringLiteral("Hlavička zprávy je příliš dlouhá.\nVíce než 100 řádků.");
    // A single field line of 1 MiB with no newline, against a limit of 4096 characters.
    QTest::newRow("endless header line")
        << ok + "Peer-OS: " + QByteArray(1 << 20, 'x') << QByteArray() << "framing"
        << QStringLiteral("Hlavička zprávy je příliš dlouhá.\nŘádek delší než 4096 znaků.");
    // 67108865 is 64 MiB plus one byte, just over the limit, so the client must refuse before
    // reading any body; the message takes the size and the limit.
    QTest::newRow("answer above 64 MiB")
        << ok + "Content-Size: 67108865\n\n"
        << QByteArray() << "framing"
        << resStringFmt(&textAnswerTooLarge, {67108865, 64 * 1024 * 1024});
    // Status 200 with SRV_INTERNAL_ERROR must come out as ServerBusy with the fixed Czech text,
    // not the body's words.
    QTest::newRow("server busy")
        << QByteArray("BRINDLE/1 200 SRV_INTERNAL_ERROR\nContent-Size: 11\n\nserver busy")
        << QByteArray() << "busy" << uiText(&textServerBusy);
}

// The client gives up on a server that answers too slowly or too much, within its socket
// time-out and with a message that says why, and reports a busy server in Czech.
void TestTlsLoopback::hostileServerAnswers() {
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, drip);
    QFETCH(QString, kind);
    QFETCH(QString, message);
    LoopbackServer *serverRef = nullptr;
    // The handler ignores what the client sends: it writes the prepared answer at once, then, when
    // drip is not empty, writes drip byte by byte, with next % size cycling through it, until the
    // server is released.
    LoopbackServer server(demoServer(), [&](TlsConnection &connection) {
        connection.write(answer);
        connection.flush();
        for (qsizetype next = 0; !drip.isEmpty() && !serverRef->releasedWithin(150); ++next) {
            connection.write(drip.mid(next % drip.size(), 1));
            connection.flush();
        }
        serverRef->waitForRelease();
    });
    // serverRef is set just after construction; the handler reads it only once a client has
    // connected, and the client is made after this line.
    serverRef = &server;
    const auto client = makeClient(QStringLiteral("127.0.0.1"), server.port(), demoTrust());
    // A short time-out, so the dripping rows end in about a second.
    client->setSocketTimeOut(1000);
    QString raised;
    try {
        client->open();
        client->sendHello(true);
    } catch (const ServerBusy &e) {
        raised = QStringLiteral("busy");
        QCOMPARE(e.message(), message);
    } catch (const SocketTimeout &) {
        raised = QStringLiteral("timeout");
    } catch (const FramingError &e) {
        raised = QStringLiteral("framing");
        QCOMPARE(e.message(), message);
    }
    // The client is closed before release: the handler may still be dripping or waiting, and
    // release lets it return so the server can finish.
    client->close();
    server.release();
    // A row that raises a different listed type fails here; an exception of another type escapes
    // and fails the row.
    QCOMPARE(raised, kind);
}

void TestTlsLoopback::silentPeerAfterHandshake() {
    LoopbackServer *serverRef = nullptr;
    // The handler only waits, so the connection stands but no answer ever comes; sendHello must
    // time out after 200 ms.
    LoopbackServer server(demoServer(),
                          [&serverRef](TlsConnection &) { serverRef->waitForRelease(); });
    serverRef = &server;
    const auto client = makeClient(QStringLiteral("127.0.0.1"), server.port(), demoTrust());
    client->setSocketTimeOut(200);
    client->open();
    QVERIFY_THROWS_EXCEPTION(SocketTimeout, client->sendHello(true));
    client->close();
    server.release();
}

void TestTlsLoopback::silentPeerInHandshake() {
    LoopbackServer *serverRef = nullptr;
    // The last argument is false here, as in the in-the-handshake row of abortEndsTheClientAtOnce;
    // the expected message shows the handshake then never completes, so open itself runs into the
    // time-out.
    LoopbackServer server(
        demoServer(), [&serverRef](TlsConnection &) { serverRef->waitForRelease(); }, 1, false);
    serverRef = &server;
    const auto client = makeClient(QStringLiteral("127.0.0.1"), server.port(), demoTrust());
    client->setSocketTimeOut(200);
    QCOMPARE(errorOf([&] { client->open(); }),
             QStringLiteral("Server neodpověděl včas.\nZabezpečené spojení s 127.0.0.1:%1 nebylo "
                            "navázáno v daném čase.")
                 .arg(server.port()));
    // A failed open leaves the client closed.
    QVERIFY(client->isClosed());
    server.release();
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
    // Fulfilled by the handler, so the abort comes only after the client has reached the server
    // and is blocked.
    std::promise<void> serving;
    LoopbackServer *serverRef = nullptr;
    LoopbackServer server(
        demoServer(),
        [&](TlsConnection &) {
            serving.set_value();
            serverRef->waitForRelease();
        },
        1, handshake);
    serverRef = &server;
    const auto client = makeClient(QStringLiteral("127.0.0.1"), server.port(), demoTrust());
    // 60 s, far beyond the 10 s waits below, so only abort can end the client in time.
    client->setSocketTimeOut(60000);

    QString error;
    // open and sendHello run on another thread and block there; abort comes from this thread.
    auto ended = std::async(std::launch::async, [&] {
        error = errorOf([&] {
            client->open();
            client->sendHello(true);
        });
    });
    QVERIFY(serving.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready);
    client->abort();
    // Measured before release, so releasing the server cannot be what ended the client.
    const bool endedSoon = ended.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    server.release();
    // Waits for the thread in any case, so error is not read while it may still be written.
    ended.wait();
    QVERIFY(endedSoon);
    QCOMPARE(error, uiText(&textCommunicationCancelled));
    QVERIFY(client->isClosed());
    // After abort even a new open fails with the same text.
    QCOMPARE(errorOf([&] { client->open(); }), uiText(&textCommunicationCancelled));
}

// Faults of the identity files show before any traffic; a refused connection says so.
void TestTlsLoopback::localFailuresBeforeTraffic() {
    // A listener on port 0 learns a free port and closes at the end of the block, so nothing
    // listens there afterwards.
    quint16 freePort = 0;
    {
        TlsListener probe(demoServer());
        probe.listen(QStringLiteral("127.0.0.1"), 0);
        freePort = probe.port();
    }
    // Dialling that port would be refused, so getting the key error instead shows the key is read
    // before any connection.
    const auto wrongPhrase = makeClient(
        QStringLiteral("127.0.0.1"), freePort, demoTrust(), pki(QStringLiteral("client.key.pem")),
        pki(QStringLiteral("client.pem")), QStringLiteral("not the pass phrase"));
    QVERIFY2(errorOf([&] { wrongPhrase->open(); })
                 .startsWith(QStringLiteral("Soukromý klíč nelze načíst (chybné heslo nebo "
                                            "poškozený soubor).\n%1: ")
                                 .arg(pki(QStringLiteral("client.key.pem")))),
             "wrong pass phrase");
    wrongPhrase->close();

    TlsClientConfig noTrust;
    // Neither a trusted CA nor a pin: open must refuse with its own text rather than the refused
    // connection below.
    const auto untrusting = makeClient(QStringLiteral("127.0.0.1"), freePort, noTrust);
    QCOMPARE(errorOf([&] { untrusting->open(); }),
             QStringLiteral("Není nastavena certifikační autorita pro ověření serveru."));

    // With a valid identity and trust, open reaches the connect and reports it refused, using the
    // phrase that systemErrorText gives for ECONNREFUSED.
    const auto refused = makeClient(QStringLiteral("127.0.0.1"), freePort, demoTrust());
    QCOMPARE(errorOf([&] { refused->open(); }),
             QStringLiteral("Nelze se připojit k serveru.\n127.0.0.1:%1: server spojení odmítl")
                 .arg(freePort));
    refused->close();
    QVERIFY(refused->isClosed());

    // An IPv6 address is named in brackets.
    quint16 freePort6 = 0;
    // On a machine without IPv6 loopback, listen throws and the rest of this test is skipped; the
    // IPv4 checks above have already run.
    try {
        TlsListener probe(demoServer());
        probe.listen(QStringLiteral("::1"), 0);
        freePort6 = probe.port();
    } catch (const std::exception &) {
        QSKIP("this machine has no IPv6 loopback");
    }
    const auto refused6 = makeClient(QStringLiteral("::1"), freePort6, demoTrust());
    QCOMPARE(errorOf([&] { refused6->open(); }),
             QStringLiteral("Nelze se připojit k serveru.\n[::1]:%1: server spojení odmítl")
                 .arg(freePort6));
}

void TestTlsLoopback::contractBreaks() {
    // open is never called, so sending and receiving must fail on the missing streams.
    const auto client = makeClient(QStringLiteral("127.0.0.1"), 1, demoTrust());
    QCOMPARE(errorOf([&] { client->sendHello(true); }),
             QStringLiteral("TTarvelClient No output stream opened."));
    QCOMPARE(errorOf([&] { client->receive(); }),
             QStringLiteral("TTarvelClient No input stream opened"));
    client->close();

    BrokenFactoryClient noTcp(true);
    // The second open reads the same failure's message through errorOf, which catches Exception.
    QVERIFY_THROWS_EXCEPTION(AssertionFailed, noTcp.open());
    QCOMPARE(errorOf([&] { noTcp.open(); }),
             QStringLiteral("TTarvelClient No tcp client created."));
    BrokenFactoryClient noSsl(false);
    QCOMPARE(errorOf([&] { noSsl.open(); }),
             QStringLiteral("TTarvelClient No SSL IOHadler created."));
    noSsl.close();
}

void TestTlsLoopback::safeBuildDefaults() {
    // The build settings must require at least TLS 1.2 and pin nothing, and a new client waits
    // 20000 ms, that is 20 s, on the socket.
    const TlsClientConfig config = TlsClientConfig::fromBuildSettings();
    QCOMPARE(config.minimumVersion, TlsVersion::Tls1_2);
    QVERIFY(config.pinnedServerCertSha256.isEmpty());
    const auto client = makeClient(QStringLiteral("127.0.0.1"), 1, demoTrust());
    QCOMPARE(client->socketTimeOut(), 20000);
}

QTEST_GUILESS_MAIN(TestTlsLoopback)
#include "TestTlsLoopback.moc"
