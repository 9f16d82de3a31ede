#pragma once

#include <QString>

class LoginCall;
class UserInfoQuery;

// The logged-in user: keys from the login, the ticket from which the authority token is made,
// and the teacher's abbreviation and name. The ticket is kept masked by a random mark, never
// as the plain number.
class UserAccess {
public:
    UserAccess();
    ~UserAccess();
    UserAccess(const UserAccess &) = delete;
    UserAccess &operator=(const UserAccess &) = delete;

    // Forgets the user and the ticket.
    bool initUserData();
    // Takes user, user kind, staff key and ticket (with a fresh mark) from a login; false,
    // with everything emptied, for no record.
    bool assignLogin(const LoginCall *loginCall);
    // Takes abbreviation and full name; for no record both are emptied and the answer is
    // false. Nothing else changes.
    bool assignUser(const UserInfoQuery *userInfoQuery);

    int userKey() const { return m_userKey; }
    const QString &userType() const { return m_userType; }
    int staffMemberKey() const { return m_staffMemberKey; }
    // The ticket of the login; 0 when nobody is logged in.
    int ticket() const;
    const QString &abbrev() const { return m_abbrev; }
    const QString &fullName() const { return m_fullName; }
    // The user name of a login that has not got through yet, so that the login screen rebuilt
    // after a failed call offers it again; emptied by a successful login.
    const QString &loginMark() const { return m_loginMark; }
    void setLoginMark(const QString &value) { m_loginMark = value; }

private:
    void storeTicket(int ticket);

    int m_userKey = 0;
    QString m_userType;
    int m_staffMemberKey = 0;
    int m_sessionTicketMark = 0;
    int m_sessionTicket = 0;
    int m_sessionTicketOffset = 0;
    QString m_abbrev;
    QString m_fullName;
    QString m_loginMark;
};

// The one UserAccess; null before it is created and after it is destroyed.
extern UserAccess *g_userAccess;
