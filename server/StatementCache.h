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
    StoreQuery(StoreQuery &&other) noexcept;
    StoreQuery &operator=(StoreQuery &&) = delete;
    StoreQuery(const StoreQuery &) = delete;
    StoreQuery &operator=(const StoreQuery &) = delete;
    ~StoreQuery();

    bool next() { return m_query.next(); }
    QVariant value(int column) const { return m_query.value(column); }
    QVariant value(const QString &column) const { return m_query.value(column); }
    QSqlRecord record() const { return m_query.record(); }
    int numRowsAffected() const { return m_query.numRowsAffected(); }
    QVariant lastInsertId() const { return m_query.lastInsertId(); }
    // Ends the reading before the query goes, so that it holds no snapshot of the store.
    void finish() { m_query.finish(); }

private:
    friend class StatementCache;
    StoreQuery(StatementCache *cache, const QString &sql, QSqlQuery query);

    StatementCache *m_cache;
    QString m_sql;
    QSqlQuery m_query;
};

// The prepared statements of one connection to the store, by their text: preparing compiles
// the SQL, so a statement is prepared once and then run again with new values. A statement
// in use is not shared; a second run of the same text meanwhile gets one of its own.
class StatementCache {
public:
    // database is the store's, which outlives the cache.
    explicit StatementCache(const QSqlDatabase &database);
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    // Runs sql with values bound in order (a null QVariant binds SQL NULL); StoreError 404
    // when it cannot be prepared or fails.
    StoreQuery run(const QString &sql, const QVariantList &values);
    // Forgets every statement; before the connection closes.
    void clear();

private:
    friend class StoreQuery;
    // An idle statement of the text, or a newly prepared one.
    QSqlQuery take(const QString &sql);
    void giveBack(const QString &sql, QSqlQuery query);

    // More texts than the server has statements; what a store sees beyond it is not kept.
    static constexpr qsizetype MaxStatements = 256;

    const QSqlDatabase &m_database;
    QHash<QString, QSqlQuery> m_idle;
};
