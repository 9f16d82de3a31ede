#pragma once

#include "StatementCache.h"

#include "core/Exceptions.h"
#include "protocol/DataSet.h"
#include "protocol/ParamValues.h"
#include "protocol/Request.h"
#include "protocol/Response.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>

class GuessThrottle;
class SchoolStore;
class SessionTable;
struct Session;

// A failure a method answers with its own health code (403 for a wrong argument, 405 for a
// method that cannot do what was asked) and a short English message.
class MethodError : public Exception {
public:
    MethodError(int code, const QString &message) : Exception(message), m_code(code) {}
    int code() const { return m_code; }

private:
    int m_code;
};

// What a handler works with during one call.
struct CallContext {
    SchoolStore &store;
    SessionTable &sessions;
    // The caller's session for a method that requires authority, else null.
    const Session *caller;
    // The server's local time when the call arrived.
    QDateTime now;
    GuessThrottle &logins;
    // The address the call came from ("127.0.0.1", "[::1]").
    QString peerAddress;
};

// Carries out one server method: reads the request (a filled duplicate of the catalogue's
// template) and fills every parameter and dataset of the response (an empty duplicate).
// One handler object serves all connections at once, so handlers keep no state of a call.
class MethodHandler {
public:
    virtual ~MethodHandler() = default;
    // The method's name as the catalogue lists it.
    virtual QString methodName() const = 0;
    virtual void handle(CallContext &context, const Request &request, Response &response) const = 0;
};

// The caller's session; a method without authority has none (MethodError 201).
const Session &requireCaller(const CallContext &context);

// Request values are read with the shared null-safe reads (protocol/ParamValues.h); a value
// that does not fit the parameter's type fails with MethodParamError, which the caller
// answers with 403. These two add what only the server needs:
// a key that must be given (403 when it is null)...
int requiredInt(const DataHolder &holder, const QString &name);
// ...and a text parameter of either text type.
QString textValue(const DataHolder &holder, const QString &name);
// Every parameter of holder from the column of the current row of query named like it.
void fillFromRow(DataHolder &holder, const StoreQuery &query);
// One row of dataSet per row of query.
void fillDataSet(DataSet &dataSet, StoreQuery &query);
