/*
 * Answers the code-list methods by running fixed queries through fill, each copied whole into a
 * dataset of its own name. No query takes parameters, and CISELNIKY_PRUBEZNE only decides from its
 * two flags which lists to fill.
 */
#include "CodeListHandlers.h"

#include "LoginHandlers.h"
#include "SchoolStore.h"

namespace {

// Runs sql without bound values and copies every row of its result into the named dataset.
void fill(CallContext &context, Response &response, const QString &dataSet, const QString &sql) {
    StoreQuery query = context.store.exec(sql);
    fillDataSet(response.dataSet(dataSet), query);
}

} // namespace

void CiselnikyHandler::handle(CallContext &context, const Request &, Response &response) const {
    fill(context, response, QStringLiteral("PREDMETY"),
         QStringLiteral("SELECT pk AS PK_ZAZNAM, zkratka AS ZKRATKA, nazev AS NAZEV "
                        "FROM predmet ORDER BY pk"));
    // Classes come by abbreviation; the other lists come by key or start time.
    fill(context, response, QStringLiteral("TRIDY"),
         QStringLiteral("SELECT pk AS PK_ZAZNAM, zkratka AS ZKRATKA FROM trida ORDER BY zkratka"));
    // Same rows as the marks of CISELNIKY_PRUBEZNE, with the key named PK_ZAZNAM here and
    // PK_ZNAMKA there.
    fill(context, response, QStringLiteral("PRUBEZNE_ZNAMKY"),
         QStringLiteral("SELECT pk AS PK_ZAZNAM, zkratka AS ZKRATKA, hodnota AS HODNOTA "
                        "FROM znamka ORDER BY pk"));
    fill(context, response, QStringLiteral("VYUCOVACI_HODINY"),
         QStringLiteral("SELECT pk AS PK_HODINA, zkratka AS ZKRATKA, zacatek_hod AS ZACATEK_HOD, "
                        "zacatek_min AS ZACATEK_MIN, konec_hod AS KONEC_HOD, "
                        "konec_min AS KONEC_MIN FROM vyuc_hodina "
                        "ORDER BY zacatek_hod, zacatek_min"));
}

void CiselnikyPrubezneHandler::handle(CallContext &context, const Request &request,
                                      Response &response) const {
    // An absent flag reads as false, so that list is not filled.
    if (readBool(request, QStringLiteral("LOAD_KLAS_SKUPINY"), false))
        fill(context, response, QStringLiteral("KLAS_SKUPINY"),
             QStringLiteral("SELECT pk AS PK_KLAS_SKUPINA, pk_skupina AS PK_SKUPINA, "
                            "zkratka AS ZKRATKA, popis AS POPIS, oznaceni_tk AS OZNACENI_TK "
                            "FROM klas_skupina ORDER BY zkratka"));
    if (readBool(request, QStringLiteral("LOAD_PRUB_ZNAMKY"), false))
        fill(context, response, QStringLiteral("PRUBEZNE_ZNAMKY"),
             QStringLiteral("SELECT pk AS PK_ZNAMKA, zkratka AS ZKRATKA, hodnota AS HODNOTA "
                            "FROM znamka ORDER BY pk"));
}

void UciteleHandler::handle(CallContext &context, const Request &, Response &response) const {
    // The full name is the SQL expression fullNameSql builds for alias u; teachers come by
    // surname, then first name.
    fill(context, response, QStringLiteral("UCITELE"),
         QStringLiteral("SELECT u.pk AS PK_ZAZNAM, u.zkratka AS ZKRATKA, %1 AS CELE_JMENO "
                        "FROM ucitel u ORDER BY u.prijmeni, u.jmeno")
             .arg(fullNameSql(QStringLiteral("u"))));
}
