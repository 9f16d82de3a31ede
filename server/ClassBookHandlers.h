#pragma once

#include "MethodHandler.h"

// TRIDNI_KNIHA_PREHLED_DEN: one day of the class book of a class, a pupil group or a
// classification group (see classBookScope; null date: the server's today), in lesson
// order; or, with PK_ZAZNAM, that one entry.
class TridniKnihaPrehledDenHandler : public MethodHandler {
public:
    QString methodName() const override { return QStringLiteral("TRIDNI_KNIHA_PREHLED_DEN"); }
    void handle(CallContext &context, const Request &request, Response &response) const override;
};

// DNES_VYUCUJI: the lessons a teacher (null: the caller) holds on a day (null: today).
class DnesVyucujiHandler : public MethodHandler {
public:
    QString methodName() const override { return QStringLiteral("DNES_VYUCUJI"); }
    void handle(CallContext &context, const Request &request, Response &response) const override;
};

// TK_ZAZNAM_UPRAVIT_LOAD: one entry for editing, with the order number to suggest (the
// next one in the subject for the entry's group after the lessons before it), the topics
// taught in the subject to that group up to today and the subject's syllabus.
class TkZaznamUpravitLoadHandler : public MethodHandler {
public:
    QString methodName() const override { return QStringLiteral("TK_ZAZNAM_UPRAVIT_LOAD"); }
    void handle(CallContext &context, const Request &request, Response &response) const override;
};

// TK_ZAZNAM_UPRAVIT_SAVE: stores order number, topic, note and additional information of an
// entry of the caller's lesson (null clears a field), with who saved it and when.
class TkZaznamUpravitSaveHandler : public MethodHandler {
public:
    QString methodName() const override { return QStringLiteral("TK_ZAZNAM_UPRAVIT_SAVE"); }
    void handle(CallContext &context, const Request &request, Response &response) const override;
};

// TK_HISTORIE_PREDMET: the lessons of a subject held up to today for a class or a
// classification group, the latest first.
class TkHistoriePredmetHandler : public MethodHandler {
public:
    QString methodName() const override { return QStringLiteral("TK_HISTORIE_PREDMET"); }
    void handle(CallContext &context, const Request &request, Response &response) const override;
};
