#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>

class StatementCache;

// A statement of the store run with its values; its rows are read while it lives. When it
// goes, the statement is reset (so that it holds no snapshot of the store) and handed back to
// its cache for the next run of the same text. It must not outlive its store.
class StoreQuery {
public:
    StoreQuery(StoreQuery &&AOther) noexcept;
    StoreQuery &operator=(StoreQuery &&) = delete;
    StoreQuery(const StoreQuery &) = delete;
    StoreQuery &operator=(const StoreQuery &) = delete;
    ~StoreQuery();

    bool next() { return FQuery.next(); }
    QVariant value(int AColumn) const { return FQuery.value(AColumn); }
    QVariant value(const QString &AColumn) const { return FQuery.value(AColumn); }
    QSqlRecord record() const { return FQuery.record(); }
    int numRowsAffected() const { return FQuery.numRowsAffected(); }
    QVariant lastInsertId() const { return FQuery.lastInsertId(); }
    // Ends the reading before the query goes, so that it holds no snapshot of the store.
    void finish() { FQuery.finish(); }

private:
    friend class StatementCache;
    StoreQuery(StatementCache *ACache, const QString &ASql, QSqlQuery AQuery);

    StatementCache *FCache;
    QString FSql;
    QSqlQuery FQuery;
};

// The prepared statements of one connection to the store, by their text: preparing compiles
// the SQL, so a statement is prepared once and then run again with new values. A statement
// in use is not shared; a second run of the same text meanwhile gets one of its own.
class StatementCache {
public:
    // ADatabase is the store's, which outlives the cache.
    explicit StatementCache(const QSqlDatabase &ADatabase);
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    // Runs ASql with AValues bound in order (a null QVariant binds SQL NULL); EStoreError 404
    // when it cannot be prepared or fails.
    StoreQuery Run(const QString &ASql, const QVariantList &AValues);
    // Forgets every statement; before the connection closes.
    void Clear();

private:
    friend class StoreQuery;
    // An idle statement of the text, or a newly prepared one.
    QSqlQuery Take(const QString &ASql);
    void GiveBack(const QString &ASql, QSqlQuery AQuery);

    // More texts than the server has statements; what a store sees beyond it is not kept.
    static constexpr qsizetype MaxStatements = 256;

    const QSqlDatabase &FDatabase;
    QHash<QString, QSqlQuery> FIdle;
};
