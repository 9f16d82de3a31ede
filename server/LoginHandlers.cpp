#include "LoginHandlers.h"

#include "LoginThrottle.h"
#include "PasswordHash.h"
#include "SchoolStore.h"
#include "SessionTable.h"

namespace {

void Answer(TResponse &AResponse, int AOperace, int AUser, const QString &ATyp, int APracovnik,
            int ATicket) {
    AResponse.GetParam(QStringLiteral("OPERACE")).SetInt(AOperace);
    AResponse.GetParam(QStringLiteral("PK_UZIV_INET")).SetInt(AUser);
    AResponse.GetParam(QStringLiteral("TYP_UZIVATELE")).SetString(ATyp);
    AResponse.GetParam(QStringLiteral("PK_DATA")).SetInt(APracovnik);
    AResponse.GetParam(QStringLiteral("JIZDENKA")).SetInt(ATicket);
}

void Refuse(TResponse &AResponse) {
    Answer(AResponse, 0, 0, QString(), 0, 0);
}

} // namespace

QString CeleJmenoSql(const QString &ATable) {
    return QStringLiteral("trim(%1.titul || ' ' || %1.jmeno || ' ' || %1.prijmeni)").arg(ATable);
}

void PrihlasitUzivateleHandler::Handle(CallContext &AContext, const TRequest &ARequest,
                                       TResponse &AResponse) const {
    const QString znacka = TextValue(ARequest, QStringLiteral("ZNACKA"));
    const QString heslo = TextValue(ARequest, QStringLiteral("HESLO"));
    const QString klic = TextValue(ARequest, QStringLiteral("AKTIVACNI_KLIC"));
    const QString typy = TextValue(ARequest, QStringLiteral("TYPY_UZIVATELU"));
    if (!AContext.Logins.Wait(znacka, AContext.PeerAddress)) {
        Refuse(AResponse);
        return;
    }

    StoreQuery user = AContext.Store.Exec(
        QStringLiteral("SELECT pk, heslo, typ, pk_ucitel FROM uzivatel WHERE znacka = ?"),
        {znacka});
    if (!user.next()) {
        PasswordHash::VerifyNothing(heslo);
        AContext.Logins.Failed(znacka, AContext.PeerAddress);
        Refuse(AResponse);
        return;
    }
    const bool passwordOk = PasswordHash::Verify(heslo, user.value(1).toString());
    const QString typ = user.value(2).toString();
    const QString schoolKey =
        AContext.Store.Value(QStringLiteral("SELECT aktivacni_klic FROM skola ORDER BY pk LIMIT 1"))
            .toString();
    // Every kind of user may log in when the client names none.
    const bool typOk = typy.isEmpty() || typy.contains(typ);
    if (!passwordOk || !typOk || schoolKey.isEmpty() || klic != schoolKey) {
        AContext.Logins.Failed(znacka, AContext.PeerAddress);
        Refuse(AResponse);
        return;
    }
    AContext.Logins.Succeeded(znacka, AContext.PeerAddress);
    const int pkUser = user.value(0).toInt();
    const int pracovnik = user.value(3).toInt();
    const int ticket = AContext.Sessions.Open(pkUser, pracovnik, typ);
    Answer(AResponse, 1, pkUser, typ, pracovnik, ticket);
}

void InformaceUzivatelHandler::Handle(CallContext &AContext, const TRequest &ARequest,
                                      TResponse &AResponse) const {
    const int pracovnik = ReadOptionalInt(ARequest, QStringLiteral("PK_PRACOVNIK"))
                              .value_or(RequireCaller(AContext).Pracovnik);
    StoreQuery query = AContext.Store.Exec(
        QStringLiteral("SELECT u.zkratka AS ZKRATKA, %1 AS CELE_JMENO FROM ucitel u WHERE u.pk = ?")
            .arg(CeleJmenoSql(QStringLiteral("u"))),
        {pracovnik});
    if (!query.next())
        throw EMethodError(403, QStringLiteral("Staff member %1 not found").arg(pracovnik));
    FillFromRow(AResponse, query);
}
