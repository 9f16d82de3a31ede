#pragma once

#include "ui/Screen.h"

class QLabel;
class QPushButton;
class QTimer;

// Checks the configured access point before the user may log in: it starts the check by
// itself shortly after being shown, moves on to the login screen on success, and otherwise
// says so and offers to try again.
class ConnectingScreen : public Screen {
    Q_OBJECT

public:
    explicit ConnectingScreen(QWidget *owner);

    void setScreenProperty() override;
    void setControlVisible() override;
    void screenResize() override;
    void setWindowProperty(QWidget *window) override;
    void setFocusControl() override;
    bool load() override;
    TitleBarContent titleBar(const NavigationContext *context) const override;
    int screenType() const override;

    QLabel *connectingLabel() const { return m_connectingLabel; }
    QLabel *accessPointLabel() const { return m_accessPointLabel; }
    QPushButton *connectButton() const { return m_connectButton; }
    QTimer *connectTimer() const { return m_connectTimer; }

private:
    void connectTimerTimer();
    void connectToServer();
    void setLabelText(QLabel *label, const QString &text);

    QLabel *m_connectingLabel;
    QLabel *m_accessPointLabel;
    QPushButton *m_connectButton;
    QTimer *m_connectTimer;
};
