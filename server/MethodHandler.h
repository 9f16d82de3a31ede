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

class LoginThrottle;
class SchoolStore;
class SessionTable;
struct Session;

// A failure a method answers with its own health code (403 for a wrong argument, 405 for a
// method that cannot do what was asked) and a short English message.
class EMethodError : public Exception {
public:
    EMethodError(int ACode, const QString &AMessage) : Exception(AMessage), FCode(ACode) {}
    int Code() const { return FCode; }

private:
    int FCode;
};

// What a handler works with during one call.
struct CallContext {
    SchoolStore &Store;
    SessionTable &Sessions;
    // The caller's session for a method that requires authority, else null.
    const Session *Caller;
    // The server's local time when the call arrived.
    QDateTime Now;
    LoginThrottle &Logins;
    // The address the call came from ("127.0.0.1", "[::1]").
    QString PeerAddress;
};

// Carries out one server method: reads the request (a filled duplicate of the catalogue's
// template) and fills every parameter and dataset of the response (an empty duplicate).
// One handler object serves all connections at once, so handlers keep no state of a call.
class MethodHandler {
public:
    virtual ~MethodHandler() = default;
    // The method's name as the catalogue lists it.
    virtual QString MethodName() const = 0;
    virtual void Handle(CallContext &AContext, const TRequest &ARequest,
                        TResponse &AResponse) const = 0;
};

// The caller's session; a method without authority has none (EMethodError 201).
const Session &RequireCaller(const CallContext &AContext);

// Request values are read with the shared null-safe reads (protocol/MParamValues.h); a value
// that does not fit the parameter's type fails with EMethodParamException, which the caller
// answers with 403. These two add what only the server needs:
// a key that must be given (403 when it is null)...
int RequiredInt(const TDataHolder &AHolder, const QString &AName);
// ...and a text parameter of either text type.
QString TextValue(const TDataHolder &AHolder, const QString &AName);
// Every parameter of AHolder from the column of the current row of AQuery named like it.
void FillFromRow(TDataHolder &AHolder, const StoreQuery &AQuery);
// One row of ADataSet per row of AQuery.
void FillDataSet(TDataSet &ADataSet, StoreQuery &AQuery);
