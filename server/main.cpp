// tarveld: the stand-in school server.

#include "ClassBookDays.h"
#include "Connection.h"
#include "ConnectionSlots.h"
#include "DemoSchool.h"
#include "HandlerRegistry.h"
#include "LoginThrottle.h"
#include "RequestDispatcher.h"
#include "RequestLog.h"
#include "SchoolStore.h"
#include "Server.h"
#include "ServerOptions.h"
#include "SessionTable.h"

#include "core/Clock.h"
#include "protocol/MethodCatalogue.h"
#include "protocol/ProtocolAuthority.h"
#include "protocol/ProtocolReader.h"
#include "transport/Endpoint.h"
#include "transport/TlsListener.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <limits>

namespace {

constexpr qint64 MaxMessageBytes = 16 * 1024 * 1024;
// Before a client has shown a valid token, a message is far smaller: the largest request
// without one is a login.
constexpr qint64 MaxUnauthorizedMessageBytes = 1024 * 1024;
// The client stores a ticket plus a random mark of up to 9215; the token adds the offset.
constexpr int LargestTicketMark = 9215;

void Print(FILE *AStream, const QString &AText) {
    const QByteArray text = AText.toUtf8();
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), AStream);
    std::fflush(AStream);
}

// A new store gets the schema and the demo school in one transaction.
void PrepareStore(const ServerOptions &AOptions) {
    if (!AOptions.Init && !QFile::exists(AOptions.DatabasePath))
        throw EStoreMissing(QStringLiteral("The store '%1' does not exist; --init creates it")
                                .arg(AOptions.DatabasePath));
    SchoolStore store(AOptions.DatabasePath, AOptions.Init);
    if (store.IsNew())
        store.Transaction([&] {
            store.CreateSchema();
            DemoSchool::Fill(store, DemoSchool::BuiltInSeed(), TClock::Now().date());
        });
    CreateClassBookDays(store);
    if (!AOptions.ActivationKey.isEmpty())
        store.Transaction([&] {
            store.Exec(QStringLiteral("UPDATE skola SET aktivacni_klic = ?"),
                       {AOptions.ActivationKey});
        });
}

void LoadCatalogue(TInterface &ACatalogue, const HandlerRegistry &AHandlers) {
    QFile file(QStringLiteral(":/tarveld/catalogue.xml"));
    Assert(file.open(QIODevice::ReadOnly), QStringLiteral("The method catalogue is missing"));
    TProtocolReader reader;
    reader.ReadEntity(ACatalogue, QString::fromUtf8(file.readAll()));
    // A handler for a method the catalogue does not list is a slip of the pen.
    for (const QString &name : AHandlers.MethodNames())
        ACatalogue.FindMethod(name);
}

int Serve(const ServerOptions &AOptions) {
    TClock::Set(AOptions.ClockStart);
    PrepareStore(AOptions);

    HandlerRegistry handlers;
    RegisterMethodHandlers(handlers);
    TInterface catalogue;
    LoadCatalogue(catalogue, handlers);

    const int ticketCeiling =
        std::numeric_limits<int>::max() - LargestTicketMark - TAuthorityScheme::Default().Offset();
    SessionTable sessions(AOptions.SessionIdleSeconds, ticketCeiling);
    RequestLog log;
    LoginThrottle logins(log, AOptions.LoginDelayMs);
    const RequestDispatcher dispatcher(catalogue, handlers, sessions, logins);

    TlsServerConfig tls;
    tls.certificateFile = AOptions.CertificateFile;
    tls.keyFile = AOptions.KeyFile;
    tls.trustedClientCaFile = AOptions.ClientCaFile;
    TlsListener listener(tls);
    listener.listen(AOptions.ListenAddress, AOptions.ListenPort);
    Print(stdout, QStringLiteral("listening on %1\n")
                      .arg(EndpointText(AOptions.ListenAddress, listener.port())));

    SlotLimits limits;
    limits.MaxServed = AOptions.MaxConnections;
    limits.QueueWaitMs = AOptions.QueueWaitMs;
    ConnectionSlots connectionSlots(limits);
    const ConnectionSettings settings{AOptions.DatabasePath,
                                      dispatcher,
                                      log,
                                      connectionSlots,
                                      AOptions.HandshakeTimeoutMs,
                                      AOptions.IdleTimeoutMs,
                                      AOptions.MessageTimeoutMs,
                                      MaxUnauthorizedMessageBytes,
                                      MaxMessageBytes,
                                      AOptions.LoginDelayMs};
    Server(listener, settings).Run();
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarveld"));

    QString error;
    const std::optional<ServerOptions> options =
        ServerOptions::Parse(QCoreApplication::arguments(), error);
    if (!options) {
        Print(stderr, QStringLiteral("tarveld: %1\n%2").arg(error, ServerOptions::HelpText()));
        return 2;
    }
    if (options->HelpRequested) {
        Print(stdout, ServerOptions::HelpText());
        return 0;
    }
    try {
        return Serve(*options);
    } catch (const Exception &e) {
        Print(stderr, QStringLiteral("tarveld: %1\n").arg(e.Message()));
    } catch (const std::exception &e) {
        Print(stderr, QStringLiteral("tarveld: %1\n").arg(QString::fromLocal8Bit(e.what())));
    }
    return 1;
}
