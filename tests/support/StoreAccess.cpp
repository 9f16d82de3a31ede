#include "support/StoreAccess.h"

#include <QAtomicInteger>
#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

namespace {

// Opens the store under a connection name of its own, runs AWork and removes the connection
// again (Qt keeps named connections until they are removed).
bool WithStore(const QString &ADatabasePath, bool AReadOnly,
               const std::function<void(QSqlDatabase &)> &AWork, QString &AError) {
    static QAtomicInteger<int> counter;
    const QString name = QStringLiteral("store-%1").arg(counter.fetchAndAddRelaxed(1));
    bool opened = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(ADatabasePath);
        if (AReadOnly)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        opened = db.open();
        if (opened)
            AWork(db);
        else
            AError = db.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return opened;
}

} // namespace

QList<QVariantList> QueryStore(const QString &ADatabasePath, const QString &ASql,
                               const QVariantList &AValues) {
    QList<QVariantList> rows;
    QString error;
    const bool opened = WithStore(
        ADatabasePath, true,
        [&](QSqlDatabase &ADb) {
            QSqlQuery query(ADb);
            query.prepare(ASql);
            for (const QVariant &value : AValues)
                query.addBindValue(value);
            if (!query.exec()) {
                qWarning() << query.lastError().text();
                return;
            }
            while (query.next()) {
                QVariantList row;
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

bool ExecStore(const QString &ADatabasePath, const QString &ASql, const QVariantList &AValues,
               QString &AError) {
    bool done = false;
    const bool opened = WithStore(
        ADatabasePath, false,
        [&](QSqlDatabase &ADb) {
            QSqlQuery query(ADb);
            query.prepare(ASql);
            for (const QVariant &value : AValues)
                query.addBindValue(value);
            done = query.exec();
            if (!done)
                AError = ASql + QStringLiteral(": ") + query.lastError().text();
        },
        AError);
    return opened && done;
}

bool ChangeStore(const QString &ADatabasePath, const QStringList &AStatements, QString &AError) {
    bool done = true;
    const bool opened = WithStore(
        ADatabasePath, false,
        [&](QSqlDatabase &ADb) {
            QSqlQuery query(ADb);
            for (const QString &statement : AStatements)
                if (!query.exec(statement)) {
                    AError = statement + QStringLiteral(": ") + query.lastError().text();
                    done = false;
                    return;
                }
        },
        AError);
    return opened && done;
}
