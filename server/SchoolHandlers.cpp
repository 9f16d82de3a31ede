/*
 * Answers the school's name and address from its first school row, and the current school year and
 * half-year from the half-year table. Both fill the response from column aliases named like its
 * parameters.
 */
#include "SchoolHandlers.h"

#include "SchoolStore.h"

namespace {

// Leaves every parameter of response null when query has no row.
void fillFromFirstRow(Response &response, StoreQuery &query) {
    if (query.next())
        fillFromRow(response, query);
    else
        for (const auto &param : response.paramList())
            param->setNull();
}

} // namespace

void InformaceSkolaHandler::handle(CallContext &context, const Request &,
                                   Response &response) const {
    StoreQuery query = context.store.exec(
        QStringLiteral("SELECT nazev AS NAZEV, adresa AS ADRESA FROM skola ORDER BY pk LIMIT 1"));
    fillFromFirstRow(response, query);
}

void AktualniSezonaHandler::handle(CallContext &context, const Request &,
                                   Response &response) const {
    const QString today = storeDate(context.now.date());
    // Rank 0 is the half-year that contains today. Rank 1 is the latest one already begun, which
    // covers a gap between half-years. A future half-year (rank 2) is chosen only when none has
    // begun. The stored ISO texts compare in date order.
    StoreQuery query = context.store.exec(
        QStringLiteral("SELECT r.nazev AS SKOLNI_ROK, p.cislo AS POLOLETI "
                       "FROM pololeti p JOIN skolni_rok r ON r.pk = p.pk_skolni_rok "
                       "ORDER BY CASE WHEN p.zacatek <= ? AND p.konec >= ? THEN 0 "
                       "WHEN p.zacatek <= ? THEN 1 ELSE 2 END, p.zacatek DESC LIMIT 1"),
        {today, today, today});
    fillFromFirstRow(response, query);
}
