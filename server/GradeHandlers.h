#pragma once

#include "MethodHandler.h"

// The pupils of a grading and their grades in a column. PK_TRIDA is a class key, or a
// classification group's key made negative (see gradingGroup).

// SEZNAM_ZAKU: the pupils of a class or group, in class and register order.
class SeznamZakuHandler : public MethodHandler {
public:
    QString methodName() const override { return QStringLiteral("SEZNAM_ZAKU"); }
    void handle(CallContext &context, const Request &request, Response &response) const override;
};

// SEZNAM_ZNAMEK: the grades in a column of the pupils of the request dataset ZACI, in its
// order; a pupil without a grade has no row.
class SeznamZnamekHandler : public MethodHandler {
public:
    QString methodName() const override { return QStringLiteral("SEZNAM_ZNAMEK"); }
    void handle(CallContext &context, const Request &request, Response &response) const override;
};

// KLASIFIKACE_ZAZNAM: a pupil's grade in a column (null when none) with the subject and the
// pupil's class.
class KlasifikaceZaznamHandler : public MethodHandler {
public:
    QString methodName() const override { return QStringLiteral("KLASIFIKACE_ZAZNAM"); }
    void handle(CallContext &context, const Request &request, Response &response) const override;
};

// KLASIFIKACE_UPRAVA: gives or changes a pupil's grade in a column of a subject the caller
// teaches there (null date, note or teacher: none), or with a null mark cancels it; the
// class may then be null too, the column tells where the grade belongs. ZMENENO is 1 when
// a grade was written or cancelled, 0 when there was none to cancel or the store kept the
// grade as it was.
class KlasifikaceUpravaHandler : public MethodHandler {
public:
    QString methodName() const override { return QStringLiteral("KLASIFIKACE_UPRAVA"); }
    void handle(CallContext &context, const Request &request, Response &response) const override;
};
