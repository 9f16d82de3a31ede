#pragma once

#include <QDateTime>
#include <QString>

class HandlerRegistry;
class GuessThrottle;
class SchoolStore;
class SessionTable;
class MethodCatalogue;

// The answer to one request: its health code and body, and for the server's log what went
// wrong (never a value of the request).
struct Reply {
    int code = 0;
    QString body;
    QString logDetail;
    // The request carried the token of a live session.
    bool authorized = false;
};

// Answers the requests of every connection: HELLO, INTERFACE and the methods of the
// catalogue. Thread-safe: it keeps nothing of a call. logins paces password guessing,
// tokens the guessing of session tickets.
class RequestDispatcher {
public:
    RequestDispatcher(const MethodCatalogue &catalogue, const HandlerRegistry &handlers,
                      SessionTable &sessions, GuessThrottle &logins, GuessThrottle &tokens);

    // method is the method name of the message's header, body its body in UTF-8;
    // peerAddress the address the request came from.
    Reply dispatch(SchoolStore &store, const QString &method, const QByteArray &body,
                   const QDateTime &now, const QString &peerAddress) const;

    static const QString Greeting;

private:
    Reply hello(const QByteArray &body) const;
    Reply guarded(SchoolStore &store, const QString &method, const QByteArray &body,
                  const QDateTime &now, const QString &peerAddress, bool &authorized) const;
    Reply call(SchoolStore &store, const QString &method, const QByteArray &body,
               const QDateTime &now, const QString &peerAddress, bool &authorized) const;

    const MethodCatalogue &m_catalogue;
    const HandlerRegistry &m_handlers;
    SessionTable &m_sessions;
    GuessThrottle &m_logins;
    GuessThrottle &m_tokens;
    const QString m_catalogueXml;
};
