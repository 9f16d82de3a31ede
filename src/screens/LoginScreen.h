#pragma once

#include "ui/Screen.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class TPrihlaseniRec;
class TUzivatelRec;

// Logs the teacher in: user name and password go to the server with the access point's
// activation key; on success the teacher's name is loaded, a fresh navigation stack starts
// with the dashboard's context and the dashboard opens.
class TPrihlaseniFrame : public TBaseFrame {
    Q_OBJECT

public:
    explicit TPrihlaseniFrame(QWidget *AOwner);
    ~TPrihlaseniFrame() override;

    void SetFrameProperty() override;
    bool CheckData() override;
    void FrameResize() override;
    void SetFocusControl() override;
    bool SetData() override;
    int GetFrameScreenType() const override;
    // The red notice that the server ended the user's login, as one wrapped paragraph.
    void ShowErrorMessage() override;

    QLineEdit *UzivatelskeJmenoEdit() const { return FUzivatelskeJmenoEdit; }
    QLineEdit *HesloEdit() const { return FHesloEdit; }
    QPushButton *PrihlasitButton() const { return FPrihlasitButton; }
    QLabel *ErrorMemo() const { return FErrorMemo; }
    // The login as last sent.
    const TPrihlaseniRec *PrihlaseniRec() const { return FRecP.get(); }

protected:
    void keyPressEvent(QKeyEvent *AEvent) override;

private:
    void PrihlasitButtonClick();

    QLabel *FUzivatelskeJmenoLabel;
    QLabel *FHesloLabel;
    QLineEdit *FUzivatelskeJmenoEdit;
    QLineEdit *FHesloEdit;
    QPushButton *FPrihlasitButton;
    QLabel *FErrorMemo;
    std::unique_ptr<TPrihlaseniRec> FRecP;
    std::unique_ptr<TUzivatelRec> FRecU;
};
