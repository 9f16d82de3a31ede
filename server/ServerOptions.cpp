#include "ServerOptions.h"

#include <QCommandLineParser>

namespace {

const QCommandLineOption Listen(QStringLiteral("listen"),
                                QStringLiteral("Address and port to listen on (default "
                                               "127.0.0.1:7077; port 0 picks a free port)."),
                                QStringLiteral("ADDR:PORT"));
const QCommandLineOption Database(QStringLiteral("db"),
                                  QStringLiteral("SQLite file of the school (default "
                                                 "tarveld.sqlite); it must exist unless --init "
                                                 "is given."),
                                  QStringLiteral("PATH"));
const QCommandLineOption InitOption(QStringLiteral("init"),
                                    QStringLiteral("Create the store with the demo school when its "
                                                   "file does not exist."));
const QCommandLineOption SessionIdle(QStringLiteral("session-idle"),
                                     QStringLiteral("Seconds without a call after which a login "
                                                    "expires (default 1200)."),
                                     QStringLiteral("SECONDS"));
const QCommandLineOption HandshakeTimeout(QStringLiteral("handshake-timeout"),
                                          QStringLiteral("Milliseconds a client may take for "
                                                         "the TLS handshake (default 5000)."),
                                          QStringLiteral("MS"));
const QCommandLineOption IdleTimeout(QStringLiteral("idle-timeout"),
                                     QStringLiteral("Milliseconds a connection may wait for its "
                                                    "next message (default 30000)."),
                                     QStringLiteral("MS"));
const QCommandLineOption MessageTimeout(QStringLiteral("message-timeout"),
                                        QStringLiteral("Milliseconds a whole message may take "
                                                       "from its first byte (default 30000)."),
                                        QStringLiteral("MS"));
const QCommandLineOption LoginDelay(QStringLiteral("login-delay"),
                                    QStringLiteral("Milliseconds a login waits after five "
                                                   "failures, doubling with each further one "
                                                   "up to 30 s (default 1000)."),
                                    QStringLiteral("MS"));
const QCommandLineOption
    MaxConnectionsOption(QStringLiteral("max-connections"),
                         QStringLiteral("Clients served at once (default 64)."),
                         QStringLiteral("N"));
const QCommandLineOption QueueWait(QStringLiteral("queue-wait"),
                                   QStringLiteral("Milliseconds a client waits for a place "
                                                  "before it is told that the server is busy "
                                                  "(default 5000)."),
                                   QStringLiteral("MS"));
const QCommandLineOption Certificate(QStringLiteral("cert"),
                                     QStringLiteral("Server certificate (PEM)."),
                                     QStringLiteral("FILE"));
const QCommandLineOption Key(QStringLiteral("key"), QStringLiteral("Server private key (PEM)."),
                             QStringLiteral("FILE"));
const QCommandLineOption ClientCa(QStringLiteral("client-ca"),
                                  QStringLiteral("CA that client certificates must chain to "
                                                 "(PEM)."),
                                  QStringLiteral("FILE"));
const QCommandLineOption KeyOption(QStringLiteral("activation-key"),
                                   QStringLiteral("Store KEY as the school's activation "
                                                  "key."),
                                   QStringLiteral("KEY"));
const QCommandLineOption Today(QStringLiteral("today"),
                               QStringLiteral("Run the school's clock as if today were DATE: the "
                                              "demo school of a new store is made around it, and "
                                              "it is the server's today (default: the real "
                                              "date)."),
                               QStringLiteral("YYYY-MM-DD"));
const QCommandLineOption Time(QStringLiteral("time"),
                              QStringLiteral("Start the school's clock at this time of day; it "
                                             "runs on from there (default: the real time)."),
                              QStringLiteral("HH:MM[:SS]"));
const QCommandLineOption Help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                              QStringLiteral("Show this help."));

void Configure(QCommandLineParser &AParser) {
    AParser.setApplicationDescription(
        QStringLiteral("tarveld: the stand-in school server. Speaks the class book and grading "
                       "protocol over TLS and keeps the school in SQLite."));
    AParser.addOptions({Listen, Database, InitOption, SessionIdle, HandshakeTimeout, IdleTimeout,
                        MessageTimeout, LoginDelay, MaxConnectionsOption, QueueWait, Certificate,
                        Key, ClientCa, KeyOption, Today, Time, Help});
}

bool ParseEndpoint(const QString &AText, QString &AAddress, quint16 &APort) {
    const qsizetype colon = AText.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return false;
    QString address = AText.left(colon);
    if (address.startsWith(QLatin1Char('[')) && address.endsWith(QLatin1Char(']')))
        address = address.mid(1, address.size() - 2);
    bool ok = false;
    const uint port = AText.mid(colon + 1).toUInt(&ok);
    if (!ok || port > 65535 || address.isEmpty())
        return false;
    AAddress = address;
    APort = static_cast<quint16>(port);
    return true;
}

// A positive whole number of the option into AValue; false when it is set to anything else.
bool ParsePositive(const QCommandLineParser &AParser, const QCommandLineOption &AOption,
                   int &AValue) {
    if (!AParser.isSet(AOption))
        return true;
    bool ok = false;
    const int value = AParser.value(AOption).toInt(&ok);
    if (!ok || value < 1)
        return false;
    AValue = value;
    return true;
}

} // namespace

std::optional<ServerOptions> ServerOptions::Parse(const QStringList &AArguments, QString &AError) {
    QCommandLineParser parser;
    Configure(parser);
    if (!parser.parse(AArguments)) {
        AError = parser.errorText();
        return std::nullopt;
    }
    if (!parser.positionalArguments().isEmpty()) {
        AError =
            QStringLiteral("Unexpected argument '%1'").arg(parser.positionalArguments().first());
        return std::nullopt;
    }
    ServerOptions options;
    options.HelpRequested = parser.isSet(Help);
    options.Init = parser.isSet(InitOption);
    if (parser.isSet(Listen) &&
        !ParseEndpoint(parser.value(Listen), options.ListenAddress, options.ListenPort)) {
        AError = QStringLiteral("--listen needs ADDR:PORT, not '%1'").arg(parser.value(Listen));
        return std::nullopt;
    }
    if (parser.isSet(Database))
        options.DatabasePath = parser.value(Database);
    if (parser.isSet(SessionIdle)) {
        bool ok = false;
        options.SessionIdleSeconds = parser.value(SessionIdle).toInt(&ok);
        if (!ok || options.SessionIdleSeconds < 1) {
            AError = QStringLiteral("--session-idle needs a positive number of seconds");
            return std::nullopt;
        }
    }
    for (const auto &[option, value] : {std::pair{&HandshakeTimeout, &options.HandshakeTimeoutMs},
                                        std::pair{&IdleTimeout, &options.IdleTimeoutMs},
                                        std::pair{&MessageTimeout, &options.MessageTimeoutMs},
                                        std::pair{&LoginDelay, &options.LoginDelayMs},
                                        std::pair{&MaxConnectionsOption, &options.MaxConnections},
                                        std::pair{&QueueWait, &options.QueueWaitMs}}) {
        if (!ParsePositive(parser, *option, *value)) {
            AError = QStringLiteral("--%1 needs a positive number").arg(option->names().first());
            return std::nullopt;
        }
    }
    options.CertificateFile =
        parser.isSet(Certificate) ? parser.value(Certificate) : QStringLiteral(VM_SERVER_CERT_FILE);
    options.KeyFile = parser.isSet(Key) ? parser.value(Key) : QStringLiteral(VM_SERVER_KEY_FILE);
    options.ClientCaFile =
        parser.isSet(ClientCa) ? parser.value(ClientCa) : QStringLiteral(VM_SERVER_CLIENT_CA_FILE);
    if (parser.isSet(KeyOption)) {
        options.ActivationKey = parser.value(KeyOption).trimmed();
        if (options.ActivationKey.isEmpty()) {
            AError = QStringLiteral("--activation-key needs a key");
            return std::nullopt;
        }
    }
    if (parser.isSet(Today) || parser.isSet(Time)) {
        const QDateTime now = QDateTime::currentDateTime();
        const QDate date =
            parser.isSet(Today) ? QDate::fromString(parser.value(Today), Qt::ISODate) : now.date();
        if (!date.isValid()) {
            AError = QStringLiteral("--today needs a date YYYY-MM-DD, not '%1'")
                         .arg(parser.value(Today));
            return std::nullopt;
        }
        QTime time = now.time();
        if (parser.isSet(Time)) {
            const QString text = parser.value(Time);
            time = QTime::fromString(text, QStringLiteral("H:mm:ss"));
            if (!time.isValid())
                time = QTime::fromString(text, QStringLiteral("H:mm"));
            if (!time.isValid()) {
                AError = QStringLiteral("--time needs HH:MM or HH:MM:SS, not '%1'").arg(text);
                return std::nullopt;
            }
        }
        options.ClockStart = QDateTime(date, time);
    }
    return options;
}

QString ServerOptions::HelpText() {
    QCommandLineParser parser;
    Configure(parser);
    return parser.helpText();
}

QString ServerOptions::Endpoint(const QString &AAddress, quint16 APort) {
    return AAddress.contains(QLatin1Char(':')) ? QStringLiteral("[%1]:%2").arg(AAddress).arg(APort)
                                               : QStringLiteral("%1:%2").arg(AAddress).arg(APort);
}
