#include "CodeListHandlers.h"

#include "LoginHandlers.h"
#include "SchoolStore.h"

namespace {

void Fill(CallContext &AContext, TResponse &AResponse, const QString &ADataSet,
          const QString &ASql) {
    StoreQuery query = AContext.Store.Exec(ASql);
    FillDataSet(AResponse.GetDataSet(ADataSet), query);
}

} // namespace

void CiselnikyHandler::Handle(CallContext &AContext, const TRequest &, TResponse &AResponse) const {
    Fill(AContext, AResponse, QStringLiteral("PREDMETY"),
         QStringLiteral("SELECT pk AS PK_ZAZNAM, zkratka AS ZKRATKA, nazev AS NAZEV "
                        "FROM predmet ORDER BY pk"));
    Fill(AContext, AResponse, QStringLiteral("TRIDY"),
         QStringLiteral("SELECT pk AS PK_ZAZNAM, zkratka AS ZKRATKA FROM trida ORDER BY zkratka"));
    Fill(AContext, AResponse, QStringLiteral("PRUBEZNE_ZNAMKY"),
         QStringLiteral("SELECT pk AS PK_ZAZNAM, zkratka AS ZKRATKA, hodnota AS HODNOTA "
                        "FROM znamka ORDER BY pk"));
    Fill(AContext, AResponse, QStringLiteral("VYUCOVACI_HODINY"),
         QStringLiteral("SELECT pk AS PK_HODINA, zkratka AS ZKRATKA, zacatek_hod AS ZACATEK_HOD, "
                        "zacatek_min AS ZACATEK_MIN, konec_hod AS KONEC_HOD, "
                        "konec_min AS KONEC_MIN FROM vyuc_hodina "
                        "ORDER BY zacatek_hod, zacatek_min"));
}

void CiselnikyPrubezneHandler::Handle(CallContext &AContext, const TRequest &ARequest,
                                      TResponse &AResponse) const {
    if (ReadBool(ARequest, QStringLiteral("LOAD_KLAS_SKUPINY"), false))
        Fill(AContext, AResponse, QStringLiteral("KLAS_SKUPINY"),
             QStringLiteral("SELECT pk AS PK_KLAS_SKUPINA, pk_skupina AS PK_SKUPINA, "
                            "zkratka AS ZKRATKA, popis AS POPIS, oznaceni_tk AS OZNACENI_TK "
                            "FROM klas_skupina ORDER BY zkratka"));
    if (ReadBool(ARequest, QStringLiteral("LOAD_PRUB_ZNAMKY"), false))
        Fill(AContext, AResponse, QStringLiteral("PRUBEZNE_ZNAMKY"),
             QStringLiteral("SELECT pk AS PK_ZNAMKA, zkratka AS ZKRATKA, hodnota AS HODNOTA "
                            "FROM znamka ORDER BY pk"));
}

void UciteleHandler::Handle(CallContext &AContext, const TRequest &, TResponse &AResponse) const {
    Fill(AContext, AResponse, QStringLiteral("UCITELE"),
         QStringLiteral("SELECT u.pk AS PK_ZAZNAM, u.zkratka AS ZKRATKA, %1 AS CELE_JMENO "
                        "FROM ucitel u ORDER BY u.prijmeni, u.jmeno")
             .arg(CeleJmenoSql(QStringLiteral("u"))));
}
