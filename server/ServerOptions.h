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
    QString CertificateFile;
    QString KeyFile;
    QString ClientCaFile;
    // When set, stored as the school's activation key.
    QString ActivationKey;
    // When valid, the instant at which the school's clock starts (it runs on from there).
    QDateTime ClockStart;
    bool HelpRequested = false;

    // The options of AArguments (the program name first); nothing, with AError set, when
    // they cannot be understood.
    static std::optional<ServerOptions> Parse(const QStringList &AArguments, QString &AError);
    static QString HelpText();
    // "ADDR:PORT", with brackets around an IPv6 address.
    static QString Endpoint(const QString &AAddress, quint16 APort);
};
