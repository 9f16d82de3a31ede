#include "Server.h"

#include "core/Exceptions.h"
#include "transport/TlsConnection.h"
#include "transport/TlsListener.h"

#include <QThread>

Server::Server(TlsListener &listener, const ConnectionSettings &settings)
    : m_listener(listener), m_workers(settings, IdleWorkers, WorkerIdleMs),
      m_acceptBackoff(settings.log) {}

void Server::run() {
    for (;;) {
        std::unique_ptr<TlsConnection> connection;
        try {
            connection = m_listener.accept(0);
        } catch (const Exception &e) {
            // Mostly no descriptor left: the clients being served go on, and the pause gives
            // them time to end and free some.
            QThread::msleep(static_cast<unsigned long>(m_acceptBackoff.failed(e.message())));
            continue;
        }
        if (!connection)
            continue;
        m_acceptBackoff.succeeded();
        m_workers.serve(std::move(connection));
    }
}
