#pragma once

#include "ui/Screen.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class LoginCall;
class UserInfoQuery;

// Logs the teacher in: user name and password go to the server with the access point's
// activation key; on success the teacher's name is loaded, a fresh navigation stack starts
// with the dashboard's context and the dashboard opens.
class LoginScreen : public Screen {
    Q_OBJECT

public:
    explicit LoginScreen(QWidget *owner);
    ~LoginScreen() override;

    void setScreenProperty() override;
    bool checkData() override;
    void screenResize() override;
    void setFocusControl() override;
    bool load() override;
    TitleBarContent titleBar(const NavigationContext *context) const override;
    void loadBeforeShow(unsigned message) override;
    void shown(unsigned message) override;
    int screenType() const override;
    // The red notice that the server ended the user's login, as one wrapped paragraph.

    QLineEdit *userNameEdit() const { return m_userNameEdit; }
    QLineEdit *passwordEdit() const { return m_passwordEdit; }
    QPushButton *logInButton() const { return m_logInButton; }
    QLabel *errorMemo() const { return m_errorMemo; }
    // The login as last sent.
    const LoginCall *loginCall() const { return m_loginCall.get(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The notice that the user was logged out automatically.
    void showLogoutNotice();
    void logInButtonClick();

    QLabel *m_userNameLabel;
    QLabel *m_passwordLabel;
    QLineEdit *m_userNameEdit;
    QLineEdit *m_passwordEdit;
    QPushButton *m_logInButton;
    QLabel *m_errorMemo;
    std::unique_ptr<LoginCall> m_loginCall;
    std::unique_ptr<UserInfoQuery> m_userInfoQuery;
};
