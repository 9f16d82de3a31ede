#include "Server.h"

#include "RequestLog.h"

#include "core/Exceptions.h"
#include "transport/TlsConnection.h"
#include "transport/TlsListener.h"

Server::Server(TlsListener &AListener, const ConnectionSettings &ASettings)
    : FListener(AListener), FSettings(ASettings), FWorkers(ASettings, IdleWorkers, WorkerIdleMs) {}

void Server::Run() {
    for (;;) {
        std::unique_ptr<TlsConnection> connection;
        try {
            connection = FListener.accept(0);
        } catch (const Exception &e) {
            // A failed accept (a client gone before it was taken) ends nothing but itself.
            FSettings.Log.Connection(QStringLiteral("-"), e.Message());
            continue;
        }
        if (!connection)
            continue;
        FWorkers.Serve(std::move(connection));
    }
}
