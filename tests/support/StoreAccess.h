#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Reads tarveld's store behind a test's back to check what a screen saved: every row of sql
// with values bound in order. Read-only, so a running tarveld is not disturbed; a query that
// fails is a warning and gives no rows.
QList<QVariantList> queryStore(const QString &databasePath, const QString &sql,
                               const QVariantList &values = {});

// Runs one changing statement with values bound in order, also while tarveld runs (a test that
// puts the school into a state the demo does not have); false with error when it fails.
bool execStore(const QString &databasePath, const QString &sql, const QVariantList &values,
               QString &error);

// Runs statements in order on the store of a stopped tarveld (a test's own school data); false
// with error at the first that fails.
bool changeStore(const QString &databasePath, const QStringList &statements, QString &error);
