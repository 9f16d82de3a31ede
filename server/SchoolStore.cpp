#include "SchoolStore.h"

#include <QAtomicInteger>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlError>

#include <chrono>
#include <mutex>

namespace {

QAtomicInteger<quint64> NextConnection;

// One writer at a time: SQLite lets only one transaction write, and writers that wait for
// each other inside SQLite give up after the busy time-out. Waiting here is bounded too, so
// that long writes of one client leave the others an answer, while reads go on beside the
// writer (WAL mode).
QMutex Writer;
QAtomicInt WriterWaitMs = 5000;

constexpr int BusyTimeoutMs = 10000;

// The failing statement's text goes to the log of the caller, never to the client.
[[noreturn]] void fail(int code, const QString &what, const QSqlError &error) {
    throw StoreError(code, QStringLiteral("%1: %2").arg(what, error.text()));
}

} // namespace

SchoolStore::SchoolStore(const QString &path, bool create)
    : m_connectionName(QStringLiteral("tarveld-%1").arg(NextConnection.fetchAndAddRelaxed(1))),
      m_statements(m_database) {
    if (!QFile::exists(path) && !create)
        throw StoreMissing(QStringLiteral("The store '%1' does not exist").arg(path));
    // The store holds password hashes: a new file is readable by its owner only.
    if (!QFile::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw StoreError(
                405,
                QStringLiteral("Cannot create the store '%1': %2").arg(path, file.errorString()));
    }
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_database.setDatabaseName(path);
    m_database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    try {
        prepare(path);
    } catch (...) {
        release();
        throw;
    }
}

SchoolStore::~SchoolStore() {
    release();
}

void SchoolStore::prepare(const QString &path) {
    if (!m_database.open())
        fail(405, QStringLiteral("Cannot open the store '%1'").arg(path), m_database.lastError());
    // A file that is not SQLite shows only at the first statement.
    const int version = value(QStringLiteral("PRAGMA user_version")).toInt();
    if (version > SchemaVersion)
        throw StoreError(405, QStringLiteral("The store '%1' has schema version %2; this "
                                             "tarveld knows version %3")
                                  .arg(path)
                                  .arg(version)
                                  .arg(SchemaVersion));
    if (version == 0 && value(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt() > 0)
        throw StoreError(405, QStringLiteral("'%1' is not a store of tarveld").arg(path));
    exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    if (version == 1)
        upgradeFromVersion1();
}

void SchoolStore::upgradeFromVersion1() {
    transaction([&] {
        // Another connection may have upgraded the store since this one looked.
        if (value(QStringLiteral("PRAGMA user_version")).toInt() != 1)
            return;
        for (const char *table : {"tridni_kniha", "absence", "sloupec", "klasifikace"})
            exec(
                QStringLiteral("ALTER TABLE %1 ADD COLUMN ulozeno TEXT").arg(QLatin1String(table)));
        exec(QStringLiteral("PRAGMA user_version = 2"));
    });
}

void SchoolStore::release() {
    m_statements.clear();
    m_database.close();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool SchoolStore::isNew() const {
    QSqlQuery query(m_database);
    return query.exec(QStringLiteral("PRAGMA user_version")) && query.next() &&
           query.value(0).toInt() == 0;
}

void SchoolStore::createSchema() {
    QFile file(QStringLiteral(":/tarveld/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(405, QStringLiteral("The store's schema is missing"));
    const QString script = QString::fromUtf8(file.readAll());
    static const QRegularExpression separator(QStringLiteral(";[ \\t]*\\n"));
    static const QRegularExpression comment(QStringLiteral("^\\s*--[^\\n]*\\n?"),
                                            QRegularExpression::MultilineOption);
    for (const QString &part : script.split(separator)) {
        QString statement = part;
        statement.remove(comment);
        if (!statement.trimmed().isEmpty())
            exec(statement);
    }
    exec(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion));
}

StoreQuery SchoolStore::exec(const QString &sql, const QVariantList &values) {
    return m_statements.run(sql, values);
}

QVariant SchoolStore::value(const QString &sql, const QVariantList &values) {
    StoreQuery query = exec(sql, values);
    return query.next() ? query.value(0) : QVariant();
}

void SchoolStore::setWriterWaitMs(int milliseconds) {
    WriterWaitMs.storeRelaxed(milliseconds);
}

void SchoolStore::transaction(const std::function<void()> &work) {
    std::unique_lock writer(Writer, std::defer_lock);
    const int waitMs = WriterWaitMs.loadRelaxed();
    if (!writer.try_lock_for(std::chrono::milliseconds(waitMs)))
        throw StoreBusy(
            QStringLiteral("Another write kept the store for more than %1 ms").arg(waitMs));
    // BEGIN IMMEDIATE takes the write lock at once; another process writing to the same
    // file is waited for up to the busy time-out.
    exec(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        work();
        exec(QStringLiteral("COMMIT"));
    } catch (...) {
        QSqlQuery(m_database).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

QString storeDate(const QDate &date) {
    return date.toString(Qt::ISODate);
}

QString storeStamp(const QDateTime &stamp) {
    return stamp.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QDate dateFromStore(const QVariant &value) {
    return value.isNull() ? QDate() : QDate::fromString(value.toString(), Qt::ISODate);
}
