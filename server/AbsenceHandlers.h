#pragma once

#include "MethodHandler.h"

// TK_ABSENCE_ZACI_LIST: the pupils of a lesson's class or group (see classBookScope), in
// class and register order, each with the absence in that lesson (date and period) if any.
class TkAbsenceZaciListHandler : public MethodHandler {
public:
    QString methodName() const override { return QStringLiteral("TK_ABSENCE_ZACI_LIST"); }
    void handle(CallContext &context, const Request &request, Response &response) const override;
};

// TK_ABSENCE_UPRAVIT_LOAD: the kind and reason of an absence (null key: none) and the
// kinds of absence of the school.
class TkAbsenceUpravitLoadHandler : public MethodHandler {
public:
    QString methodName() const override { return QStringLiteral("TK_ABSENCE_UPRAVIT_LOAD"); }
    void handle(CallContext &context, const Request &request, Response &response) const override;
};

// TK_ABSENCE_UPRAVIT_SAVE: adds, changes and removes absences of the caller's lessons, the
// rows of ABSENCE_PRIDAT, ABSENCE_UPRAVIT and ABSENCE_SMAZAT in that order, in one
// transaction: a row that fails (unknown key 403, another teacher's lesson 402) leaves
// everything as it was. An addition for a pupil already absent in that lesson changes that
// absence. ZMENENO is 1 when a row was written.
class TkAbsenceUpravitSaveHandler : public MethodHandler {
public:
    QString methodName() const override { return QStringLiteral("TK_ABSENCE_UPRAVIT_SAVE"); }
    void handle(CallContext &context, const Request &request, Response &response) const override;
};
