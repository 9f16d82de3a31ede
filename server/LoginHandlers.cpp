/*
 * Implements the login method and the staff-member lookup. Login reads the user's row by name and
 * checks the password, the kind of user and the school's activation key. It paces every attempt
 * through context.logins and, on success, opens a session whose ticket goes into the answer. Any
 * refusal goes out through refuse, with every field zero or empty. The lookup answers the named
 * staff member or, with no key given, the caller's own.
 */
#include "LoginHandlers.h"

#include "GuessThrottle.h"
#include "PasswordHash.h"
#include "SchoolStore.h"
#include "SessionTable.h"

namespace {

// Sets all five answer parameters, so both a granted and a refused login pass the dispatcher's
// check for unset response parameters.
void answer(Response &response, int operation, int user, const QString &type, int staffMember,
            int ticket) {
    response.param(QStringLiteral("OPERACE")).setInt(operation);
    response.param(QStringLiteral("PK_UZIV_INET")).setInt(user);
    response.param(QStringLiteral("TYP_UZIVATELE")).setString(type);
    response.param(QStringLiteral("PK_DATA")).setInt(staffMember);
    response.param(QStringLiteral("JIZDENKA")).setInt(ticket);
}

void refuse(Response &response) {
    answer(response, 0, 0, QString(), 0, 0);
}

} // namespace

// For table "u" this gives trim(u.titul || ' ' || u.jmeno || ' ' || u.prijmeni); trim removes only
// the spaces at the two ends.
QString fullNameSql(const QString &table) {
    return QStringLiteral("trim(%1.titul || ' ' || %1.jmeno || ' ' || %1.prijmeni)").arg(table);
}

void PrihlasitUzivateleHandler::handle(CallContext &context, const Request &request,
                                       Response &response) const {
    const QString mark = textValue(request, QStringLiteral("ZNACKA"));
    const QString password = textValue(request, QStringLiteral("HESLO"));
    const QString key = textValue(request, QStringLiteral("AKTIVACNI_KLIC"));
    const QString types = textValue(request, QStringLiteral("TYPY_UZIVATELU"));
    // The wait comes before any store access. A try that is turned away here is refused without
    // looking up the user or hashing the password.
    if (!context.logins.wait(mark, context.peerAddress)) {
        refuse(response);
        return;
    }

    StoreQuery user = context.store.exec(
        QStringLiteral("SELECT pk, heslo, typ, pk_ucitel FROM uzivatel WHERE znacka = ?"), {mark});
    if (!user.next()) {
        // An unknown name still spends one hash derivation, so its refusal takes about as long as
        // a wrong password's.
        PasswordHash::verifyNothing(password);
        context.logins.failed(mark, context.peerAddress);
        refuse(response);
        return;
    }
    const bool passwordOk = PasswordHash::verify(password, user.value(1).toString());
    const QString type = user.value(2).toString();
    // The key is read from the school row with the lowest pk. An empty key refuses every login,
    // even when the client also sends an empty one.
    const QString schoolKey =
        context.store.value(QStringLiteral("SELECT aktivacni_klic FROM skola ORDER BY pk LIMIT 1"))
            .toString();
    // Every kind of user may log in when the client names none.
    const bool typeOk = types.isEmpty() || types.contains(type);
    // Each failing check gives the same refusal and counts as a failure, so the answer never shows
    // which check failed.
    if (!passwordOk || !typeOk || schoolKey.isEmpty() || key != schoolKey) {
        context.logins.failed(mark, context.peerAddress);
        refuse(response);
        return;
    }
    // A good login clears the pending failure counts of both the name and the address.
    context.logins.succeeded(mark, context.peerAddress);
    const int userKey = user.value(0).toInt();
    const int pracovnik = user.value(3).toInt();
    // The ticket answered to the client comes from the session table and names the session its
    // later authorized calls present.
    const int ticket = context.sessions.open(userKey, pracovnik, type, context.peerAddress);
    answer(response, 1, userKey, type, pracovnik, ticket);
}

void InformaceUzivatelHandler::handle(CallContext &context, const Request &request,
                                      Response &response) const {
    // With PK_PRACOVNIK null, the staff member of the caller's session is used.
    const int pracovnik = readOptionalInt(request, QStringLiteral("PK_PRACOVNIK"))
                              .value_or(requireCaller(context).staffMember);
    StoreQuery query = context.store.exec(
        QStringLiteral("SELECT u.zkratka AS ZKRATKA, %1 AS CELE_JMENO FROM ucitel u WHERE u.pk = ?")
            .arg(fullNameSql(QStringLiteral("u"))),
        {pracovnik});
    if (!query.next())
        throw MethodError(403, QStringLiteral("Staff member %1 not found").arg(pracovnik));
    fillFromRow(response, query);
}
