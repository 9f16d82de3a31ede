#pragma once

#include "protocol/HealthCode.h"
#include "support/Catalogue.h"
#include "transport/Receiver.h"
#include "transport/SocketReader.h"
#include "transport/SocketWriter.h"
#include "transport/TlsConnection.h"
#include "transport/TlsListener.h"
#include "transport/Transmitter.h"

#include <QHash>
#include <QStringList>

#include <thread>

// A server on a free loopback port that answers from a script: HELLO and INTERFACE (with the
// catalogue that tarveld serves) succeed unless scripted otherwise, a scripted method gets its
// code and body, any other method 401; a method may be answered only after a delay. It serves a
// given number of connections on its own thread and records every command it received; read
// the record after wait().
class ScriptedPeer {
public:
    struct ReplyEntry {
        int code = OK_SUCCESS;
        QString body;
    };

    ScriptedPeer() : m_listener(serverConfig()), m_catalogue(serverCatalogue()) {
        m_listener.listen(QStringLiteral("127.0.0.1"), 0);
        setReply(QStringLiteral("HELLO"), OK_SUCCESS, QStringLiteral("Hello"));
        setReply(QStringLiteral("INTERFACE"), OK_SUCCESS, serverCatalogueXml());
    }
    ~ScriptedPeer() { wait(); }

    quint16 port() const { return m_listener.port(); }
    const MethodCatalogue &catalogue() const { return *m_catalogue; }

    void setReply(const QString &method, int code, const QString &body) {
        m_replies.insert(method, ReplyEntry{code, body});
    }
    // method is answered only milliseconds after its request came, or not at all when the
    // client ends the connection before: then "gone" follows the method in the record.
    void setDelay(const QString &method, int milliseconds) {
        m_delays.insert(method, milliseconds);
    }
    // A successful answer of method with the values fill sets.
    void setResponse(const QString &method, const std::function<void(Response &)> &fill) {
        setReply(method, OK_SUCCESS, responseDocument(*m_catalogue, method, fill));
    }

    // Serves connections connections, one after the other, on the peer's thread.
    void serve(int connections) {
        wait();
        m_thread = std::thread([this, connections] {
            for (int i = 0; i < connections; ++i)
                serveOne();
        });
    }
    void wait() {
        if (m_thread.joinable())
            m_thread.join();
    }
    // True when a client has connected that nobody served.
    bool hasPendingClient() { return m_listener.accept(1) != nullptr; }
    // Stops listening: later connections are refused.
    void close() {
        wait();
        m_listener.close();
    }

    // Per connection "open", the commands in order, then "end".
    QStringList commands;
    // The last request body per method.
    QHash<QString, QString> bodies;
    QString error;

private:
    static QString pkiFile(const char *name) { return QStringLiteral(VM_PKI_DIR "/") + name; }
    static TlsServerConfig serverConfig() {
        TlsServerConfig config;
        config.certificateFile = pkiFile("server.pem");
        config.keyFile = pkiFile("server.key");
        config.trustedClientCaFile = pkiFile("ca.pem");
        return config;
    }

    void serveOne() {
        try {
            std::unique_ptr<TlsConnection> connection = m_listener.accept(30000);
            if (!connection) {
                error = QStringLiteral("No client came.");
                return;
            }
            connection->acceptHandshake(30000);
            commands << QStringLiteral("open");
            exchange(*connection);
            connection->close();
        } catch (const Exception &e) {
            error = e.message();
        }
        commands << QStringLiteral("end");
    }

    // Until STOP or the client's end.
    void exchange(TlsConnection &connection) {
        SocketReader reader(&connection);
        SocketWriter writer(&connection);
        for (;;) {
            Receiver receiver(true);
            QString body;
            try {
                body = receiver.receive(&reader);
            } catch (const Exception &) {
                return;
            }
            const QString method = receiver.method();
            commands << method;
            bodies.insert(method, body);
            if (method == QLatin1String("STOP"))
                return;
            if (clientLeftWithin(connection, m_delays.value(method, 0))) {
                commands << QStringLiteral("gone");
                return;
            }
            const ReplyEntry reply = m_replies.value(
                method, ReplyEntry{METHOD_NOT_FOUND, QStringLiteral("Method not found")});
            Transmitter transmitter{QString(), QString()};
            transmitter.performResponse(reply.body, reply.code);
            transmitter.transmit(&writer);
        }
    }

    // Waits up to milliseconds; true when the client ended the connection meanwhile.
    static bool clientLeftWithin(TlsConnection &connection, int milliseconds) {
        if (milliseconds <= 0)
            return false;
        try {
            connection.checkForData(milliseconds);
            return false;
        } catch (const Exception &) {
            return true;
        }
    }

    TlsListener m_listener;
    std::unique_ptr<MethodCatalogue> m_catalogue;
    QHash<QString, ReplyEntry> m_replies;
    QHash<QString, int> m_delays;
    std::thread m_thread;
};
