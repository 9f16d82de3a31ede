#pragma once

#include "support/DemoFacts.h"

#include "protocol/MethodCatalogue.h"
#include "protocol/Request.h"
#include "protocol/Response.h"
#include "transport/Answer.h"
#include "transport/ProtocolClient.h"
#include "transport/TlsConnection.h"

#include <QString>

#include <functional>
#include <memory>

// A client of the demo PKI for the port; without identity it presents no certificate. Its
// connections leave from localAddress ("127.0.0.2") when one is given.
std::unique_ptr<ProtocolClient> newClient(quint16 port, bool withIdentity = true,
                                          const QString &localAddress = QString());

// A TLS connection with the client identity but no framing: for clients that misbehave.
std::unique_ptr<TlsConnection> rawConnection(quint16 port, const QString &localAddress = QString());

// The answer and the read response of one method call.
struct MethodCall {
    std::unique_ptr<Answer> answer;
    std::unique_ptr<Response> response;
    int code() const { return answer ? answer->healthCode() : 0; }
};

// Talks to one tarveld as the client does: fetches the catalogue once, then makes each call
// on a connection of its own (Open, request, STOP, Close), from localAddress when one is given.
class TarvelCaller {
public:
    explicit TarvelCaller(quint16 port, const QString &localAddress = QString());

    // The catalogue; empty (no methods) when it could not be fetched.
    const MethodCatalogue &catalogue() const { return m_catalogue; }
    // Calls method with the authority token, the request filled by fill.
    MethodCall call(const QString &method, const QString &token = QString(),
                    const std::function<void(Request &)> &fill = {});

    // Logs in as the client's login screen does; the response of PRIHLASIT_UZIVATELE.
    MethodCall login(const QString &user, const QString &password,
                     const QString &activationKey = DemoActivationKey);
    // The token of the last accepted login, with its activation key (empty when there was
    // none).
    QString token() const;
    int user() const { return m_user; }
    int ticket() const { return m_ticket; }
    int staffMember() const { return m_staffMember; }

private:
    quint16 m_port;
    QString m_localAddress;
    MethodCatalogue m_catalogue;
    int m_user = 0;
    int m_ticket = 0;
    int m_staffMember = 0;
    QString m_activationKey;
};
