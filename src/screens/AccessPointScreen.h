#pragma once

#include "ui/Screen.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// Where the user enters the access point: the activation key the school issued, the address
// of the server's web service and its port. Saving writes the configuration and moves on to
// the connection screen; it is the only way out.
class AccessPointScreen : public Screen {
    Q_OBJECT

public:
    explicit AccessPointScreen(QWidget *owner);

    void setScreenProperty() override;
    bool checkData() override;
    void screenResize() override;
    void setFocusControl() override;
    bool load() override;
    TitleBarContent titleBar(const NavigationContext *context) const override;
    int screenType() const override;

    QLineEdit *activationKeyEdit() const { return m_activationKeyEdit; }
    QLineEdit *addressEdit() const { return m_addressEdit; }
    QLineEdit *portEdit() const { return m_portEdit; }
    QPushButton *saveButton() const { return m_saveButton; }
    // Shows or masks the activation key.
    QAction *showKeyAction() const { return m_showKeyAction; }
    QToolButton *showKeyButton() const { return m_showKeyButton; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void saveButtonClick();
    void showKeyToggled(bool shown);
    QString activationKey() const;
    QString address() const;
    int port() const;

    QLabel *m_activationKeyLabel;
    QLabel *m_addressLabel;
    QLabel *m_portLabel;
    QLineEdit *m_activationKeyEdit;
    QLineEdit *m_addressEdit;
    QLineEdit *m_portEdit;
    QPushButton *m_saveButton;
    QAction *m_showKeyAction;
    QToolButton *m_showKeyButton;
};
