#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Reads tarveld's store behind a test's back to check what a screen saved: every row of ASql
// with AValues bound in order. Read-only, so a running tarveld is not disturbed; a query that
// fails is a warning and gives no rows.
QList<QVariantList> QueryStore(const QString &ADatabasePath, const QString &ASql,
                               const QVariantList &AValues = {});

// Runs one changing statement with AValues bound in order, also while tarveld runs (a test that
// puts the school into a state the demo does not have); false with AError when it fails.
bool ExecStore(const QString &ADatabasePath, const QString &ASql, const QVariantList &AValues,
               QString &AError);

// Runs AStatements in order on the store of a stopped tarveld (a test's own school data); false
// with AError at the first that fails.
bool ChangeStore(const QString &ADatabasePath, const QStringList &AStatements, QString &AError);
