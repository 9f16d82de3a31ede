/*
 * Connects tests to a running tarveld with the client files found under VM_PKI_DIR. rawConnection
 * gives a bare TLS connection, and newClient gives a ProtocolClient. TarvelCaller fetches the
 * method catalogue once in its constructor, then makes each call on a new client in the order
 * open, request, stop, close. login keeps the user, ticket, staff member and activation key only
 * from an accepted answer, and token() encodes them for later calls. The key's pass phrase is read
 * again from client.pass each time it is asked for.
 */
#include "support/TarvelCaller.h"

#include "protocol/ProtocolAuthority.h"
#include "transport/TlsConfig.h"

#include <QFile>

namespace {

// VM_PKI_DIR must be a string literal: it is joined to "/" at compile time, and name is appended
// at run time.
QString pkiFile(const char *name) {
    return QStringLiteral(VM_PKI_DIR "/") + name;
}

// Gives an empty string when client.pass cannot be opened; trimmed drops a trailing line break
// from the file.
QString passPhrase() {
    QFile file(pkiFile("client.pass"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed()
                                          : QString();
}

} // namespace

std::unique_ptr<TlsConnection> rawConnection(quint16 port, const QString &localAddress) {
    TlsClientConfig config;
    config.localAddress = localAddress;
    config.trustedCaFile = pkiFile("ca.pem");
    config.certificateFile = pkiFile("client.pem");
    config.keyFile = pkiFile("client.key.pem");
    // A lambda, so the pass phrase file is read only when the key is actually loaded.
    config.passPhrase = [] { return passPhrase().toLatin1(); };
    auto connection = std::make_unique<TlsConnection>();
    connection->connectToServer(QStringLiteral("127.0.0.1"), port, config, 10000);
    return connection;
}

std::unique_ptr<ProtocolClient> newClient(quint16 port, bool withIdentity,
                                          const QString &localAddress) {
    TlsClientConfig config;
    config.localAddress = localAddress;
    config.trustedCaFile = pkiFile("ca.pem");
    // These stay empty when withIdentity is false, and the client then gets no key, certificate or
    // password.
    TextParamFunction keyFile;
    TextParamFunction certFile;
    TextParamFunction password;
    if (withIdentity) {
        keyFile = [](QString &text) { text = pkiFile("client.key.pem"); };
        certFile = [](QString &text) { text = pkiFile("client.pem"); };
        password = [](QString &text) { text = passPhrase(); };
    }
    return std::make_unique<ProtocolClient>(QStringLiteral("127.0.0.1"), port, keyFile, certFile,
                                            password, config);
}

TarvelCaller::TarvelCaller(quint16 port, const QString &localAddress)
    : m_port(port), m_localAddress(localAddress) {
    // The catalogue is fetched on a connection of its own that is closed again at once; later
    // calls never reuse it.
    const std::unique_ptr<ProtocolClient> client = newClient(m_port, true, m_localAddress);
    client->open();
    client->sendHello(true);
    client->requestInterface(true);
    client->receiveInterface(m_catalogue);
    client->sendStop();
    client->close();
}

MethodCall TarvelCaller::call(const QString &givenMethod, const QString &token,
                              const std::function<void(Request &)> &fill) {
    const std::unique_ptr<Method> method = m_catalogue.findMethod(givenMethod);
    std::unique_ptr<Request> request = method->request().duplicate();
    request->setAuthority(token);
    // Every parameter is set null first, so only the ones fill sets go out with a value.
    for (const auto &param : request->paramList())
        param->setNull();
    if (fill)
        fill(*request);
    MethodCall call;
    // The response object for the method is made before the call because receiveResponse reads the
    // answer into it.
    call.response = method->response().duplicate();
    const std::unique_ptr<ProtocolClient> client = newClient(m_port, true, m_localAddress);
    client->open();
    client->sendRequest(*request, true);
    call.answer = client->receiveResponse(*call.response);
    client->sendStop();
    client->close();
    return call;
}

MethodCall TarvelCaller::login(const QString &user, const QString &password,
                               const QString &activationKey) {
    // Called with no token, since there is no authority before a login.
    MethodCall answer =
        call(QStringLiteral("PRIHLASIT_UZIVATELE"), QString(), [&](Request &request) {
            request.param(QStringLiteral("ZNACKA")).setString(user);
            request.param(QStringLiteral("HESLO")).setString(password);
            request.param(QStringLiteral("AKTIVACNI_KLIC")).setString(activationKey);
            request.param(QStringLiteral("TYPY_UZIVATELU")).setString(QStringLiteral("P"));
            request.param(QStringLiteral("ADRESA_MAC"))
                .setString(QStringLiteral("02:00:00:00:00:01"));
            request.param(QStringLiteral("TYP_PRIHLASENI")).setString(QStringLiteral("H"));
            request.param(QStringLiteral("TYP_KLIENTA")).setInt(2);
        });
    // A login counts as accepted only with health code 100 and a nonzero JIZDENKA. Otherwise the
    // state of an earlier login stays as it was.
    if (answer.code() == 100 && answer.response->param(QStringLiteral("JIZDENKA")).asInt() != 0) {
        m_user = answer.response->param(QStringLiteral("PK_UZIV_INET")).asInt();
        m_ticket = answer.response->param(QStringLiteral("JIZDENKA")).asInt();
        m_staffMember = answer.response->param(QStringLiteral("PK_DATA")).asInt();
        m_activationKey = activationKey;
    }
    return answer;
}

QString TarvelCaller::token() const {
    // Empty while no login has been accepted (ticket 0); otherwise user, ticket and the activation
    // key of that login are encoded together.
    return m_ticket == 0 ? QString() : ProtocolAuthority::encode(m_user, m_ticket, m_activationKey);
}
