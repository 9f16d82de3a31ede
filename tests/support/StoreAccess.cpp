/*
 * Gives tests direct SQLite access to a store file through three entry points that all go through
 * withStore. withStore opens a connection, runs the given work and drops the connection again.
 * queryStore opens read-only and collects each result row as a list of column values. execStore
 * runs one prepared statement with values bound by position. changeStore runs plain statements in
 * order and stops at the first that fails. Each call gets a connection name of its own from an
 * atomic counter, so calls on different threads never share an entry in Qt's connection registry.
 */
#include "support/StoreAccess.h"

#include <QAtomicInteger>
#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

namespace {

// Opens the store under a connection name of its own, runs work and removes the connection
// again (Qt keeps named connections until they are removed).
bool withStore(const QString &databasePath, bool readOnly,
               const std::function<void(QSqlDatabase &)> &work, QString &error) {
    // Static and atomic, so every call in the process takes a distinct number even when tests call
    // from several threads.
    static QAtomicInteger<int> counter;
    const QString name = QStringLiteral("store-%1").arg(counter.fetchAndAddRelaxed(1));
    bool opened = false;
    {
        // The handle lives only inside this block so that no QSqlDatabase refers to the connection
        // when removeDatabase runs; Qt warns about a connection still in use otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databasePath);
        if (readOnly)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // When opening fails, work never runs and error takes the driver's text. The return value
        // reports only the open, not what work did.
        opened = db.open();
        if (opened)
            work(db);
        else
            error = db.lastError().text();
        db.close();
    }
    // Without removal every call would leave a named connection behind for the rest of the
    // process.
    QSqlDatabase::removeDatabase(name);
    return opened;
}

} // namespace

QList<QVariantList> queryStore(const QString &databasePath, const QString &sql,
                               const QVariantList &values) {
    QList<QVariantList> rows;
    QString error;
    // Both failure paths only warn, so an empty result cannot tell a failed query from one that
    // matched nothing.
    const bool opened = withStore(
        databasePath, true,
        [&](QSqlDatabase &db) {
            QSqlQuery query(db);
            query.prepare(sql);
            for (const QVariant &value : values)
                query.addBindValue(value);
            if (!query.exec()) {
                qWarning() << query.lastError().text();
                return;
            }
            while (query.next()) {
                QVariantList row;
                // The column count comes from the current record, so each row list has one value
                // per selected column in select order.
                for (int i = 0; i < query.record().count(); ++i)
                    row << query.value(i);
                rows << row;
            }
        },
        error);
    if (!opened)
        qWarning() << error;
    return rows;
}

bool execStore(const QString &databasePath, const QString &sql, const QVariantList &values,
               QString &error) {
    bool done = false;
    const bool opened = withStore(
        databasePath, false,
        [&](QSqlDatabase &db) {
            QSqlQuery query(db);
            query.prepare(sql);
            for (const QVariant &value : values)
                query.addBindValue(value);
            done = query.exec();
            if (!done)
                error = sql + QStringLiteral(": ") + query.lastError().text();
        },
        error);
    // Both must hold. When the open failed, error already holds the driver's text from withStore.
    return opened && done;
}

bool changeStore(const QString &databasePath, const QStringList &statements, QString &error) {
    // Starts true, so an empty statement list counts as success as long as the store opens.
    bool done = true;
    const bool opened = withStore(
        databasePath, false,
        [&](QSqlDatabase &db) {
            QSqlQuery query(db);
            for (const QString &statement : statements)
                if (!query.exec(statement)) {
                    error = statement + QStringLiteral(": ") + query.lastError().text();
                    done = false;
                    return;
                }
        },
        error);
    return opened && done;
}
