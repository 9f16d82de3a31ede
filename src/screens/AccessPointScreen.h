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
class TPristupovyBodFrame : public TBaseFrame {
    Q_OBJECT

public:
    explicit TPristupovyBodFrame(QWidget *AOwner);

    void SetFrameProperty() override;
    bool CheckData() override;
    void FrameResize() override;
    void SetFocusControl() override;
    bool SetData() override;
    int GetFrameScreenType() const override;

    QLineEdit *AktivacniKlicEdit() const { return FAktivacniKlicEdit; }
    QLineEdit *AdresaEdit() const { return FAdresaEdit; }
    QLineEdit *PortEdit() const { return FPortEdit; }
    QPushButton *UlozitButton() const { return FUlozitButton; }
    // Shows or masks the activation key.
    QAction *ShowKeyAction() const { return FShowKeyAction; }
    QToolButton *ShowKeyButton() const { return FShowKeyButton; }

protected:
    void keyPressEvent(QKeyEvent *AEvent) override;

private:
    void UlozitButtonClick();
    void ShowKeyToggled(bool AShown);
    QString AktivacniKlic() const;
    QString Adresa() const;
    int Port() const;

    QLabel *FAktivacniKlicLabel;
    QLabel *FAdresaLabel;
    QLabel *FPortLabel;
    QLineEdit *FAktivacniKlicEdit;
    QLineEdit *FAdresaEdit;
    QLineEdit *FPortEdit;
    QPushButton *FUlozitButton;
    QAction *FShowKeyAction;
    QToolButton *FShowKeyButton;
};
