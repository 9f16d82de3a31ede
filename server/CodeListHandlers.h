#pragma once

#include "MethodHandler.h"

// CISELNIKY: subjects, classes, marks and lesson periods.
class CiselnikyHandler : public MethodHandler {
public:
    QString methodName() const override { return QStringLiteral("CISELNIKY"); }
    void handle(CallContext &context, const Request &request, Response &response) const override;
};

// CISELNIKY_PRUBEZNE: classification groups and marks, each only when asked for; a list not
// asked for is sent without rows.
class CiselnikyPrubezneHandler : public MethodHandler {
public:
    QString methodName() const override { return QStringLiteral("CISELNIKY_PRUBEZNE"); }
    void handle(CallContext &context, const Request &request, Response &response) const override;
};

// UCITELE: every teacher.
class UciteleHandler : public MethodHandler {
public:
    QString methodName() const override { return QStringLiteral("UCITELE"); }
    void handle(CallContext &context, const Request &request, Response &response) const override;
};
