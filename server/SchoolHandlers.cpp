#include "SchoolHandlers.h"

#include "SchoolStore.h"

namespace {

// Leaves every parameter of AResponse null when AQuery has no row.
void FillFromFirstRow(TResponse &AResponse, StoreQuery &AQuery) {
    if (AQuery.next())
        FillFromRow(AResponse, AQuery);
    else
        for (const auto &param : AResponse.GetParamList())
            param->SetNull();
}

} // namespace

void InformaceSkolaHandler::Handle(CallContext &AContext, const TRequest &,
                                   TResponse &AResponse) const {
    StoreQuery query = AContext.Store.Exec(
        QStringLiteral("SELECT nazev AS NAZEV, adresa AS ADRESA FROM skola ORDER BY pk LIMIT 1"));
    FillFromFirstRow(AResponse, query);
}

void AktualniSezonaHandler::Handle(CallContext &AContext, const TRequest &,
                                   TResponse &AResponse) const {
    const QString today = StoreDate(AContext.Now.date());
    StoreQuery query = AContext.Store.Exec(
        QStringLiteral("SELECT r.nazev AS SKOLNI_ROK, p.cislo AS POLOLETI "
                       "FROM pololeti p JOIN skolni_rok r ON r.pk = p.pk_skolni_rok "
                       "ORDER BY CASE WHEN p.zacatek <= ? AND p.konec >= ? THEN 0 "
                       "WHEN p.zacatek <= ? THEN 1 ELSE 2 END, p.zacatek DESC LIMIT 1"),
        {today, today, today});
    FillFromFirstRow(AResponse, query);
}
