/*
 * Describes the login and staff-member queries as tables that map server parameter names to
 * fields; each initData clears the inputs before the base reset runs.
 */
#include "data/LoginQueries.h"

const RecordTable<LoginCall> &LoginCall::table() {
    using R = LoginCall;
    // Function-local static: built once on first use and shared by every LoginCall.
    static const RecordTable<R> table{
        .method = QStringLiteral("PRIHLASIT_UZIVATELE"),
        .params = {{"ZNACKA", &R::m_mark, Null::Never},
                   {"HESLO", &R::m_password, Null::Never},
                   {"AKTIVACNI_KLIC", &R::m_activationKey, Null::Never},
                   {"TYPY_UZIVATELU", &R::m_userTypes, Null::Never},
                   {"ADRESA_MAC", &R::m_addressMAC, Null::Never},
                   {"TYP_PRIHLASENI", &R::m_loginType, Null::Never},
                   {"TYP_KLIENTA", &R::m_clientType, Null::Never}},
        .answer = {{"OPERACE", &R::m_operation, Null::Never},
                   {"PK_UZIV_INET", &R::m_userKey, Null::Never},
                   {"TYP_UZIVATELE", &R::m_userType, Null::Never},
                   {"PK_DATA", &R::m_dataKey, Null::Never},
                   {"JIZDENKA", &R::m_ticket, Null::Never}},
    };
    return table;
}

bool LoginCall::initData() {
    // The inputs are cleared before the base reset, so the screen must fill them after this call.
    table().clearParams(*this);
    return TableRecord::initData();
}

bool LoginCall::isAuthorized() const {
    // All three must hold: a user key of 5 with an empty user kind, or with ticket 0, still counts
    // as refused.
    return m_userKey != 0 && !m_userType.isEmpty() && m_ticket != 0;
}

const RecordTable<UserInfoQuery> &UserInfoQuery::table() {
    using R = UserInfoQuery;
    // These entries use the table's default null rule, unlike the login table, which marks every
    // entry Null::Never.
    static const RecordTable<R> table{
        .method = QStringLiteral("INFORMACE_UZIVATEL"),
        .params = {{"PK_PRACOVNIK", &R::m_staffMemberKey}},
        .answer = {{"ZKRATKA", &R::m_abbrev}, {"CELE_JMENO", &R::m_fullName}},
    };
    return table;
}

bool UserInfoQuery::initData() {
    table().clearParams(*this);
    return TableRecord::initData();
}
