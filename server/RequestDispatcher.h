#pragma once

#include <QDateTime>
#include <QString>

class HandlerRegistry;
class LoginThrottle;
class SchoolStore;
class SessionTable;
class TInterface;

// The answer to one request: its health code and body, and for the server's log what went
// wrong (never a value of the request).
struct Reply {
    int Code = 0;
    QString Body;
    QString LogDetail;
    // The request carried the token of a live session.
    bool Authorized = false;
};

// Answers the requests of every connection: HELLO, INTERFACE and the methods of the
// catalogue. Thread-safe: it keeps nothing of a call.
class RequestDispatcher {
public:
    RequestDispatcher(const TInterface &ACatalogue, const HandlerRegistry &AHandlers,
                      SessionTable &ASessions, LoginThrottle &ALogins);

    // AMethod is the method name of the message's header, ABody its body in UTF-8;
    // APeerAddress the address the request came from.
    Reply Dispatch(SchoolStore &AStore, const QString &AMethod, const QByteArray &ABody,
                   const QDateTime &ANow, const QString &APeerAddress) const;

    static const QString Greeting;

private:
    Reply Hello(const QByteArray &ABody) const;
    Reply Guarded(SchoolStore &AStore, const QString &AMethod, const QByteArray &ABody,
                  const QDateTime &ANow, const QString &APeerAddress, bool &AAuthorized) const;
    Reply Call(SchoolStore &AStore, const QString &AMethod, const QByteArray &ABody,
               const QDateTime &ANow, const QString &APeerAddress, bool &AAuthorized) const;

    const TInterface &FCatalogue;
    const HandlerRegistry &FHandlers;
    SessionTable &FSessions;
    LoginThrottle &FLogins;
    const QString FCatalogueXml;
};
