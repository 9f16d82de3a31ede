#pragma once

#include "MethodHandler.h"

// INFORMACE_SKOLA: the school's name and address.
class InformaceSkolaHandler : public MethodHandler {
public:
    QString MethodName() const override { return QStringLiteral("INFORMACE_SKOLA"); }
    void Handle(CallContext &AContext, const TRequest &ARequest,
                TResponse &AResponse) const override;
};

// AKTUALNI_SEZONA: the school year and half-year of today (or, between half-years, of the
// last one begun).
class AktualniSezonaHandler : public MethodHandler {
public:
    QString MethodName() const override { return QStringLiteral("AKTUALNI_SEZONA"); }
    void Handle(CallContext &AContext, const TRequest &ARequest,
                TResponse &AResponse) const override;
};
