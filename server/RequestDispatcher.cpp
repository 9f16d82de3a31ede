/*
 * Turns one request into a Reply. HELLO and INTERFACE are answered directly. Every other method
 * goes through guarded, which maps each exception kind to a health code and a client message and
 * keeps the raw detail for logDetail. guarded runs call, which finds the method and its handler
 * and reads the body into the method's request. call then checks dates, row counts and session
 * authority, runs the handler and builds the response XML.
 */
#include "RequestDispatcher.h"

#include "AuthorityCheck.h"
#include "HandlerRegistry.h"
#include "SchoolStore.h"

#include "protocol/HealthCode.h"
#include "protocol/MethodCatalogue.h"
#include "protocol/ProtocolBuilder.h"
#include "protocol/ProtocolError.h"
#include "protocol/ProtocolReader.h"
#include "transport/MessageFraming.h"

#include <QStringList>

const QString RequestDispatcher::Greeting = QStringLiteral("Server: tarveld\nVersion: 3.1.0");

namespace {

// The requests that carry rows carry a lesson's absences or a class's pupils: a few dozen,
// hundreds at most. Far more rows would only keep the one writer, and the memory of the
// server, from the other teachers.
constexpr qsizetype MaxRequestRows = 500;

// Method and header names match without regard to case, so "hello" is taken as HELLO.
bool sameName(const QString &a, const QString &b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Without a separate detail, the log gets the same text the client gets.
Reply failure(int code, const QString &message, const QString &logDetail = QString()) {
    return Reply{code, message, logDetail.isEmpty() ? message : logDetail};
}

// A greeting names the client and its version, each on a line of its own ("Client: ...",
// "Version: ...").
bool isGreeting(const QString &body) {
    // Lines without a colon are skipped, and names match in any case. "Client: x" and "Version: 1"
    // pass, while a blank value such as "Client:" counts as missing.
    bool client = false;
    bool version = false;
    for (const QString &line : body.split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString name = line.left(colon).trimmed();
        const bool hasValue = !line.mid(colon + 1).trimmed().isEmpty();
        client = client || (sameName(name, QStringLiteral("Client")) && hasValue);
        version = version || (sameName(name, QStringLiteral("Version")) && hasValue);
    }
    return client && version;
}

// The store keeps dates as ISO text, which has four digits for the year: the name of the
// first date parameter of the request or its rows outside that range, or the empty text.
QString dateOutOfRange(const DataHolder &holder) {
    for (const auto &param : holder.paramList()) {
        // Null and empty date parameters are allowed; only given dates are checked.
        if (!param || param->type() != mptDate || param->isNull() || param->isEmpty())
            continue;
        const QDate date = param->asDate();
        // An unreadable date is reported in the same way as one outside the year range.
        if (!date.isValid() || date.year() < 1 || date.year() > 9999)
            return param->name();
    }
    return QString();
}

QString dateOutOfRange(const Request &request) {
    // The request's own parameters are checked first. Rows are searched only while no name has
    // been found, so the first offender wins.
    QString name = dateOutOfRange(static_cast<const DataHolder &>(request));
    for (const auto &dataSet : request.dataSetList()) {
        if (!dataSet)
            continue;
        for (const auto &row : dataSet->rowList())
            if (name.isEmpty() && row)
                name = dateOutOfRange(*row);
    }
    return name;
}

// The name of the first dataset of the request with more rows than MaxRequestRows, or the
// empty text.
QString dataSetBeyondLimit(const Request &request) {
    // Returns the first dataset over the limit in the request's order.
    for (const auto &dataSet : request.dataSetList())
        if (dataSet && dataSet->rowList().count() > MaxRequestRows)
            return dataSet->name();
    return QString();
}

} // namespace

RequestDispatcher::RequestDispatcher(const MethodCatalogue &catalogue,
                                     const HandlerRegistry &handlers, SessionTable &sessions,
                                     GuessThrottle &logins, GuessThrottle &tokens)
    : m_catalogue(catalogue), m_handlers(handlers), m_sessions(sessions), m_logins(logins),
      m_tokens(tokens), m_catalogueXml(ProtocolBuilder::buildXML(catalogue)) {}

Reply RequestDispatcher::dispatch(SchoolStore &store, const QString &method, const QByteArray &body,
                                  const QDateTime &now, const QString &peerAddress) const {
    if (sameName(method, QStringLiteral("HELLO")))
        return hello(body);
    // The catalogue XML is built once in the constructor, so INTERFACE costs nothing per call.
    if (sameName(method, QStringLiteral("INTERFACE")))
        return Reply{OK_SUCCESS, m_catalogueXml, QString()};
    bool authorized = false;
    // call sets authorized before the handler runs, so it is reported even when the handler then
    // throws.
    Reply reply = guarded(store, method, body, now, peerAddress, authorized);
    reply.authorized = authorized;
    return reply;
}

Reply RequestDispatcher::guarded(SchoolStore &store, const QString &method, const QByteArray &body,
                                 const QDateTime &now, const QString &peerAddress,
                                 bool &authorized) const {
    // The first listed catch that matches wins, so StoreBusy comes before StoreError and Exception
    // comes before std::exception.
    try {
        return call(store, method, body, now, peerAddress, authorized);
    } catch (const ProtocolError &e) {
        return failure(e.healthCode(), e.message());
    } catch (const MethodError &e) {
        return failure(e.code(), e.message());
    } catch (const MethodParamError &e) {
        return failure(METHOD_INVALID_ARGS, e.message());
    } catch (const StoreBusy &e) {
        // The client sees only the busy text; the store's message goes to the log.
        return failure(SRV_INTERNAL_ERROR, ServerBusyText, e.message());
    } catch (const StoreError &e) {
        // The store's own code is kept, but the client gets a generic message without the failing
        // statement's text.
        return failure(e.code(), QStringLiteral("The school's store failed"), e.message());
    } catch (const Exception &e) {
        return failure(SRV_INTERNAL_ERROR, QStringLiteral("Internal server error"), e.message());
    } catch (const std::exception &e) {
        return failure(SRV_INTERNAL_ERROR, QStringLiteral("Internal server error"),
                       QString::fromLocal8Bit(e.what()));
    }
}

Reply RequestDispatcher::hello(const QByteArray &body) const {
    if (!isGreeting(QString::fromUtf8(body)))
        return failure(PROTOCOL_INVALID_HELLO, QStringLiteral("Invalid greeting"));
    return Reply{OK_SUCCESS, Greeting, QString()};
}

Reply RequestDispatcher::call(SchoolStore &store, const QString &givenMethod,
                              const QByteArray &body, const QDateTime &now,
                              const QString &peerAddress, bool &authorized) const {
    // findMethod hands back a Method the call owns, so the request and response filled below
    // belong to this call alone.
    const std::unique_ptr<Method> method = m_catalogue.findMethod(givenMethod);
    const MethodHandler *handler = m_handlers.find(method->name());
    if (!handler)
        return failure(METHOD_NOT_IMPLEMENTED,
                       QStringLiteral("Method not implemented '%1'").arg(method->name()));

    ProtocolReader reader;
    // The body is read into the method's request template, which must come before every check
    // below that reads method->request().
    reader.readEntity(method->request(), body);
    if (reader.action() != DATA_REQUEST)
        return failure(METHOD_INVALID_USE, QStringLiteral("The body is not a request document"));
    // The method named in the document must match the header's, in any case.
    if (!sameName(reader.method(), method->name()))
        return failure(METHOD_INVALID_USE,
                       QStringLiteral("The document requests another method than the header"));
    // Both checks run before authority and the handler, so an oversized or unstorable request
    // never reaches the store.
    if (const QString date = dateOutOfRange(method->request()); !date.isEmpty())
        return failure(METHOD_INVALID_ARGS,
                       QStringLiteral("%1 is not a date from the year 1 to 9999").arg(date));
    if (const QString dataSet = dataSetBeyondLimit(method->request()); !dataSet.isEmpty())
        return failure(
            METHOD_INVALID_ARGS,
            QStringLiteral("Dataset %1 has more than %2 rows").arg(dataSet).arg(MaxRequestRows));

    std::optional<Session> caller;
    if (method->isAuthorized()) {
        // Session tokens are checked against the store and paced by m_tokens in the same way
        // logins are paced by m_logins.
        caller =
            sessionOfToken(store, m_sessions, m_tokens, method->request().authority(), peerAddress);
        if (!caller)
            return failure(SRV_AUTHORIZATION_FAILED, QStringLiteral("Authorization failed"));
        authorized = true;
    }

    // caller points into the local optional and stays valid only while handle runs.
    CallContext context{store, m_sessions, caller ? &*caller : nullptr, now, m_logins, peerAddress};
    handler->handle(context, method->request(), method->response());
    // A handler that leaves a response parameter unset gives the client a generic error, while the
    // log names the parameter.
    if (const MethodParam *unset = method->response().verifyFilled())
        return failure(SRV_IMPLEMENTATION_ERROR, QStringLiteral("Internal server error"),
                       QStringLiteral("Response parameter '%1' left unset").arg(unset->name()));
    return Reply{OK_SUCCESS, ProtocolBuilder::buildXML(method->response()), QString()};
}
