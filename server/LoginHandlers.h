#pragma once

#include "MethodHandler.h"

// PRIHLASIT_UZIVATELE: checks activation key, user name, password and kind of user, and
// opens a session. A refused login is no failure of the method: it answers with every
// number 0 and an empty kind of user, which the client reads as refused credentials.
class PrihlasitUzivateleHandler : public MethodHandler {
public:
    QString methodName() const override { return QStringLiteral("PRIHLASIT_UZIVATELE"); }
    void handle(CallContext &context, const Request &request, Response &response) const override;
};

// INFORMACE_UZIVATEL: abbreviation and full name of a staff member (null key: the caller).
class InformaceUzivatelHandler : public MethodHandler {
public:
    QString methodName() const override { return QStringLiteral("INFORMACE_UZIVATEL"); }
    void handle(CallContext &context, const Request &request, Response &response) const override;
};

// The full name of a staff member as the protocol shows it ("Mgr. Jana Nováková").
QString fullNameSql(const QString &table);
