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
class EStoreError : public Exception {
public:
    EStoreError(int ACode, const QString &AMessage) : Exception(AMessage), FCode(ACode) {}
    int Code() const { return FCode; }

private:
    int FCode;
};

// The store's file does not exist (and was not to be created).
class EStoreMissing : public EStoreError {
public:
    explicit EStoreMissing(const QString &AMessage) : EStoreError(405, AMessage) {}
};

// One connection to the school's SQLite file, for use on the thread that opened it. Every
// statement is prepared with bound values; a write runs inside Transaction.
class SchoolStore {
public:
    // Opens APath. A file that does not exist is created when ACreate is set, else
    // EStoreMissing: a store that has gone must not come back empty. An empty store (no
    // schema) reports IsNew() and gets its schema from CreateSchema().
    explicit SchoolStore(const QString &APath, bool ACreate = false);
    ~SchoolStore();
    SchoolStore(const SchoolStore &) = delete;
    SchoolStore &operator=(const SchoolStore &) = delete;

    bool IsNew() const;
    // Creates the tables; to be called inside a transaction on a new store.
    void CreateSchema();

    // Runs ASql with AValues bound in order; EStoreError 404 on failure. A null QVariant
    // binds SQL NULL. The statement is prepared at its first run on this connection only.
    StoreQuery Exec(const QString &ASql, const QVariantList &AValues = {});
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant Value(const QString &ASql, const QVariantList &AValues = {});

    // Runs AWork inside one transaction: committed when it returns, rolled back when it
    // throws (the exception passes on). The transactions of all stores in the process run
    // one after another.
    void Transaction(const std::function<void()> &AWork);

    // Version 2 keeps the time of a row's last save.
    static constexpr int SchemaVersion = 2;

private:
    void Prepare(const QString &APath);
    void UpgradeFromVersion1();
    void Release();

    QString FConnectionName;
    QSqlDatabase FDatabase;
    StatementCache FStatements;
};

// Date and time as the store keeps them.
QString StoreDate(const QDate &ADate);
QString StoreStamp(const QDateTime &AStamp);
QDate DateFromStore(const QVariant &AValue);
