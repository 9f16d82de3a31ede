/*
 * Shows the login form: two labelled edits, a login button and a hidden red notice, which
 * setScreenProperty lays out around the screen's centre. logInButtonClick checks the input and
 * sends a LoginCall. On success it loads the staff member's data with a UserInfoQuery keyed by the
 * login's data key and restarts navigation at the dashboard. While a call is pending, the typed
 * user name is kept as the login mark in the shared user access object, so load can fill it back
 * in after a failure. loadBeforeShow and shown react to the message that opened the screen: a
 * plain login loads the school options, and an automatic logout shows the notice.
 */
#include "screens/LoginScreen.h"

#include "core/Messages.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/DataModule.h"
#include "data/LoginQueries.h"
#include "data/Navigation.h"
#include "data/NavigationContext.h"
#include "data/SchoolOptions.h"
#include "data/UserAccess.h"
#include "screens/ScreenControls.h"
#include "screens/ScreenTexts.h"
#include "screens/ScreenTitles.h"
#include "ui/AccessibleRoles.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int LabelPointSize = 10;
constexpr int EditPointSize = 13;
constexpr int ButtonPointSize = 10;
constexpr int ErrorPointSize = 10;
constexpr QRgb ErrorTextColor = 0xFF0000;

// What the login sends besides the credentials: staff users, an interactive login.
const char *const UserTypes = "P";
const char *const LoginType = "H";

} // namespace

LoginScreen::LoginScreen(QWidget *owner)
    : Screen(owner), m_userNameLabel(new QLabel(this)), m_passwordLabel(new QLabel(this)),
      m_userNameEdit(new QLineEdit(this)), m_passwordEdit(new QLineEdit(this)),
      m_logInButton(new QPushButton(this)), m_errorMemo(new QLabel(this)),
      m_loginCall(std::make_unique<LoginCall>()),
      m_userInfoQuery(std::make_unique<UserInfoQuery>()) {
    resize(400, 220);
    m_userNameLabel->setObjectName(QStringLiteral("UzivatelskeJmenoLabel"));
    m_userNameLabel->setText(uiText(&textUserNameLabel));
    nameByLabel(m_userNameEdit, m_userNameLabel);
    m_passwordLabel->setObjectName(QStringLiteral("HesloLabel"));
    m_passwordLabel->setText(uiText(&textPasswordLabel));
    nameByLabel(m_passwordEdit, m_passwordLabel);

    m_userNameEdit->setObjectName(QStringLiteral("UzivatelskeJmenoEdit"));
    // Only the user name edit gets a fixed top (70); setScreenProperty places the password edit
    // and the button below it.
    m_userNameEdit->setGeometry(0, 70, 200, m_userNameEdit->height());
    m_passwordEdit->setObjectName(QStringLiteral("HesloEdit"));
    m_passwordEdit->resize(200, m_passwordEdit->height());
    m_passwordEdit->setEchoMode(QLineEdit::Password);

    m_logInButton->setObjectName(QStringLiteral("PrihlasitButton"));
    m_logInButton->setText(uiText(&textLogInButton));
    connect(m_logInButton, &QPushButton::clicked, this, &LoginScreen::logInButtonClick);

    m_errorMemo->setObjectName(QStringLiteral("ErrorMemo"));
    m_errorMemo->setGeometry(5, 5, 380, 50);
    m_errorMemo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_errorMemo->setWordWrap(true);
    // The notice text is set only here; showLogoutNotice strips its line breaks and shows it, and
    // setScreenProperty hides it again.
    m_errorMemo->setText(uiText(&textAutomaticLoggedOut));
    m_errorMemo->hide();
}

LoginScreen::~LoginScreen() = default;

void LoginScreen::setScreenProperty() {
    for (QLabel *label : {m_userNameLabel, m_passwordLabel}) {
        setPointSize(label, LabelPointSize);
        autoSizeLabel(label);
    }
    for (QLineEdit *edit : {m_userNameEdit, m_passwordEdit}) {
        setPointSize(edit, EditPointSize);
        // The height follows the new font's size hint; the width of 200 set in the constructor
        // stays.
        edit->resize(edit->width(), edit->sizeHint().height());
    }
    setPointSize(m_logInButton, ButtonPointSize);
    m_logInButton->resize(120, 35);
    setPointSize(m_errorMemo, ErrorPointSize);
    setTextColor(m_errorMemo, ErrorTextColor);

    // The label, a 15-pixel gap and the edit are centred as one block. With width 400, label 100
    // and edit 200: labelLeft = (400 - 100 - 200 - 15) / 2 = 42 and editLeft = 42 + 100 + 15 =
    // 157. Both labels take this left, computed from the user name label's width.
    const int labelLeft = (width() - m_userNameLabel->width() - m_userNameEdit->width() - 15) / 2;
    const int editLeft = labelLeft + m_userNameLabel->width() + 15;
    m_userNameLabel->move(labelLeft, m_userNameLabel->y());
    m_passwordLabel->move(labelLeft, m_passwordLabel->y());
    m_userNameEdit->move(editLeft, m_userNameEdit->y());
    m_passwordEdit->move(editLeft, m_userNameEdit->y() + m_userNameEdit->height() + 10);
    // The button's right edge lines up with the edits': 157 + 200 - 120 = 237 in the example
    // above, 20 pixels under the password edit.
    m_logInButton->move(editLeft + m_userNameEdit->width() - m_logInButton->width(),
                        m_passwordEdit->y() + m_passwordEdit->height() + 20);
    // Runs after the edits have moved, since it reads their final tops.
    centreLabelOnEdit(m_userNameLabel, m_userNameEdit);
    centreLabelOnEdit(m_passwordLabel, m_passwordEdit);
    m_errorMemo->hide();
}

bool LoginScreen::load() {
    if (!Screen::load())
        return false;
    // After a failed call the teacher types only the password again.
    m_userNameEdit->setText(g_userAccess->loginMark());
    m_passwordEdit->clear();
    return true;
}

void LoginScreen::setFocusControl() {
    // Focus is set only while the window is shown; when a user name is already filled in, typing
    // starts at the password.
    if (!window()->isVisible())
        return;
    if (m_userNameEdit->text().isEmpty())
        m_userNameEdit->setFocus();
    else
        m_passwordEdit->setFocus();
}

void LoginScreen::screenResize() {
    centreInParentWindow();
}

int LoginScreen::screenType() const {
    return WM_LOGIN;
}

void LoginScreen::showLogoutNotice() {
    // Removing the stored line breaks lets word wrap flow the notice as one paragraph in the
    // 380-pixel memo.
    QString text = m_errorMemo->text();
    text.remove(u'\r');
    text.remove(u'\n');
    m_errorMemo->setText(text);
    m_errorMemo->show();
}

bool LoginScreen::checkData() {
    // Both fields are checked trimmed, so blanks alone count as empty; the user name is reported
    // first, and rejectInput gets the edit to point at.
    if (m_userNameEdit->text().trimmed().isEmpty()) {
        rejectInput(textNoUserName, m_userNameEdit);
        return false;
    }
    if (m_passwordEdit->text().trimmed().isEmpty()) {
        rejectInput(textNoPassword, m_passwordEdit);
        return false;
    }
    return true;
}

void LoginScreen::logInButtonClick() {
    if (!checkData())
        return;
    // initData resets the call before it is filled from the edits and the settings; the same
    // trimmed values that passed checkData are sent.
    m_loginCall->initData();
    m_loginCall->setMark(m_userNameEdit->text().trimmed());
    m_loginCall->setPassword(m_passwordEdit->text().trimmed());
    m_loginCall->setActivationKey(g_settings->activationKey());
    m_loginCall->setUserTypes(QString::fromLatin1(UserTypes));
    m_loginCall->setAddressMAC(g_settings->macAddress());
    m_loginCall->setLoginType(QString::fromLatin1(LoginType));
    m_loginCall->setClientType(g_settings->client());
    // The mark is stored before the call runs, so a failing call leaves it for load to put back
    // into the user name edit.
    g_userAccess->setLoginMark(m_loginCall->mark());
    const bool sent = g_dataModule->run({m_loginCall.get()}, DataModule::RecordState::AsFilled);
    // The password is not kept once it has been sent.
    m_loginCall->setPassword(QString());
    // A call that did not run ends here with no message from this screen; a call that ran but
    // refused the credentials sends the user back to the password.
    if (!sent)
        return;
    if (!m_loginCall->isAuthorized()) {
        rejectInput(textInvalidLogin, m_passwordEdit);
        return;
    }
    // Only after authorisation is the login taken over and the mark cleared, so a later load of
    // this screen starts with an empty user name.
    g_userAccess->assignLogin(m_loginCall.get());
    g_userAccess->setLoginMark(QString());

    m_userInfoQuery->initData();
    // The user info query is keyed by the staff member key the server returned in the login call.
    m_userInfoQuery->setStaffMemberKey(m_loginCall->dataKey());
    if (!g_dataModule->run({m_userInfoQuery.get()}, DataModule::RecordState::AsFilled))
        return;
    g_userAccess->assignUser(m_userInfoQuery.get());

    // Earlier navigation history is dropped; the dashboard context becomes the only entry before
    // its message is posted.
    g_navigation->clear();
    auto dashboard = std::make_unique<NavigationContext>();
    dashboard->setMessage(WM_DASHBOARD);
    g_navigation->push(std::move(dashboard));
    postToMainWindow(WM_DASHBOARD);
}

// Enter in either edit presses the login button.
void LoginScreen::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // click() emits clicked, so Enter goes through the same checks as a mouse click.
        m_logInButton->click();
        return;
    }
    Screen::keyPressEvent(event);
}

TitleBarContent LoginScreen::titleBar(const NavigationContext *) const {
    // The context is not used: the title bar shows the school's name and year with the activation
    // key and menu actions.
    return TitleBarContent::shown(g_schoolOptions->schoolName(), schoolYearTitle(),
                                  {TitleBarAction::ActivationKey, TitleBarAction::Menu});
}

// The school's name and year head the login; after a failure or a logout they are already
// loaded, and a second failing call would only send the user here again.
void LoginScreen::loadBeforeShow(unsigned message) {
    if (message == WM_LOGIN)
        g_dataModule->loadOptions();
}

void LoginScreen::shown(unsigned message) {
    // Only the automatic logout message shows the notice; the other login messages leave it
    // hidden, as setScreenProperty left it.
    if (message == WM_LOGIN_LOGGED_OUT)
        showLogoutNotice();
}
