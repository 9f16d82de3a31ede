#include "ServerOptions.h"

#include <QCommandLineParser>

#include <functional>
#include <vector>

namespace {

// Takes an option's value into the options; the error text when it cannot, else nothing.
using OptionReader = std::function<QString(const QString &AValue, ServerOptions &AOptions)>;

struct OptionRow {
    QCommandLineOption Option;
    OptionReader Read;
};

OptionReader Flag(bool ServerOptions::*AField) {
    return [AField](const QString &, ServerOptions &AOptions) {
        AOptions.*AField = true;
        return QString();
    };
}

OptionReader Text(QString ServerOptions::*AField) {
    return [AField](const QString &AValue, ServerOptions &AOptions) {
        AOptions.*AField = AValue;
        return QString();
    };
}

// A whole number of at least 1.
OptionReader Positive(int ServerOptions::*AField, const QString &AError) {
    return [AField, AError](const QString &AValue, ServerOptions &AOptions) {
        bool ok = false;
        const int value = AValue.toInt(&ok);
        if (!ok || value < 1)
            return AError;
        AOptions.*AField = value;
        return QString();
    };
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

QString ReadListen(const QString &AValue, ServerOptions &AOptions) {
    if (!ParseEndpoint(AValue, AOptions.ListenAddress, AOptions.ListenPort))
        return QStringLiteral("--listen needs ADDR:PORT, not '%1'").arg(AValue);
    return {};
}

QString ReadActivationKey(const QString &AValue, ServerOptions &AOptions) {
    AOptions.ActivationKey = AValue.trimmed();
    if (AOptions.ActivationKey.isEmpty())
        return QStringLiteral("--activation-key needs a key");
    return {};
}

// --today and --time each set their part of the clock's start; the other part is the real
// one unless its own option set it.
QString ReadToday(const QString &AValue, ServerOptions &AOptions) {
    const QDate date = QDate::fromString(AValue, Qt::ISODate);
    if (!date.isValid())
        return QStringLiteral("--today needs a date YYYY-MM-DD, not '%1'").arg(AValue);
    const QTime time = AOptions.ClockStart.isValid() ? AOptions.ClockStart.time()
                                                     : QDateTime::currentDateTime().time();
    AOptions.ClockStart = QDateTime(date, time);
    return {};
}

QString ReadTime(const QString &AValue, ServerOptions &AOptions) {
    QTime time = QTime::fromString(AValue, QStringLiteral("H:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(AValue, QStringLiteral("H:mm"));
    if (!time.isValid())
        return QStringLiteral("--time needs HH:MM or HH:MM:SS, not '%1'").arg(AValue);
    const QDate date = AOptions.ClockStart.isValid() ? AOptions.ClockStart.date()
                                                     : QDateTime::currentDateTime().date();
    AOptions.ClockStart = QDateTime(date, time);
    return {};
}

// Every option in the order of the help text; an option's value is read in this order, so
// the first error found is the one told.
const std::vector<OptionRow> &Rows() {
    static const std::vector<OptionRow> rows{
        {QCommandLineOption(QStringLiteral("listen"),
                            QStringLiteral("Address and port to listen on (default "
                                           "127.0.0.1:7077; port 0 picks a free port)."),
                            QStringLiteral("ADDR:PORT")),
         ReadListen},
        {QCommandLineOption(QStringLiteral("db"),
                            QStringLiteral("SQLite file of the school (default tarveld.sqlite); "
                                           "it must exist unless --init is given."),
                            QStringLiteral("PATH")),
         Text(&ServerOptions::DatabasePath)},
        {QCommandLineOption(QStringLiteral("init"),
                            QStringLiteral("Create the store with the demo school when its "
                                           "file does not exist.")),
         Flag(&ServerOptions::Init)},
        {QCommandLineOption(QStringLiteral("session-idle"),
                            QStringLiteral("Seconds without a call after which a login expires "
                                           "(default 1200)."),
                            QStringLiteral("SECONDS")),
         Positive(&ServerOptions::SessionIdleSeconds,
                  QStringLiteral("--session-idle needs a positive number of seconds"))},
        {QCommandLineOption(QStringLiteral("handshake-timeout"),
                            QStringLiteral("Milliseconds a client may take for the TLS "
                                           "handshake (default 5000)."),
                            QStringLiteral("MS")),
         Positive(&ServerOptions::HandshakeTimeoutMs,
                  QStringLiteral("--handshake-timeout needs a positive number"))},
        {QCommandLineOption(QStringLiteral("idle-timeout"),
                            QStringLiteral("Milliseconds a connection may wait for its next "
                                           "message (default 30000)."),
                            QStringLiteral("MS")),
         Positive(&ServerOptions::IdleTimeoutMs,
                  QStringLiteral("--idle-timeout needs a positive number"))},
        {QCommandLineOption(QStringLiteral("message-timeout"),
                            QStringLiteral("Milliseconds a whole message may take from its "
                                           "first byte (default 30000)."),
                            QStringLiteral("MS")),
         Positive(&ServerOptions::MessageTimeoutMs,
                  QStringLiteral("--message-timeout needs a positive number"))},
        {QCommandLineOption(QStringLiteral("login-delay"),
                            QStringLiteral("Milliseconds a login waits after five failures, "
                                           "doubling with each further one up to 30 s "
                                           "(default 1000)."),
                            QStringLiteral("MS")),
         Positive(&ServerOptions::LoginDelayMs,
                  QStringLiteral("--login-delay needs a positive number"))},
        {QCommandLineOption(QStringLiteral("max-connections"),
                            QStringLiteral("Clients served at once (default 64)."),
                            QStringLiteral("N")),
         Positive(&ServerOptions::MaxConnections,
                  QStringLiteral("--max-connections needs a positive number"))},
        {QCommandLineOption(QStringLiteral("queue-wait"),
                            QStringLiteral("Milliseconds a client waits for a place before it "
                                           "is told that the server is busy (default 5000)."),
                            QStringLiteral("MS")),
         Positive(&ServerOptions::QueueWaitMs,
                  QStringLiteral("--queue-wait needs a positive number"))},
        {QCommandLineOption(QStringLiteral("cert"), QStringLiteral("Server certificate (PEM)."),
                            QStringLiteral("FILE")),
         Text(&ServerOptions::CertificateFile)},
        {QCommandLineOption(QStringLiteral("key"), QStringLiteral("Server private key (PEM)."),
                            QStringLiteral("FILE")),
         Text(&ServerOptions::KeyFile)},
        {QCommandLineOption(QStringLiteral("client-ca"),
                            QStringLiteral("CA that client certificates must chain to (PEM)."),
                            QStringLiteral("FILE")),
         Text(&ServerOptions::ClientCaFile)},
        {QCommandLineOption(QStringLiteral("activation-key"),
                            QStringLiteral("Store KEY as the school's activation key."),
                            QStringLiteral("KEY")),
         ReadActivationKey},
        {QCommandLineOption(QStringLiteral("today"),
                            QStringLiteral("Run the school's clock as if today were DATE: the "
                                           "demo school of a new store is made around it, and "
                                           "it is the server's today (default: the real "
                                           "date)."),
                            QStringLiteral("YYYY-MM-DD")),
         ReadToday},
        {QCommandLineOption(QStringLiteral("time"),
                            QStringLiteral("Start the school's clock at this time of day; it "
                                           "runs on from there (default: the real time)."),
                            QStringLiteral("HH:MM[:SS]")),
         ReadTime},
        {QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show this help.")),
         Flag(&ServerOptions::HelpRequested)},
    };
    return rows;
}

void Configure(QCommandLineParser &AParser) {
    AParser.setApplicationDescription(
        QStringLiteral("tarveld: the stand-in school server. Speaks the class book and grading "
                       "protocol over TLS and keeps the school in SQLite."));
    for (const OptionRow &row : Rows())
        AParser.addOption(row.Option);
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
    options.CertificateFile = QStringLiteral(VM_SERVER_CERT_FILE);
    options.KeyFile = QStringLiteral(VM_SERVER_KEY_FILE);
    options.ClientCaFile = QStringLiteral(VM_SERVER_CLIENT_CA_FILE);
    for (const OptionRow &row : Rows()) {
        if (!parser.isSet(row.Option))
            continue;
        const QString error = row.Read(parser.value(row.Option), options);
        if (!error.isEmpty()) {
            AError = error;
            return std::nullopt;
        }
    }
    return options;
}

QString ServerOptions::HelpText() {
    QCommandLineParser parser;
    Configure(parser);
    return parser.helpText();
}
