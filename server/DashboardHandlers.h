#pragma once

#include "MethodHandler.h"

// ROZCESTNIK: the entry points of a teacher (null key: the caller): the class books of the
// classes whose pupils the teacher teaches or leads, and the gradings by class and by
// classification group of the subjects the teacher teaches.
class RozcestnikHandler : public MethodHandler {
public:
    QString methodName() const override { return QStringLiteral("ROZCESTNIK"); }
    void handle(CallContext &context, const Request &request, Response &response) const override;
};

// PRAVE_VYUCUJI: the lessons a teacher (null: the caller) holds at a date and time (null:
// the server's today and now), with their class book entries.
//
// Demo clock: in a school whose demo_clock is set, a time outside the teacher's lessons of
// that day counts as the start of the next lesson, or after the day's last lesson as that
// lesson, so that the demo shows a lesson at whatever time it is started.
class PraveVyucujiHandler : public MethodHandler {
public:
    QString methodName() const override { return QStringLiteral("PRAVE_VYUCUJI"); }
    void handle(CallContext &context, const Request &request, Response &response) const override;
};
