#pragma once

#include "StatementCache.h"

#include "core/Exceptions.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

// A failure of the store; Code() is the health code the caller answers with (404 for a
// failed statement, 405 for a store that cannot serve at all).
class StoreError : public Exception {
public:
    StoreError(int code, const QString &message) : Exception(message), m_code(code) {}
    int code() const { return m_code; }

private:
    int m_code;
};

// Another write kept the store longer than a writer may wait for it; the caller is told
// that the server is busy.
class StoreBusy : public StoreError {
public:
    explicit StoreBusy(const QString &message) : StoreError(200, message) {}
};

// The store's file does not exist (and was not to be created).
class StoreMissing : public StoreError {
public:
    explicit StoreMissing(const QString &message) : StoreError(405, message) {}
};

// One connection to the school's SQLite file, for use on the thread that opened it. Every
// statement is prepared with bound values; a write runs inside Transaction.
class SchoolStore {
public:
    // Opens path. A file that does not exist is created when create is set, else
    // StoreMissing: a store that has gone must not come back empty. An empty store (no
    // schema) reports isNew() and gets its schema from createSchema().
    explicit SchoolStore(const QString &path, bool create = false);
    ~SchoolStore();
    SchoolStore(const SchoolStore &) = delete;
    SchoolStore &operator=(const SchoolStore &) = delete;

    bool isNew() const;
    // Creates the tables; to be called inside a transaction on a new store.
    void createSchema();

    // Runs sql with values bound in order; StoreError 404 on failure. A null QVariant
    // binds SQL NULL. The statement is prepared at its first run on this connection only.
    StoreQuery exec(const QString &sql, const QVariantList &values = {});
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant value(const QString &sql, const QVariantList &values = {});

    // Runs work inside one transaction: committed when it returns, rolled back when it
    // throws (the exception passes on). The transactions of all stores in the process run
    // one after another; one that cannot begin within the writers' wait fails with
    // StoreBusy.
    void transaction(const std::function<void()> &work);
    // How long a transaction waits for the one before it to end (for the whole process).
    static void setWriterWaitMs(int milliseconds);

    // Version 2 keeps the time of a row's last save.
    static constexpr int SchemaVersion = 2;

private:
    void prepare(const QString &path);
    void upgradeFromVersion1();
    void release();

    QString m_connectionName;
    QSqlDatabase m_database;
    StatementCache m_statements;
};

// Date and time as the store keeps them.
QString storeDate(const QDate &date);
QString storeStamp(const QDateTime &stamp);
QDate dateFromStore(const QVariant &value);
