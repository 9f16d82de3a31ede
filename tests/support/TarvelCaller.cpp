#include "support/TarvelCaller.h"

#include "protocol/ProtocolAuthority.h"
#include "transport/TlsConfig.h"

#include <QFile>

namespace {

QString PkiFile(const char *AName) {
    return QStringLiteral(VM_PKI_DIR "/") + AName;
}

QString PassPhrase() {
    QFile file(PkiFile("client.pass"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed()
                                          : QString();
}

} // namespace

std::unique_ptr<TlsConnection> RawConnection(quint16 APort) {
    TlsClientConfig config;
    config.trustedCaFile = PkiFile("ca.pem");
    config.certificateFile = PkiFile("client.pem");
    config.keyFile = PkiFile("client.key.pem");
    config.passPhrase = [] { return PassPhrase().toLatin1(); };
    auto connection = std::make_unique<TlsConnection>();
    connection->connectToServer(QStringLiteral("127.0.0.1"), APort, config, 10000);
    return connection;
}

std::unique_ptr<TTarvelClient> NewClient(quint16 APort, bool AWithIdentity) {
    TlsClientConfig config;
    config.trustedCaFile = PkiFile("ca.pem");
    TGetTextParamEvent keyFile;
    TGetTextParamEvent certFile;
    TGetTextParamEvent password;
    if (AWithIdentity) {
        keyFile = [](QString &AText) { AText = PkiFile("client.key.pem"); };
        certFile = [](QString &AText) { AText = PkiFile("client.pem"); };
        password = [](QString &AText) { AText = PassPhrase(); };
    }
    return std::make_unique<TTarvelClient>(QStringLiteral("127.0.0.1"), APort, keyFile, certFile,
                                           password, config);
}

TarvelCaller::TarvelCaller(quint16 APort) : FPort(APort) {
    const std::unique_ptr<TTarvelClient> client = NewClient(FPort);
    client->Open();
    client->SendHello(true);
    client->RequestInterface(true);
    client->ReceiveInterface(FCatalogue);
    client->SendStop();
    client->Close();
}

MethodCall TarvelCaller::Call(const QString &AMethod, const QString &AToken,
                              const std::function<void(TRequest &)> &AFill) {
    const std::unique_ptr<TMethod> method = FCatalogue.FindMethod(AMethod);
    std::unique_ptr<TRequest> request = method->GetRequest().Duplicate();
    request->SetAuthority(AToken);
    for (const auto &param : request->GetParamList())
        param->SetNull();
    if (AFill)
        AFill(*request);
    MethodCall call;
    call.Response = method->GetResponse().Duplicate();
    const std::unique_ptr<TTarvelClient> client = NewClient(FPort);
    client->Open();
    client->SendRequest(*request, true);
    call.Answer = client->ReceiveResponse(*call.Response);
    client->SendStop();
    client->Close();
    return call;
}

MethodCall TarvelCaller::Login(const QString &AUser, const QString &APassword,
                               const QString &AActivationKey) {
    MethodCall call =
        Call(QStringLiteral("PRIHLASIT_UZIVATELE"), QString(), [&](TRequest &ARequest) {
            ARequest.GetParam(QStringLiteral("ZNACKA")).SetString(AUser);
            ARequest.GetParam(QStringLiteral("HESLO")).SetString(APassword);
            ARequest.GetParam(QStringLiteral("AKTIVACNI_KLIC")).SetString(AActivationKey);
            ARequest.GetParam(QStringLiteral("TYPY_UZIVATELU")).SetString(QStringLiteral("P"));
            ARequest.GetParam(QStringLiteral("ADRESA_MAC"))
                .SetString(QStringLiteral("02:00:00:00:00:01"));
            ARequest.GetParam(QStringLiteral("TYP_PRIHLASENI")).SetString(QStringLiteral("H"));
            ARequest.GetParam(QStringLiteral("TYP_KLIENTA")).SetInt(2);
        });
    if (call.Code() == 100 && call.Response->GetParam(QStringLiteral("JIZDENKA")).AsInt() != 0) {
        FUser = call.Response->GetParam(QStringLiteral("PK_UZIV_INET")).AsInt();
        FTicket = call.Response->GetParam(QStringLiteral("JIZDENKA")).AsInt();
        FPracovnik = call.Response->GetParam(QStringLiteral("PK_DATA")).AsInt();
        FActivationKey = AActivationKey;
    }
    return call;
}

QString TarvelCaller::Token() const {
    return FTicket == 0 ? QString() : TProtocolAuthority::Encode(FUser, FTicket, FActivationKey);
}
