#pragma once

// Small helpers of the tests that call tarveld's class book, absence and grading methods:
// requests filled from name/value maps, values read back, keys found in the demo store.

#include "support/TarvelCaller.h"
#include "support/TarveldProcess.h"

#include "MethodHandler.h"
#include "SchoolStore.h"

#include <QVariantMap>

inline void SetParams(TDataHolder &AHolder, const QVariantMap &AValues) {
    for (auto it = AValues.cbegin(); it != AValues.cend(); ++it)
        SetValue(AHolder.GetParam(it.key()), it.value());
}

// Appends a row to the request dataset ADataSet; its columns not in AValues go as null.
inline void AddRequestRow(TRequest &ARequest, const char *ADataSet, const QVariantMap &AValues) {
    TDataHolder &row = ARequest.GetDataSet(QString::fromLatin1(ADataSet)).AddRow();
    for (const auto &param : row.GetParamList())
        param->SetNull();
    SetParams(row, AValues);
}

inline int Int(const TDataHolder &AHolder, const char *AName) {
    return ReadInt(AHolder, QString::fromLatin1(AName));
}

inline QString Str(const TDataHolder &AHolder, const char *AName) {
    return TextValue(AHolder, QString::fromLatin1(AName));
}

inline bool IsNull(const TDataHolder &AHolder, const char *AName) {
    return AHolder.GetParam(QString::fromLatin1(AName)).IsNull();
}

inline const TExList<TDataHolder> &Rows(const TResponse &AResponse, const char *ADataSet) {
    return AResponse.GetDataSet(QString::fromLatin1(ADataSet)).GetRowList();
}

// The integer values of one column of a response dataset, in row order (null as 0).
inline QList<int> IntColumn(const TResponse &AResponse, const char *ADataSet, const char *AColumn) {
    QList<int> values;
    for (const auto &row : Rows(AResponse, ADataSet))
        values.append(Int(*row, AColumn));
    return values;
}

inline QStringList TextColumn(const TResponse &AResponse, const char *ADataSet,
                              const char *AColumn) {
    QStringList values;
    for (const auto &row : Rows(AResponse, ADataSet))
        values.append(Str(*row, AColumn));
    return values;
}

// The first column of every row of ASql as integers.
inline QList<int> IntsOf(SchoolStore &AStore, const QString &ASql,
                         const QVariantList &AValues = {}) {
    StoreQuery query = AStore.Exec(ASql, AValues);
    QList<int> values;
    while (query.next())
        values.append(query.value(0).toInt());
    return values;
}

inline int IntOf(SchoolStore &AStore, const QString &ASql, const QVariantList &AValues = {}) {
    return AStore.Value(ASql, AValues).toInt();
}

// A logged-in demo user with a caller of its own.
struct DemoLogin {
    explicit DemoLogin(quint16 APort) : Caller(APort) {}
    bool LogIn(const QString &AUser, const QString &APassword) {
        return Caller.Login(AUser, APassword).Code() == 100 && !Caller.Token().isEmpty();
    }
    MethodCall Call(const QString &AMethod, const QVariantMap &AParams = {},
                    const std::function<void(TRequest &)> &AMore = {}) {
        return Caller.Call(AMethod, Caller.Token(), [&](TRequest &ARequest) {
            SetParams(ARequest, AParams);
            if (AMore)
                AMore(ARequest);
        });
    }
    TarvelCaller Caller;
};

// What the class book, absence and grading suites start from: tarveld with the demo school,
// the demo teacher and the second teacher logged in, each with a caller of their own.
class DemoServerFixture {
protected:
    // Starts tarveld and logs both teachers in; false with AError when any of it failed.
    bool StartDemoServer(QString &AError) {
        if (!FServer.Start(AError))
            return false;
        FDemo = std::make_unique<DemoLogin>(FServer.Port());
        FSecond = std::make_unique<DemoLogin>(FServer.Port());
        if (!FDemo->LogIn(DemoUser, DemoPassword) || !FSecond->LogIn(SecondUser, SecondPassword)) {
            AError = QStringLiteral("the demo teachers could not log in: %1").arg(FServer.Log());
            return false;
        }
        return true;
    }

    TarveldProcess FServer;
    std::unique_ptr<DemoLogin> FDemo;
    std::unique_ptr<DemoLogin> FSecond;
};
