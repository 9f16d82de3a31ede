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
// the record after Wait().
class TScriptedPeer {
public:
    struct TReply {
        int Code = OK_SUCCESS;
        QString Body;
    };

    TScriptedPeer() : FListener(ServerConfig()), FCatalogue(ServerCatalogue()) {
        FListener.listen(QStringLiteral("127.0.0.1"), 0);
        SetReply(QStringLiteral("HELLO"), OK_SUCCESS, QStringLiteral("Hello"));
        SetReply(QStringLiteral("INTERFACE"), OK_SUCCESS, ServerCatalogueXml());
    }
    ~TScriptedPeer() { Wait(); }

    quint16 Port() const { return FListener.port(); }
    const TInterface &Catalogue() const { return *FCatalogue; }

    void SetReply(const QString &AMethod, int ACode, const QString &ABody) {
        FReplies.insert(AMethod, TReply{ACode, ABody});
    }
    // AMethod is answered only AMilliseconds after its request came, or not at all when the
    // client ends the connection before: then "gone" follows the method in the record.
    void SetDelay(const QString &AMethod, int AMilliseconds) {
        FDelays.insert(AMethod, AMilliseconds);
    }
    // A successful answer of AMethod with the values AFill sets.
    void SetResponse(const QString &AMethod, const std::function<void(TResponse &)> &AFill) {
        SetReply(AMethod, OK_SUCCESS, ResponseDocument(*FCatalogue, AMethod, AFill));
    }

    // Serves AConnections connections, one after the other, on the peer's thread.
    void Serve(int AConnections) {
        Wait();
        FThread = std::thread([this, AConnections] {
            for (int i = 0; i < AConnections; ++i)
                ServeOne();
        });
    }
    void Wait() {
        if (FThread.joinable())
            FThread.join();
    }
    // True when a client has connected that nobody served.
    bool HasPendingClient() { return FListener.accept(1) != nullptr; }
    // Stops listening: later connections are refused.
    void Close() {
        Wait();
        FListener.close();
    }

    // Per connection "open", the commands in order, then "end".
    QStringList Commands;
    // The last request body per method.
    QHash<QString, QString> Bodies;
    QString Error;

private:
    static QString PkiFile(const char *AName) { return QStringLiteral(VM_PKI_DIR "/") + AName; }
    static TlsServerConfig ServerConfig() {
        TlsServerConfig config;
        config.certificateFile = PkiFile("server.pem");
        config.keyFile = PkiFile("server.key");
        config.trustedClientCaFile = PkiFile("ca.pem");
        return config;
    }

    void ServeOne() {
        try {
            std::unique_ptr<TlsConnection> connection = FListener.accept(30000);
            if (!connection) {
                Error = QStringLiteral("No client came.");
                return;
            }
            connection->acceptHandshake(30000);
            Commands << QStringLiteral("open");
            Exchange(*connection);
            connection->close();
        } catch (const Exception &E) {
            Error = E.Message();
        }
        Commands << QStringLiteral("end");
    }

    // Until STOP or the client's end.
    void Exchange(TlsConnection &AConnection) {
        TSocketReader reader(&AConnection);
        TSocketWriter writer(&AConnection);
        for (;;) {
            TReceiver receiver(true);
            QString body;
            try {
                body = receiver.Receive(&reader);
            } catch (const Exception &) {
                return;
            }
            const QString method = receiver.GetMethod();
            Commands << method;
            Bodies.insert(method, body);
            if (method == QLatin1String("STOP"))
                return;
            if (ClientLeftWithin(AConnection, FDelays.value(method, 0))) {
                Commands << QStringLiteral("gone");
                return;
            }
            const TReply reply = FReplies.value(
                method, TReply{METHOD_NOT_FOUND, QStringLiteral("Method not found")});
            TTransmitter transmitter{QString(), QString()};
            transmitter.PerformResponse(reply.Body, reply.Code);
            transmitter.Transmit(&writer);
        }
    }

    // Waits up to AMilliseconds; true when the client ended the connection meanwhile.
    static bool ClientLeftWithin(TlsConnection &AConnection, int AMilliseconds) {
        if (AMilliseconds <= 0)
            return false;
        try {
            AConnection.checkForData(AMilliseconds);
            return false;
        } catch (const Exception &) {
            return true;
        }
    }

    TlsListener FListener;
    std::unique_ptr<TInterface> FCatalogue;
    QHash<QString, TReply> FReplies;
    QHash<QString, int> FDelays;
    std::thread FThread;
};
