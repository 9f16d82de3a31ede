#pragma once

// Small helpers of the tests that call tarveld's class book, absence and grading methods:
// requests filled from name/value maps, values read back, keys found in the demo store.

#include "support/TarvelCaller.h"
#include "support/TarveldProcess.h"

#include "MethodHandler.h"
#include "SchoolStore.h"

#include <QVariantMap>

inline void setParams(DataHolder &holder, const QVariantMap &values) {
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        setValue(holder.param(it.key()), it.value());
}

// Appends a row to the request dataset dataSet; its columns not in values go as null.
inline void addRequestRow(Request &request, const char *dataSet, const QVariantMap &values) {
    DataHolder &row = request.dataSet(QString::fromLatin1(dataSet)).addRow();
    for (const auto &param : row.paramList())
        param->setNull();
    setParams(row, values);
}

inline int toInt(const DataHolder &holder, const char *name) {
    return readInt(holder, QString::fromLatin1(name));
}

inline QString str(const DataHolder &holder, const char *name) {
    return textValue(holder, QString::fromLatin1(name));
}

inline bool isNull(const DataHolder &holder, const char *name) {
    return holder.param(QString::fromLatin1(name)).isNull();
}

inline const OwningList<DataHolder> &rows(const Response &response, const char *dataSet) {
    return response.dataSet(QString::fromLatin1(dataSet)).rowList();
}

// The integer values of one column of a response dataset, in row order (null as 0).
inline QList<int> intColumn(const Response &response, const char *dataSet, const char *column) {
    QList<int> values;
    for (const auto &row : rows(response, dataSet))
        values.append(toInt(*row, column));
    return values;
}

inline QStringList textColumn(const Response &response, const char *dataSet, const char *column) {
    QStringList values;
    for (const auto &row : rows(response, dataSet))
        values.append(str(*row, column));
    return values;
}

// The first column of every row of sql as integers.
inline QList<int> intsOf(SchoolStore &store, const QString &sql,
                         const QVariantList &givenValues = {}) {
    StoreQuery query = store.exec(sql, givenValues);
    QList<int> values;
    while (query.next())
        values.append(query.value(0).toInt());
    return values;
}

inline int intOf(SchoolStore &store, const QString &sql, const QVariantList &values = {}) {
    return store.value(sql, values).toInt();
}

// A logged-in demo user with a caller of its own.
struct DemoLogin {
    explicit DemoLogin(quint16 port) : caller(port) {}
    bool logIn(const QString &user, const QString &password) {
        return caller.login(user, password).code() == 100 && !caller.token().isEmpty();
    }
    MethodCall call(const QString &method, const QVariantMap &params = {},
                    const std::function<void(Request &)> &more = {}) {
        return caller.call(method, caller.token(), [&](Request &request) {
            setParams(request, params);
            if (more)
                more(request);
        });
    }
    TarvelCaller caller;
};

// What the class book, absence and grading suites start from: tarveld with the demo school,
// the demo teacher and the second teacher logged in, each with a caller of their own.
class DemoServerFixture {
protected:
    // Starts tarveld and logs both teachers in; false with error when any of it failed.
    bool startDemoServer(QString &error) {
        if (!m_server.start(error))
            return false;
        m_demo = std::make_unique<DemoLogin>(m_server.port());
        m_second = std::make_unique<DemoLogin>(m_server.port());
        if (!m_demo->logIn(DemoUser, DemoPassword) ||
            !m_second->logIn(SecondUser, SecondPassword)) {
            error = QStringLiteral("the demo teachers could not log in: %1").arg(m_server.log());
            return false;
        }
        return true;
    }

    TarveldProcess m_server;
    std::unique_ptr<DemoLogin> m_demo;
    std::unique_ptr<DemoLogin> m_second;
};
