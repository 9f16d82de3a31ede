#include "StatementCache.h"

#include "SchoolStore.h"

#include <QSqlError>

#include <utility>

namespace {

// The failing statement's text goes to the log of the caller, never to the client.
[[noreturn]] void Fail(const QString &AWhat, const QSqlError &AError) {
    throw EStoreError(404, QStringLiteral("%1: %2").arg(AWhat, AError.text()));
}

} // namespace

StoreQuery::StoreQuery(StatementCache *ACache, const QString &ASql, QSqlQuery AQuery)
    : FCache(ACache), FSql(ASql), FQuery(std::move(AQuery)) {}

StoreQuery::StoreQuery(StoreQuery &&AOther) noexcept
    : FCache(std::exchange(AOther.FCache, nullptr)), FSql(std::move(AOther.FSql)),
      FQuery(std::move(AOther.FQuery)) {}

StoreQuery::~StoreQuery() {
    if (FCache)
        FCache->GiveBack(FSql, std::move(FQuery));
}

StatementCache::StatementCache(const QSqlDatabase &ADatabase) : FDatabase(ADatabase) {}

StoreQuery StatementCache::Run(const QString &ASql, const QVariantList &AValues) {
    QSqlQuery query = Take(ASql);
    for (int index = 0; index < AValues.size(); ++index)
        query.bindValue(index, AValues.at(index));
    StoreQuery result(this, ASql, std::move(query));
    if (!result.FQuery.exec())
        Fail(QStringLiteral("A statement failed"), result.FQuery.lastError());
    return result;
}

QSqlQuery StatementCache::Take(const QString &ASql) {
    if (const auto idle = FIdle.find(ASql); idle != FIdle.end()) {
        QSqlQuery query = std::move(*idle);
        FIdle.erase(idle);
        return query;
    }
    QSqlQuery query(FDatabase);
    query.setForwardOnly(true);
    if (!query.prepare(ASql))
        Fail(QStringLiteral("Cannot prepare a statement"), query.lastError());
    return query;
}

void StatementCache::GiveBack(const QString &ASql, QSqlQuery AQuery) {
    AQuery.finish();
    if (FIdle.size() < MaxStatements && !FIdle.contains(ASql))
        FIdle.insert(ASql, std::move(AQuery));
}

void StatementCache::Clear() {
    FIdle.clear();
}
