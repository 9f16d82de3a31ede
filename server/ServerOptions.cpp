/*
 * Turns the command line into a ServerOptions and builds the help text from one table of options.
 * Each table row pairs a QCommandLineOption with a reader that checks the option's value and
 * stores it in the options. parse() runs QCommandLineParser over the arguments, then calls the
 * reader of every option given, in table order. helpText() builds its text from the same table
 * through configure(), so the help and the parsing always list the same options.
 */
#include "ServerOptions.h"

#include <QCommandLineParser>

#include <functional>
#include <vector>

namespace {

// Takes an option's value into the options; the error text when it cannot, else nothing.
using OptionReader = std::function<QString(const QString &value, ServerOptions &options)>;

// One option and what to do with its value; a row's reader runs only when the option was given.
struct OptionRow {
    QCommandLineOption option;
    OptionReader read;
};

// For options that take no value: the value passed in is ignored, and giving the option sets the
// field to true.
OptionReader flag(bool ServerOptions::*field) {
    return [field](const QString &, ServerOptions &options) {
        options.*field = true;
        return QString();
    };
}

// Stores the value as given, with no check, so an empty or nonexistent path passes here.
OptionReader text(QString ServerOptions::*field) {
    return [field](const QString &value, ServerOptions &options) {
        options.*field = value;
        return QString();
    };
}

// A whole number of at least 1.
OptionReader positive(int ServerOptions::*field, const QString &error) {
    // toInt fails on text that is not a whole number or does not fit in an int, leaving ok false;
    // value < 1 turns away "0" and negatives, so "--queue-wait 0" gives the row's error and leaves
    // the field at its default.
    return [field, error](const QString &givenValue, ServerOptions &options) {
        bool ok = false;
        const int value = givenValue.toInt(&ok);
        if (!ok || value < 1)
            return error;
        options.*field = value;
        return QString();
    };
}

// Splits ADDR:PORT and writes both outputs only when the whole text is good, so a failed parse
// leaves the defaults in place.
bool parseEndpoint(const QString &text, QString &givenAddress, quint16 &givenPort) {
    // The last colon is used because an IPv6 address has colons of its own: "[::1]:7077" has its
    // last colon at index 5, giving address "[::1]" and port text "7077".
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    // -1 means there is no colon, and 0 means the address part is empty (":7077"); both are turned
    // away.
    if (colon <= 0)
        return false;
    QString address = text.left(colon);
    // Square brackets are taken off, so "[::1]" becomes "::1"; an address without brackets is kept
    // as written.
    if (address.startsWith(QLatin1Char('[')) && address.endsWith(QLatin1Char(']')))
        address = address.mid(1, address.size() - 2);
    bool ok = false;
    const uint port = text.mid(colon + 1).toUInt(&ok);
    // An empty or non-numeric port fails toUInt; 0 is accepted, and the help text says port 0
    // picks a free port.
    if (!ok || port > 65535 || address.isEmpty())
        return false;
    givenAddress = address;
    givenPort = static_cast<quint16>(port);
    return true;
}

QString readListen(const QString &value, ServerOptions &options) {
    if (!parseEndpoint(value, options.listenAddress, options.listenPort))
        return QStringLiteral("--listen needs ADDR:PORT, not '%1'").arg(value);
    return {};
}

QString readActivationKey(const QString &value, ServerOptions &options) {
    // The key is stored trimmed; a value of only spaces trims to empty and is refused.
    options.activationKey = value.trimmed();
    if (options.activationKey.isEmpty())
        return QStringLiteral("--activation-key needs a key");
    return {};
}

// --today and --time each set their part of the clock's start; the other part is the real
// one unless its own option set it.
QString readToday(const QString &value, ServerOptions &options) {
    const QDate date = QDate::fromString(value, Qt::ISODate);
    if (!date.isValid())
        return QStringLiteral("--today needs a date YYYY-MM-DD, not '%1'").arg(value);
    // When --time has already set clockStart, its time of day is kept; otherwise the real time is
    // used. --today comes before --time in the table, so with both given, this reads the real time
    // and readTime then replaces it.
    const QTime time = options.clockStart.isValid() ? options.clockStart.time()
                                                    : QDateTime::currentDateTime().time();
    // The date replaces the one in clockStart, so the clock starts on the given day.
    options.clockStart = QDateTime(date, time);
    return {};
}

QString readTime(const QString &value, ServerOptions &options) {
    // The format with seconds is tried first, then the one without: "7:30" fails "H:mm:ss" and
    // parses as 07:30:00, while "7:30:15" parses on the first try.
    QTime time = QTime::fromString(value, QStringLiteral("H:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(value, QStringLiteral("H:mm"));
    if (!time.isValid())
        return QStringLiteral("--time needs HH:MM or HH:MM:SS, not '%1'").arg(value);
    // Keeps a date set by --today. Because readToday runs first, "--today 2024-09-02 --time 8:00"
    // gives 08:00 on that date.
    const QDate date = options.clockStart.isValid() ? options.clockStart.date()
                                                    : QDateTime::currentDateTime().date();
    options.clockStart = QDateTime(date, time);
    return {};
}

QString readSlow(const QString &value, ServerOptions &options) {
    // The last colon splits METHOD from MS, so a method name may itself hold colons.
    const qsizetype colon = value.lastIndexOf(QLatin1Char(':'));
    bool ok = false;
    // With no colon, or one at index 0, ok stays false and the error below is returned; "0" and
    // negatives are refused by the < 1 test.
    const int milliseconds = colon > 0 ? value.mid(colon + 1).toInt(&ok) : 0;
    if (!ok || milliseconds < 1)
        return QStringLiteral("--slow needs METHOD:MS, not '%1'").arg(value);
    options.slowMethod = value.left(colon);
    options.slowMethodMs = milliseconds;
    return {};
}

// Every option in the order of the help text; an option's value is read in this order, so
// the first error found is the one told.
const std::vector<OptionRow> &rows() {
    // A function-local static, so the table is built once on the first call, and C++ guarantees
    // that this first build happens only once even when threads call at the same time. Options
    // with a value name take a value; the rest are flags.
    static const std::vector<OptionRow> rows{
        {QCommandLineOption(QStringLiteral("listen"),
                            QStringLiteral("Address and port to listen on (default "
                                           "127.0.0.1:7077; port 0 picks a free port)."),
                            QStringLiteral("ADDR:PORT")),
         readListen},
        {QCommandLineOption(QStringLiteral("db"),
                            QStringLiteral("SQLite file of the school (default tarveld.sqlite); "
                                           "it must exist unless --init is given."),
                            QStringLiteral("PATH")),
         text(&ServerOptions::databasePath)},
        {QCommandLineOption(QStringLiteral("init"),
                            QStringLiteral("Create the store with the demo school when its "
                                           "file does not exist.")),
         flag(&ServerOptions::init)},
        {QCommandLineOption(QStringLiteral("session-idle"),
                            QStringLiteral("Seconds without a call after which a login expires "
                                           "(default 1200)."),
                            QStringLiteral("SECONDS")),
         positive(&ServerOptions::sessionIdleSeconds,
                  QStringLiteral("--session-idle needs a positive number of seconds"))},
        {QCommandLineOption(QStringLiteral("session-lifetime"),
                            QStringLiteral("Seconds after which a login expires however much "
                                           "it is used (default 43200, 12 hours)."),
                            QStringLiteral("SECONDS")),
         positive(&ServerOptions::sessionLifetimeSeconds,
                  QStringLiteral("--session-lifetime needs a positive number of seconds"))},
        {QCommandLineOption(QStringLiteral("bind-session-to-address"),
                            QStringLiteral("Accept a login's token only from the address that "
                                           "logged in (off by default: a teacher whose address "
                                           "changes, as on Wi-Fi, would have to log in again).")),
         flag(&ServerOptions::bindSessionToAddress)},
        {QCommandLineOption(QStringLiteral("handshake-timeout"),
                            QStringLiteral("Milliseconds a client may take for the TLS "
                                           "handshake (default 5000)."),
                            QStringLiteral("MS")),
         positive(&ServerOptions::handshakeTimeoutMs,
                  QStringLiteral("--handshake-timeout needs a positive number"))},
        {QCommandLineOption(QStringLiteral("idle-timeout"),
                            QStringLiteral("Milliseconds a connection may wait for its next "
                                           "message (default 30000)."),
                            QStringLiteral("MS")),
         positive(&ServerOptions::idleTimeoutMs,
                  QStringLiteral("--idle-timeout needs a positive number"))},
        {QCommandLineOption(QStringLiteral("message-timeout"),
                            QStringLiteral("Milliseconds a whole message may take from its "
                                           "first byte (default 30000)."),
                            QStringLiteral("MS")),
         positive(&ServerOptions::messageTimeoutMs,
                  QStringLiteral("--message-timeout needs a positive number"))},
        {QCommandLineOption(QStringLiteral("login-delay"),
                            QStringLiteral("Milliseconds a login (or a token) waits after five "
                                           "failures for its user from the same address, or "
                                           "twenty from that address for any users, doubling "
                                           "with each further one up to 30 s (default 1000); "
                                           "other addresses are not slowed down."),
                            QStringLiteral("MS")),
         positive(&ServerOptions::loginDelayMs,
                  QStringLiteral("--login-delay needs a positive number"))},
        {QCommandLineOption(QStringLiteral("max-connections"),
                            QStringLiteral("Clients served at once (default 64); tarveld "
                                           "refuses to start when the open files it may have "
                                           "(LimitNOFILE) are too few for it."),
                            QStringLiteral("N")),
         positive(&ServerOptions::maxConnections,
                  QStringLiteral("--max-connections needs a positive number"))},
        {QCommandLineOption(QStringLiteral("max-connections-per-address"),
                            QStringLiteral("Clients served at once from one address (default "
                                           "16); raise it when many teachers reach the server "
                                           "through one address."),
                            QStringLiteral("N")),
         positive(&ServerOptions::maxConnectionsPerAddress,
                  QStringLiteral("--max-connections-per-address needs a positive number"))},
        {QCommandLineOption(QStringLiteral("queue-wait"),
                            QStringLiteral("Milliseconds a client waits for a place before it "
                                           "is told that the server is busy (default 5000)."),
                            QStringLiteral("MS")),
         positive(&ServerOptions::queueWaitMs,
                  QStringLiteral("--queue-wait needs a positive number"))},
        {QCommandLineOption(QStringLiteral("write-wait"),
                            QStringLiteral("Milliseconds a save waits for the saves before it "
                                           "before the client is told that the server is busy "
                                           "(default 5000)."),
                            QStringLiteral("MS")),
         positive(&ServerOptions::writeWaitMs,
                  QStringLiteral("--write-wait needs a positive number"))},
        {QCommandLineOption(QStringLiteral("cert"), QStringLiteral("Server certificate (PEM)."),
                            QStringLiteral("FILE")),
         text(&ServerOptions::certificateFile)},
        {QCommandLineOption(QStringLiteral("key"), QStringLiteral("Server private key (PEM)."),
                            QStringLiteral("FILE")),
         text(&ServerOptions::keyFile)},
        {QCommandLineOption(QStringLiteral("client-ca"),
                            QStringLiteral("CA that client certificates must chain to (PEM)."),
                            QStringLiteral("FILE")),
         text(&ServerOptions::clientCaFile)},
        {QCommandLineOption(QStringLiteral("activation-key"),
                            QStringLiteral("Store KEY as the school's activation key."),
                            QStringLiteral("KEY")),
         readActivationKey},
        {QCommandLineOption(QStringLiteral("today"),
                            QStringLiteral("Run the school's clock as if today were DATE: the "
                                           "demo school of a new store is made around it, and "
                                           "it is the server's today (default: the real "
                                           "date)."),
                            QStringLiteral("YYYY-MM-DD")),
         readToday},
        {QCommandLineOption(QStringLiteral("time"),
                            QStringLiteral("Start the school's clock at this time of day; it "
                                           "runs on from there (default: the real time)."),
                            QStringLiteral("HH:MM[:SS]")),
         readTime},
        {QCommandLineOption(QStringLiteral("slow"),
                            QStringLiteral("Answer METHOD only MS milliseconds after it came, as "
                                           "a busy school server does."),
                            QStringLiteral("METHOD:MS")),
         readSlow},
        {QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show this help.")),
         flag(&ServerOptions::helpRequested)},
    };
    return rows;
}

// parse() and helpText() each set up their own parser through this, so both always use the same
// description and the same options.
void configure(QCommandLineParser &parser) {
    parser.setApplicationDescription(
        QStringLiteral("tarveld: the stand-in school server. Speaks the class book and grading "
                       "protocol over TLS and keeps the school in SQLite."));
    for (const OptionRow &row : rows())
        parser.addOption(row.option);
}

} // namespace

// Nothing is written to the output or to standard error, and the process never exits here; each
// failure returns nothing and puts its text in givenError.
std::optional<ServerOptions> ServerOptions::parse(const QStringList &arguments,
                                                  QString &givenError) {
    QCommandLineParser parser;
    configure(parser);
    // parse() rather than process(), so an unknown option or a missing value becomes an error text
    // for the caller, not an exit.
    if (!parser.parse(arguments)) {
        givenError = parser.errorText();
        return std::nullopt;
    }
    // The program takes no positional arguments; only the first of them is named in the error.
    if (!parser.positionalArguments().isEmpty()) {
        givenError =
            QStringLiteral("Unexpected argument '%1'").arg(parser.positionalArguments().first());
        return std::nullopt;
    }
    // Every field starts at its default from ServerOptions, and the readers below replace only the
    // fields of options that were given.
    ServerOptions options;
    // The certificate paths start as values fixed at build time, and --cert, --key and --client-ca
    // replace them.
    options.certificateFile = QStringLiteral(VM_SERVER_CERT_FILE);
    options.keyFile = QStringLiteral(VM_SERVER_KEY_FILE);
    options.clientCaFile = QStringLiteral(VM_SERVER_CLIENT_CA_FILE);
    // Rows are read in table order, not in command-line order, so with "--queue-wait 0 --listen x"
    // the error about --listen is the one returned.
    for (const OptionRow &row : rows()) {
        if (!parser.isSet(row.option))
            continue;
        // When an option is given more than once, QCommandLineParser's value() returns the last
        // value.
        const QString error = row.read(parser.value(row.option), options);
        if (!error.isEmpty()) {
            givenError = error;
            return std::nullopt;
        }
    }
    return options;
}

// -h/--help is an ordinary row of the table rather than the parser's built-in help option, so it
// shows up in this list, and giving it only sets helpRequested.
QString ServerOptions::helpText() {
    QCommandLineParser parser;
    configure(parser);
    return parser.helpText();
}
