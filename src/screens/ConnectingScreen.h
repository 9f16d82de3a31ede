#pragma once

#include "ui/Screen.h"

class QLabel;
class QPushButton;
class QTimer;

// Checks the configured access point before the user may log in: it starts the check by
// itself shortly after being shown, moves on to the login screen on success, and otherwise
// says so and offers to try again.
class TPripojeniFrame : public TBaseFrame {
    Q_OBJECT

public:
    explicit TPripojeniFrame(QWidget *AOwner);

    void SetFrameProperty() override;
    void SetControlVisible() override;
    void FrameResize() override;
    void SetFormProperty(QWidget *AForm) override;
    void SetFocusControl() override;
    bool SetData() override;
    int GetFrameScreenType() const override;

    QLabel *PripojeniLabel() const { return FPripojeniLabel; }
    QLabel *PristupovyBodLabel() const { return FPristupovyBodLabel; }
    QPushButton *PripojitButton() const { return FPripojitButton; }
    QTimer *PripojitTimer() const { return FPripojitTimer; }

private:
    void PripojitTimerTimer();
    void Pripojit();
    void SetLabelText(QLabel *ALabel, const QString &AText);

    QLabel *FPripojeniLabel;
    QLabel *FPristupovyBodLabel;
    QPushButton *FPripojitButton;
    QTimer *FPripojitTimer;
};
