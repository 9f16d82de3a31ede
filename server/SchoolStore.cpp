#include "SchoolStore.h"

#include <QAtomicInteger>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlError>

namespace {

QAtomicInteger<quint64> NextConnection;

// One writer at a time: SQLite lets only one transaction write, and writers that wait for
// each other inside SQLite give up after the busy time-out. Waiting here has no time-out,
// while reads go on beside the writer (WAL mode).
QMutex Writer;

constexpr int BusyTimeoutMs = 10000;

// The failing statement's text goes to the log of the caller, never to the client.
[[noreturn]] void Fail(int ACode, const QString &AWhat, const QSqlError &AError) {
    throw EStoreError(ACode, QStringLiteral("%1: %2").arg(AWhat, AError.text()));
}

} // namespace

SchoolStore::SchoolStore(const QString &APath, bool ACreate)
    : FConnectionName(QStringLiteral("tarveld-%1").arg(NextConnection.fetchAndAddRelaxed(1))),
      FStatements(FDatabase) {
    if (!QFile::exists(APath) && !ACreate)
        throw EStoreMissing(QStringLiteral("The store '%1' does not exist").arg(APath));
    // The store holds password hashes: a new file is readable by its owner only.
    if (!QFile::exists(APath)) {
        QFile file(APath);
        if (!file.open(QIODevice::WriteOnly) ||
            !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw EStoreError(
                405,
                QStringLiteral("Cannot create the store '%1': %2").arg(APath, file.errorString()));
    }
    FDatabase = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnectionName);
    FDatabase.setDatabaseName(APath);
    FDatabase.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    try {
        Prepare(APath);
    } catch (...) {
        Release();
        throw;
    }
}

SchoolStore::~SchoolStore() {
    Release();
}

void SchoolStore::Prepare(const QString &APath) {
    if (!FDatabase.open())
        Fail(405, QStringLiteral("Cannot open the store '%1'").arg(APath), FDatabase.lastError());
    // A file that is not SQLite shows only at the first statement.
    const int version = Value(QStringLiteral("PRAGMA user_version")).toInt();
    if (version > SchemaVersion)
        throw EStoreError(405, QStringLiteral("The store '%1' has schema version %2; this "
                                              "tarveld knows version %3")
                                   .arg(APath)
                                   .arg(version)
                                   .arg(SchemaVersion));
    if (version == 0 && Value(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt() > 0)
        throw EStoreError(405, QStringLiteral("'%1' is not a store of tarveld").arg(APath));
    Exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    Exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    if (version == 1)
        UpgradeFromVersion1();
}

void SchoolStore::UpgradeFromVersion1() {
    Transaction([&] {
        // Another connection may have upgraded the store since this one looked.
        if (Value(QStringLiteral("PRAGMA user_version")).toInt() != 1)
            return;
        for (const char *table : {"tridni_kniha", "absence", "sloupec", "klasifikace"})
            Exec(
                QStringLiteral("ALTER TABLE %1 ADD COLUMN ulozeno TEXT").arg(QLatin1String(table)));
        Exec(QStringLiteral("PRAGMA user_version = 2"));
    });
}

void SchoolStore::Release() {
    FStatements.Clear();
    FDatabase.close();
    FDatabase = QSqlDatabase();
    QSqlDatabase::removeDatabase(FConnectionName);
}

bool SchoolStore::IsNew() const {
    QSqlQuery query(FDatabase);
    return query.exec(QStringLiteral("PRAGMA user_version")) && query.next() &&
           query.value(0).toInt() == 0;
}

void SchoolStore::CreateSchema() {
    QFile file(QStringLiteral(":/tarveld/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw EStoreError(405, QStringLiteral("The store's schema is missing"));
    const QString script = QString::fromUtf8(file.readAll());
    static const QRegularExpression separator(QStringLiteral(";[ \\t]*\\n"));
    static const QRegularExpression comment(QStringLiteral("^\\s*--[^\\n]*\\n?"),
                                            QRegularExpression::MultilineOption);
    for (const QString &part : script.split(separator)) {
        QString statement = part;
        statement.remove(comment);
        if (!statement.trimmed().isEmpty())
            Exec(statement);
    }
    Exec(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion));
}

StoreQuery SchoolStore::Exec(const QString &ASql, const QVariantList &AValues) {
    return FStatements.Run(ASql, AValues);
}

QVariant SchoolStore::Value(const QString &ASql, const QVariantList &AValues) {
    StoreQuery query = Exec(ASql, AValues);
    return query.next() ? query.value(0) : QVariant();
}

void SchoolStore::Transaction(const std::function<void()> &AWork) {
    const QMutexLocker writer(&Writer);
    // BEGIN IMMEDIATE takes the write lock at once; another process writing to the same
    // file is waited for up to the busy time-out.
    Exec(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        AWork();
        Exec(QStringLiteral("COMMIT"));
    } catch (...) {
        QSqlQuery(FDatabase).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

QString StoreDate(const QDate &ADate) {
    return ADate.toString(Qt::ISODate);
}

QString StoreStamp(const QDateTime &AStamp) {
    return AStamp.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QDate DateFromStore(const QVariant &AValue) {
    return AValue.isNull() ? QDate() : QDate::fromString(AValue.toString(), Qt::ISODate);
}
