#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// What tarveld is told on its command line.
struct ServerOptions {
    QString ListenAddress = QStringLiteral("127.0.0.1");
    quint16 ListenPort = 7077;
    QString DatabasePath = QStringLiteral("tarveld.sqlite");
    int SessionIdleSeconds = 1200;
    // Time-outs of a connection, in milliseconds: the TLS handshake, the wait for the next
    // message, and a whole message from its first byte.
    int HandshakeTimeoutMs = 5000;
    int IdleTimeoutMs = 30000;
    int MessageTimeoutMs = 30000;
    // The first delay after too many failed logins or refused tokens; it doubles with each
    // further failure.
    int LoginDelayMs = 1000;
    // Clients served at once, and how long a client waits for a place before it is told
    // that the server is busy.
    int MaxConnections = 64;
    int QueueWaitMs = 5000;
    QString CertificateFile;
    QString KeyFile;
    QString ClientCaFile;
    // When set, stored as the school's activation key.
    QString ActivationKey;
    // When valid, the instant at which the school's clock starts (it runs on from there).
    QDateTime ClockStart;
    // Create the store (with the demo school) when its file does not exist.
    bool Init = false;
    bool HelpRequested = false;

    // The options of AArguments (the program name first); nothing, with AError set, when
    // they cannot be understood.
    static std::optional<ServerOptions> Parse(const QStringList &AArguments, QString &AError);
    static QString HelpText();
};
