/*
 * Runs SQL through prepared statements kept by their text. run() takes an idle statement or
 * prepares a new one, binds the values and executes it. It then wraps the statement in a
 * StoreQuery, whose destructor resets the statement and gives it back to the cache.
 */
#include "StatementCache.h"

#include "SchoolStore.h"

#include <QSqlError>

#include <utility>

namespace {

// The failing statement's text goes to the log of the caller, never to the client.
[[noreturn]] void fail(const QString &what, const QSqlError &error) {
    throw StoreError(404, QStringLiteral("%1: %2").arg(what, error.text()));
}

} // namespace

StoreQuery::StoreQuery(StatementCache *cache, const QString &sql, QSqlQuery query)
    : m_cache(cache), m_sql(sql), m_query(std::move(query)) {}

// The cache pointer of the moved-from query is set to null, so only the new owner gives the
// statement back.
StoreQuery::StoreQuery(StoreQuery &&other) noexcept
    : m_cache(std::exchange(other.m_cache, nullptr)), m_sql(std::move(other.m_sql)),
      m_query(std::move(other.m_query)) {}

StoreQuery::~StoreQuery() {
    if (m_cache)
        m_cache->giveBack(m_sql, std::move(m_query));
}

StatementCache::StatementCache(const QSqlDatabase &database) : m_database(database) {}

StoreQuery StatementCache::run(const QString &sql, const QVariantList &values) {
    QSqlQuery query = take(sql);
    for (int index = 0; index < values.size(); ++index)
        query.bindValue(index, values.at(index));
    // The StoreQuery is made before exec, so when exec throws, its destructor still gives the
    // statement back to the cache.
    StoreQuery result(this, sql, std::move(query));
    if (!result.m_query.exec())
        fail(QStringLiteral("A statement failed"), result.m_query.lastError());
    return result;
}

QSqlQuery StatementCache::take(const QString &sql) {
    if (const auto idle = m_idle.find(sql); idle != m_idle.end()) {
        QSqlQuery query = std::move(*idle);
        m_idle.erase(idle);
        return query;
    }
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        fail(QStringLiteral("Cannot prepare a statement"), query.lastError());
    return query;
}

void StatementCache::giveBack(const QString &sql, QSqlQuery query) {
    // finish() ends any reading first, so a statement kept idle holds no snapshot of the store.
    query.finish();
    // A second statement of a text already kept, or any statement past the limit, is simply
    // dropped.
    if (m_idle.size() < MaxStatements && !m_idle.contains(sql))
        m_idle.insert(sql, std::move(query));
}

void StatementCache::clear() {
    m_idle.clear();
}
