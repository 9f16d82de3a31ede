#pragma once

#include "MethodHandler.h"

// INFORMACE_SKOLA: the school's name and address.
class InformaceSkolaHandler : public MethodHandler {
public:
    QString methodName() const override { return QStringLiteral("INFORMACE_SKOLA"); }
    void handle(CallContext &context, const Request &request, Response &response) const override;
};

// AKTUALNI_SEZONA: the school year and half-year of today (or, between half-years, of the
// last one begun).
class AktualniSezonaHandler : public MethodHandler {
public:
    QString methodName() const override { return QStringLiteral("AKTUALNI_SEZONA"); }
    void handle(CallContext &context, const Request &request, Response &response) const override;
};
