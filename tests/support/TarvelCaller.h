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

// A client of the demo PKI for the port; without identity it presents no certificate.
std::unique_ptr<TTarvelClient> NewClient(quint16 APort, bool AWithIdentity = true);

// A TLS connection with the client identity but no framing: for clients that misbehave.
std::unique_ptr<TlsConnection> RawConnection(quint16 APort);

// The answer and the read response of one method call.
struct MethodCall {
    std::unique_ptr<TAnswer> Answer;
    std::unique_ptr<TResponse> Response;
    int Code() const { return Answer ? Answer->GetHealthCode() : 0; }
};

// Talks to one tarveld as the client does: fetches the catalogue once, then makes each call
// on a connection of its own (Open, request, STOP, Close).
class TarvelCaller {
public:
    explicit TarvelCaller(quint16 APort);

    // The catalogue; empty (no methods) when it could not be fetched.
    const TInterface &Catalogue() const { return FCatalogue; }
    // Calls AMethod with the authority AToken, the request filled by AFill.
    MethodCall Call(const QString &AMethod, const QString &AToken = QString(),
                    const std::function<void(TRequest &)> &AFill = {});

    // Logs in as the client's login screen does; the response of PRIHLASIT_UZIVATELE.
    MethodCall Login(const QString &AUser, const QString &APassword,
                     const QString &AActivationKey = DemoActivationKey);
    // The token of the last accepted login, with its activation key (empty when there was
    // none).
    QString Token() const;
    int User() const { return FUser; }
    int Ticket() const { return FTicket; }
    int Pracovnik() const { return FPracovnik; }

private:
    quint16 FPort;
    TInterface FCatalogue;
    int FUser = 0;
    int FTicket = 0;
    int FPracovnik = 0;
    QString FActivationKey;
};
