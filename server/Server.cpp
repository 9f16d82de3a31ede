#include "Server.h"

#include "RequestLog.h"

#include "core/Exceptions.h"
#include "transport/TlsConnection.h"
#include "transport/TlsListener.h"

Server::Server(TlsListener &listener, const ConnectionSettings &settings)
    : m_listener(listener), m_settings(settings), m_workers(settings, IdleWorkers, WorkerIdleMs) {}

void Server::run() {
    for (;;) {
        std::unique_ptr<TlsConnection> connection;
        try {
            connection = m_listener.accept(0);
        } catch (const Exception &e) {
            // A failed accept (a client gone before it was taken) ends nothing but itself.
            m_settings.log.connection(QStringLiteral("-"), e.message());
            continue;
        }
        if (!connection)
            continue;
        m_workers.serve(std::move(connection));
    }
}
