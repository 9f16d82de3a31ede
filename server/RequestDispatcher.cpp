#include "RequestDispatcher.h"

#include "AuthorityCheck.h"
#include "HandlerRegistry.h"
#include "SchoolStore.h"

#include "protocol/HealthCode.h"
#include "protocol/MethodCatalogue.h"
#include "protocol/ProtocolBuilder.h"
#include "protocol/ProtocolError.h"
#include "protocol/ProtocolReader.h"

#include <QStringList>

const QString RequestDispatcher::Greeting = QStringLiteral("Server: tarveld\nVersion: 3.1.0");

namespace {

bool SameName(const QString &A, const QString &B) {
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

Reply Failure(int ACode, const QString &AMessage, const QString &ALogDetail = QString()) {
    return Reply{ACode, AMessage, ALogDetail.isEmpty() ? AMessage : ALogDetail};
}

// A greeting names the client and its version, each on a line of its own ("Client: ...",
// "Version: ...").
bool IsGreeting(const QString &ABody) {
    bool client = false;
    bool version = false;
    for (const QString &line : ABody.split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString name = line.left(colon).trimmed();
        const bool hasValue = !line.mid(colon + 1).trimmed().isEmpty();
        client = client || (SameName(name, QStringLiteral("Client")) && hasValue);
        version = version || (SameName(name, QStringLiteral("Version")) && hasValue);
    }
    return client && version;
}

// The store keeps dates as ISO text, which has four digits for the year: the name of the
// first date parameter of the request or its rows outside that range, or the empty text.
QString DateOutOfRange(const TDataHolder &AHolder) {
    for (const auto &param : AHolder.GetParamList()) {
        if (!param || param->GetType() != mptDate || param->IsNull() || param->IsEmpty())
            continue;
        const QDate date = param->AsDate();
        if (!date.isValid() || date.year() < 1 || date.year() > 9999)
            return param->GetName();
    }
    return QString();
}

QString DateOutOfRange(const TRequest &ARequest) {
    QString name = DateOutOfRange(static_cast<const TDataHolder &>(ARequest));
    for (const auto &dataSet : ARequest.GetDataSetList()) {
        if (!dataSet)
            continue;
        for (const auto &row : dataSet->GetRowList())
            if (name.isEmpty() && row)
                name = DateOutOfRange(*row);
    }
    return name;
}

} // namespace

RequestDispatcher::RequestDispatcher(const TInterface &ACatalogue, const HandlerRegistry &AHandlers,
                                     SessionTable &ASessions, LoginThrottle &ALogins)
    : FCatalogue(ACatalogue), FHandlers(AHandlers), FSessions(ASessions), FLogins(ALogins),
      FCatalogueXml(TProtocolBuilder::BuildXML(ACatalogue)) {}

Reply RequestDispatcher::Dispatch(SchoolStore &AStore, const QString &AMethod,
                                  const QByteArray &ABody, const QDateTime &ANow,
                                  const QString &APeerAddress) const {
    if (SameName(AMethod, QStringLiteral("HELLO")))
        return Hello(ABody);
    if (SameName(AMethod, QStringLiteral("INTERFACE")))
        return Reply{OK_SUCCESS, FCatalogueXml, QString()};
    bool authorized = false;
    Reply reply = Guarded(AStore, AMethod, ABody, ANow, APeerAddress, authorized);
    reply.Authorized = authorized;
    return reply;
}

Reply RequestDispatcher::Guarded(SchoolStore &AStore, const QString &AMethod,
                                 const QByteArray &ABody, const QDateTime &ANow,
                                 const QString &APeerAddress, bool &AAuthorized) const {
    try {
        return Call(AStore, AMethod, ABody, ANow, APeerAddress, AAuthorized);
    } catch (const EProtocolException &e) {
        return Failure(e.GetHealthCode(), e.Message());
    } catch (const EMethodError &e) {
        return Failure(e.Code(), e.Message());
    } catch (const EMethodParamException &e) {
        return Failure(METHOD_INVALID_ARGS, e.Message());
    } catch (const EStoreError &e) {
        return Failure(e.Code(), QStringLiteral("The school's store failed"), e.Message());
    } catch (const Exception &e) {
        return Failure(SRV_INTERNAL_ERROR, QStringLiteral("Internal server error"), e.Message());
    } catch (const std::exception &e) {
        return Failure(SRV_INTERNAL_ERROR, QStringLiteral("Internal server error"),
                       QString::fromLocal8Bit(e.what()));
    }
}

Reply RequestDispatcher::Hello(const QByteArray &ABody) const {
    if (!IsGreeting(QString::fromUtf8(ABody)))
        return Failure(PROTOCOL_INVALID_HELLO, QStringLiteral("Invalid greeting"));
    return Reply{OK_SUCCESS, Greeting, QString()};
}

Reply RequestDispatcher::Call(SchoolStore &AStore, const QString &AMethod, const QByteArray &ABody,
                              const QDateTime &ANow, const QString &APeerAddress,
                              bool &AAuthorized) const {
    const std::unique_ptr<TMethod> method = FCatalogue.FindMethod(AMethod);
    const MethodHandler *handler = FHandlers.Find(method->GetName());
    if (!handler)
        return Failure(METHOD_NOT_IMPLEMENTED,
                       QStringLiteral("Method not implemented '%1'").arg(method->GetName()));

    TProtocolReader reader;
    reader.ReadEntity(method->GetRequest(), ABody);
    if (reader.GetAction() != DATA_REQUEST)
        return Failure(METHOD_INVALID_USE, QStringLiteral("The body is not a request document"));
    if (!SameName(reader.GetMethod(), method->GetName()))
        return Failure(METHOD_INVALID_USE,
                       QStringLiteral("The document requests another method than the header"));
    if (const QString date = DateOutOfRange(method->GetRequest()); !date.isEmpty())
        return Failure(METHOD_INVALID_ARGS,
                       QStringLiteral("%1 is not a date from the year 1 to 9999").arg(date));

    std::optional<Session> caller;
    if (method->IsAuthorized()) {
        caller = SessionOfToken(AStore, FSessions, method->GetRequest().GetAuthority());
        if (!caller)
            return Failure(SRV_AUTHORIZATION_FAILED, QStringLiteral("Authorization failed"));
        AAuthorized = true;
    }

    CallContext context{AStore, FSessions, caller ? &*caller : nullptr,
                        ANow,   FLogins,   APeerAddress};
    handler->Handle(context, method->GetRequest(), method->GetResponse());
    if (const TMethodParam *unset = method->GetResponse().VerifyFilled())
        return Failure(SRV_IMPLEMENTATION_ERROR, QStringLiteral("Internal server error"),
                       QStringLiteral("Response parameter '%1' left unset").arg(unset->GetName()));
    return Reply{OK_SUCCESS, TProtocolBuilder::BuildXML(method->GetResponse()), QString()};
}
