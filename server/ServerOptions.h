#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// What tarveld is told on its command line.
struct ServerOptions {
    QString listenAddress = QStringLiteral("127.0.0.1");
    quint16 listenPort = 7077;
    QString databasePath = QStringLiteral("tarveld.sqlite");
    int sessionIdleSeconds = 1200;
    int sessionLifetimeSeconds = 12 * 3600;
    bool bindSessionToAddress = false;
    // Time-outs of a connection, in milliseconds: the TLS handshake, the wait for the next
    // message, and a whole message from its first byte.
    int handshakeTimeoutMs = 5000;
    int idleTimeoutMs = 30000;
    int messageTimeoutMs = 30000;
    // The first delay after too many failed logins or refused tokens of a name from one
    // address, or from one address in all; it doubles with each further failure.
    int loginDelayMs = 1000;
    // Clients served at once, in all and from one address, and how long a client waits for a
    // place before it is told that the server is busy.
    int maxConnections = 64;
    int maxConnectionsPerAddress = 16;
    int queueWaitMs = 5000;
    // How long a save waits for the saves before it before the client is told that the
    // server is busy.
    int writeWaitMs = 5000;
    QString certificateFile;
    QString keyFile;
    QString clientCaFile;
    // When set, stored as the school's activation key.
    QString activationKey;
    // When valid, the instant at which the school's clock starts (it runs on from there).
    QDateTime clockStart;
    // A method answered only slowMethodMs after it came, as by a busy school server.
    QString slowMethod;
    int slowMethodMs = 0;
    // Create the store (with the demo school) when its file does not exist.
    bool init = false;
    bool helpRequested = false;

    // The options of arguments (the program name first); nothing, with error set, when
    // they cannot be understood.
    static std::optional<ServerOptions> parse(const QStringList &arguments, QString &error);
    static QString helpText();
};
