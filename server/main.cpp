// tarveld: the stand-in school server.

#include "ClassBookDays.h"
#include "Connection.h"
#include "ConnectionSlots.h"
#include "DemoSchool.h"
#include "DescriptorBudget.h"
#include "GuessThrottle.h"
#include "HandlerRegistry.h"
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

// 16 * 1024 * 1024 = 16777216 bytes, the limit once a client has shown a valid token.
constexpr qint64 MaxMessageBytes = 16 * 1024 * 1024;
// Before a client has shown a valid token, a message is far smaller: the largest request
// without one is a login.
constexpr qint64 MaxUnauthorizedMessageBytes = 1024 * 1024;
// The client stores a ticket plus a random mark of up to 9215; the token adds the offset.
constexpr int LargestTicketMark = 9215;

// Writes raw UTF-8 bytes and flushes each time, so a line shows up at once even when the stream is
// a pipe.
void print(FILE *stream, const QString &givenText) {
    const QByteArray text = givenText.toUtf8();
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stream);
    std::fflush(stream);
}

// A new store gets the schema and the demo school in one transaction.
void prepareStore(const ServerOptions &options) {
    // Without --init a missing file is an error instead of quietly becoming an empty store.
    if (!options.init && !QFile::exists(options.databasePath))
        throw StoreMissing(QStringLiteral("The store '%1' does not exist; --init creates it")
                               .arg(options.databasePath));
    SchoolStore store(options.databasePath, options.init);
    // Only a newly created store gets the schema and the demo school; an existing one keeps its
    // data.
    if (store.isNew())
        store.transaction([&] {
            store.createSchema();
            DemoSchool::fill(store, DemoSchool::builtInSeed(), Clock::now().date());
        });
    // Runs on every start, for both new and existing stores.
    createClassBookDays(store);
    // The UPDATE has no WHERE, so the key goes into every row of skola.
    if (!options.activationKey.isEmpty())
        store.transaction([&] {
            store.exec(QStringLiteral("UPDATE skola SET aktivacni_klic = ?"),
                       {options.activationKey});
        });
}

void loadCatalogue(MethodCatalogue &catalogue, const HandlerRegistry &handlers) {
    QFile file(QStringLiteral(":/tarveld/catalogue.xml"));
    ensure(file.open(QIODevice::ReadOnly), QStringLiteral("The method catalogue is missing"));
    ProtocolReader reader;
    reader.readEntity(catalogue, QString::fromUtf8(file.readAll()));
    // A handler for a method the catalogue does not list is a slip of the pen.
    for (const QString &name : handlers.methodNames())
        catalogue.findMethod(name);
}

int serve(const ServerOptions &options) {
    SlotLimits limits;
    limits.maxServed = options.maxConnections;
    limits.maxServedPerAddress = options.maxConnectionsPerAddress;
    limits.queueWaitMs = options.queueWaitMs;
    // The queue may hold twice as many waiting connections as are served; for example, 50 served
    // allows 100 queued.
    limits.maxQueued = 2 * options.maxConnections;
    // Checked before any file or socket is opened, so a descriptor limit that is too low stops the
    // server before it serves anyone.
    ensureDescriptors(descriptorsNeeded(limits, Server::IdleWorkers));
    // Set before prepareStore, because the demo school is filled for Clock::now().date().
    Clock::set(options.clockStart);
    // Set before the first SchoolStore is opened in prepareStore.
    SchoolStore::setWriterWaitMs(options.writeWaitMs);
    prepareStore(options);

    HandlerRegistry handlers;
    registerMethodHandlers(handlers);
    MethodCatalogue catalogue;
    loadCatalogue(catalogue, handlers);

    // Caps tickets so that ticket + mark + offset still fits an int: 2147483647 - 9215 =
    // 2147474432, less the scheme's offset.
    const int ticketCeiling = std::numeric_limits<int>::max() - LargestTicketMark -
                              AuthorityScheme::defaultValue().offset();
    SessionTable sessions(SessionRules{options.sessionIdleSeconds, options.sessionLifetimeSeconds,
                                       options.bindSessionToAddress},
                          ticketCeiling);
    RequestLog log;
    // Login and token guesses are throttled apart, under their own log labels, with the same
    // delay.
    GuessThrottle logins(log, QStringLiteral("login"), options.loginDelayMs);
    GuessThrottle tokens(log, QStringLiteral("token"), options.loginDelayMs);
    const RequestDispatcher dispatcher(catalogue, handlers, sessions, logins, tokens);

    TlsServerConfig tls;
    tls.certificateFile = options.certificateFile;
    tls.keyFile = options.keyFile;
    tls.trustedClientCaFile = options.clientCaFile;
    TlsListener listener(tls);
    listener.listen(options.listenAddress, options.listenPort);
    // Prints the port the listener reports, not the option as given.
    print(stdout, QStringLiteral("listening on %1\n")
                      .arg(endpointText(options.listenAddress, listener.port())));

    ConnectionSlots connectionSlots(limits);
    const ConnectionSettings settings{options.databasePath,
                                      dispatcher,
                                      log,
                                      connectionSlots,
                                      options.handshakeTimeoutMs,
                                      options.idleTimeoutMs,
                                      options.messageTimeoutMs,
                                      MaxUnauthorizedMessageBytes,
                                      MaxMessageBytes,
                                      options.slowMethod,
                                      options.slowMethodMs};
    // Runs the listener with these settings; serve's locals must outlive this call.
    Server(listener, settings).run();
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarveld"));

    QString error;
    const std::optional<ServerOptions> options =
        ServerOptions::parse(QCoreApplication::arguments(), error);
    // Bad arguments exit with 2 after printing the error and the help text.
    if (!options) {
        print(stderr, QStringLiteral("tarveld: %1\n%2").arg(error, ServerOptions::helpText()));
        return 2;
    }
    // A help request prints the help text and exits with 0.
    if (options->helpRequested) {
        print(stdout, ServerOptions::helpText());
        return 0;
    }
    try {
        return serve(*options);
    } catch (const Exception &e) {
        print(stderr, QStringLiteral("tarveld: %1\n").arg(e.message()));
    } catch (const std::exception &e) {
        print(stderr, QStringLiteral("tarveld: %1\n").arg(QString::fromLocal8Bit(e.what())));
    }
    // Any error that escaped serve ends the program with 1.
    return 1;
}
