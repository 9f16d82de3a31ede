#include "data/LoginQueries.h"

#include "protocol/Request.h"
#include "protocol/Response.h"

LoginCall::LoginCall() {
    LoginCall::initData();
}

QString LoginCall::methodName() const {
    return QStringLiteral("PRIHLASIT_UZIVATELE");
}

bool LoginCall::initData() {
    m_mark.clear();
    m_password.clear();
    m_activationKey.clear();
    m_userTypes.clear();
    m_addressMAC.clear();
    m_loginType.clear();
    m_clientType = 0;
    m_operation = 0;
    m_userKey = 0;
    m_userType.clear();
    m_dataKey = 0;
    m_ticket = 0;
    return true;
}

bool LoginCall::dataToRequest(Request *request) {
    if (request == nullptr)
        return false;
    request->param(QStringLiteral("ZNACKA")).setString(m_mark);
    request->param(QStringLiteral("HESLO")).setString(m_password);
    request->param(QStringLiteral("AKTIVACNI_KLIC")).setString(m_activationKey);
    request->param(QStringLiteral("TYPY_UZIVATELU")).setString(m_userTypes);
    request->param(QStringLiteral("ADRESA_MAC")).setString(m_addressMAC);
    request->param(QStringLiteral("TYP_PRIHLASENI")).setString(m_loginType);
    request->param(QStringLiteral("TYP_KLIENTA")).setInt(m_clientType);
    return true;
}

bool LoginCall::responseToData(Response *response) {
    if (response == nullptr)
        return false;
    m_operation = response->param(QStringLiteral("OPERACE")).asInt();
    m_userKey = response->param(QStringLiteral("PK_UZIV_INET")).asInt();
    m_userType = response->param(QStringLiteral("TYP_UZIVATELE")).asString();
    m_dataKey = response->param(QStringLiteral("PK_DATA")).asInt();
    m_ticket = response->param(QStringLiteral("JIZDENKA")).asInt();
    return true;
}

bool LoginCall::isAuthorized() const {
    return m_userKey != 0 && !m_userType.isEmpty() && m_ticket != 0;
}

UserInfoQuery::UserInfoQuery() {
    UserInfoQuery::initData();
}

QString UserInfoQuery::methodName() const {
    return QStringLiteral("INFORMACE_UZIVATEL");
}

bool UserInfoQuery::initData() {
    m_staffMemberKey = 0;
    m_abbrev.clear();
    m_fullName.clear();
    return true;
}

bool UserInfoQuery::dataToRequest(Request *request) {
    if (request == nullptr)
        return false;
    setOptionalKey(request->param(QStringLiteral("PK_PRACOVNIK")), m_staffMemberKey);
    return true;
}

bool UserInfoQuery::responseToData(Response *response) {
    if (response == nullptr)
        return false;
    m_abbrev = readString(*response, QStringLiteral("ZKRATKA"));
    m_fullName = readString(*response, QStringLiteral("CELE_JMENO"));
    return true;
}
