#pragma once

#include "data/RecordTable.h"

// PRIHLASIT_UZIVATELE: the login. The first seven fields go to the server, the rest come back.
// Unlike most records, initData clears the inputs too: the login screen calls it before
// filling them, and the data module runs the record without it. Every value is sent as it is,
// and the answer is read unguarded: a null number fails the run.
class LoginCall : public TableRecord<LoginCall> {
public:
    static const RecordTable<LoginCall> &table();

    bool initData() override;

    // True when the server accepted the credentials: a user, a user kind and a ticket came
    // back. A run that succeeds without them means the credentials were refused.
    bool isAuthorized() const;

    const QString &mark() const { return m_mark; }
    void setMark(const QString &value) { m_mark = value; }
    const QString &password() const { return m_password; }
    void setPassword(const QString &value) { m_password = value; }
    const QString &activationKey() const { return m_activationKey; }
    void setActivationKey(const QString &value) { m_activationKey = value; }
    const QString &userTypes() const { return m_userTypes; }
    void setUserTypes(const QString &value) { m_userTypes = value; }
    const QString &addressMAC() const { return m_addressMAC; }
    void setAddressMAC(const QString &value) { m_addressMAC = value; }
    const QString &loginType() const { return m_loginType; }
    void setLoginType(const QString &value) { m_loginType = value; }
    int clientType() const { return m_clientType; }
    void setClientType(int value) { m_clientType = value; }

    int operation() const { return m_operation; }
    int userKey() const { return m_userKey; }
    const QString &userType() const { return m_userType; }
    int dataKey() const { return m_dataKey; }
    int ticket() const { return m_ticket; }

private:
    QString m_mark;
    QString m_password;
    QString m_activationKey;
    QString m_userTypes;
    QString m_addressMAC;
    QString m_loginType;
    int m_clientType = 0;
    int m_operation = 0;
    int m_userKey = 0;
    QString m_userType;
    int m_dataKey = 0;
    int m_ticket = 0;
};

// INFORMACE_UZIVATEL: abbreviation and full name of a staff member. initData clears the input
// too; the login screen sets staffMemberKey afterwards.
class UserInfoQuery : public TableRecord<UserInfoQuery> {
public:
    static const RecordTable<UserInfoQuery> &table();

    bool initData() override;

    int staffMemberKey() const { return m_staffMemberKey; }
    void setStaffMemberKey(int value) { m_staffMemberKey = value; }
    const QString &abbrev() const { return m_abbrev; }
    const QString &fullName() const { return m_fullName; }

private:
    int m_staffMemberKey = 0;
    QString m_abbrev;
    QString m_fullName;
};
