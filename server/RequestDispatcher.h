#pragma once

#include <QDateTime>
#include <QString>

class HandlerRegistry;
class SchoolStore;
class SessionTable;
class TInterface;

// The answer to one request: its health code and body, and for the server's log what went
// wrong (never a value of the request).
struct Reply {
    int Code = 0;
    QString Body;
    QString LogDetail;
};

// Answers the requests of every connection: HELLO, INTERFACE and the methods of the
// catalogue. Thread-safe: it keeps nothing of a call.
class RequestDispatcher {
public:
    RequestDispatcher(const TInterface &ACatalogue, const HandlerRegistry &AHandlers,
                      SessionTable &ASessions);

    // AMethod is the method name of the message's header, ABody its body.
    Reply Dispatch(SchoolStore &AStore, const QString &AMethod, const QString &ABody,
                   const QDateTime &ANow) const;

    static const QString Greeting;

private:
    Reply Hello(const QString &ABody) const;
    Reply Call(SchoolStore &AStore, const QString &AMethod, const QString &ABody,
               const QDateTime &ANow) const;

    const TInterface &FCatalogue;
    const HandlerRegistry &FHandlers;
    SessionTable &FSessions;
    const QString FCatalogueXml;
};
