#pragma once

#include "MethodHandler.h"

// The grade columns of a subject in a class or classification group. In SEZNAM_SLOUPCU a
// negative PK_TRIDA is a classification group; the add-column methods name it in
// PK_KLAS_SKUPINA (see gradingGroup).

// SEZNAM_SLOUPCU: the columns of a subject for a class or group, in order.
class SeznamSloupcuHandler : public MethodHandler {
public:
    QString methodName() const override { return QStringLiteral("SEZNAM_SLOUPCU"); }
    void handle(CallContext &context, const Request &request, Response &response) const override;
};

// INFORMACE_SLOUPEC: one column.
class InformaceSloupecHandler : public MethodHandler {
public:
    QString methodName() const override { return QStringLiteral("INFORMACE_SLOUPEC"); }
    void handle(CallContext &context, const Request &request, Response &response) const override;
};

// KLAS_SLOUPEC_PRIDAT_LOAD: the order number of a new column (one after the highest of the
// subject there) and the kinds of examination.
class KlasSloupecPridatLoadHandler : public MethodHandler {
public:
    QString methodName() const override { return QStringLiteral("KLAS_SLOUPEC_PRIDAT_LOAD"); }
    void handle(CallContext &context, const Request &request, Response &response) const override;
};

// KLAS_SLOUPEC_PRIDAT_SAVE: a new column of a subject the caller teaches to that class or
// group; ZNAMKA_ZMENA 1 makes its grades individually set (each its own date and note). A
// null order number takes the next one. ZMENENO is 0 when the store refused the column.
class KlasSloupecPridatSaveHandler : public MethodHandler {
public:
    QString methodName() const override { return QStringLiteral("KLAS_SLOUPEC_PRIDAT_SAVE"); }
    void handle(CallContext &context, const Request &request, Response &response) const override;
};
