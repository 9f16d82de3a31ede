#include "screens/LoginScreen.h"

#include "core/Messages.h"
#include "core/NavigationContext.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/DataModule.h"
#include "data/LoginQueries.h"
#include "data/UserAccess.h"
#include "screens/ScreenControls.h"
#include "screens/ScreenTexts.h"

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
const char *const TypyUzivatelu = "P";
const char *const TypPrihlaseni = "H";

} // namespace

TPrihlaseniFrame::TPrihlaseniFrame(QWidget *AOwner)
    : TBaseFrame(AOwner), FUzivatelskeJmenoLabel(new QLabel(this)), FHesloLabel(new QLabel(this)),
      FUzivatelskeJmenoEdit(new QLineEdit(this)), FHesloEdit(new QLineEdit(this)),
      FPrihlasitButton(new QPushButton(this)), FErrorMemo(new QLabel(this)),
      FRecP(std::make_unique<TPrihlaseniRec>()), FRecU(std::make_unique<TUzivatelRec>()) {
    resize(400, 220);
    FUzivatelskeJmenoLabel->setObjectName(QStringLiteral("UzivatelskeJmenoLabel"));
    FUzivatelskeJmenoLabel->setText(GetResString(&rsUzivatelskeJmenoLabel));
    FUzivatelskeJmenoLabel->setBuddy(FUzivatelskeJmenoEdit);
    FHesloLabel->setObjectName(QStringLiteral("HesloLabel"));
    FHesloLabel->setText(GetResString(&rsHesloLabel));
    FHesloLabel->setBuddy(FHesloEdit);

    FUzivatelskeJmenoEdit->setObjectName(QStringLiteral("UzivatelskeJmenoEdit"));
    FUzivatelskeJmenoEdit->setGeometry(0, 70, 200, FUzivatelskeJmenoEdit->height());
    FHesloEdit->setObjectName(QStringLiteral("HesloEdit"));
    FHesloEdit->resize(200, FHesloEdit->height());
    FHesloEdit->setEchoMode(QLineEdit::Password);

    FPrihlasitButton->setObjectName(QStringLiteral("PrihlasitButton"));
    FPrihlasitButton->setText(GetResString(&rsPrihlasitButton));
    connect(FPrihlasitButton, &QPushButton::clicked, this, &TPrihlaseniFrame::PrihlasitButtonClick);

    FErrorMemo->setObjectName(QStringLiteral("ErrorMemo"));
    FErrorMemo->setGeometry(5, 5, 380, 50);
    FErrorMemo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    FErrorMemo->setWordWrap(true);
    FErrorMemo->setText(GetResString(&rsAutomatickyOdhlasen));
    FErrorMemo->hide();
}

TPrihlaseniFrame::~TPrihlaseniFrame() = default;

void TPrihlaseniFrame::SetFrameProperty() {
    for (QLabel *label : {FUzivatelskeJmenoLabel, FHesloLabel}) {
        SetPointSize(label, LabelPointSize);
        AutoSizeLabel(label);
    }
    for (QLineEdit *edit : {FUzivatelskeJmenoEdit, FHesloEdit}) {
        SetPointSize(edit, EditPointSize);
        edit->resize(edit->width(), edit->sizeHint().height());
    }
    SetPointSize(FPrihlasitButton, ButtonPointSize);
    FPrihlasitButton->resize(120, 35);
    SetPointSize(FErrorMemo, ErrorPointSize);
    SetTextColor(FErrorMemo, ErrorTextColor);

    const int labelLeft =
        (width() - FUzivatelskeJmenoLabel->width() - FUzivatelskeJmenoEdit->width() - 15) / 2;
    const int editLeft = labelLeft + FUzivatelskeJmenoLabel->width() + 15;
    FUzivatelskeJmenoLabel->move(labelLeft, FUzivatelskeJmenoLabel->y());
    FHesloLabel->move(labelLeft, FHesloLabel->y());
    FUzivatelskeJmenoEdit->move(editLeft, FUzivatelskeJmenoEdit->y());
    FHesloEdit->move(editLeft, FUzivatelskeJmenoEdit->y() + FUzivatelskeJmenoEdit->height() + 10);
    FPrihlasitButton->move(editLeft + FUzivatelskeJmenoEdit->width() - FPrihlasitButton->width(),
                           FHesloEdit->y() + FHesloEdit->height() + 20);
    CentreLabelOnEdit(FUzivatelskeJmenoLabel, FUzivatelskeJmenoEdit);
    CentreLabelOnEdit(FHesloLabel, FHesloEdit);
    FErrorMemo->hide();
}

bool TPrihlaseniFrame::SetData() {
    if (!TBaseFrame::SetData())
        return false;
    // After a failed call the teacher types only the password again.
    FUzivatelskeJmenoEdit->setText(UserAccess->ZnackaPrihlaseni());
    FHesloEdit->clear();
    return true;
}

void TPrihlaseniFrame::SetFocusControl() {
    if (!window()->isVisible())
        return;
    if (FUzivatelskeJmenoEdit->text().isEmpty())
        FUzivatelskeJmenoEdit->setFocus();
    else
        FHesloEdit->setFocus();
}

void TPrihlaseniFrame::FrameResize() {
    CentreInParentForm();
}

int TPrihlaseniFrame::GetFrameScreenType() const {
    return WM_PRIHLASENI;
}

void TPrihlaseniFrame::ShowErrorMessage() {
    QString text = FErrorMemo->text();
    text.remove(u'\r');
    text.remove(u'\n');
    FErrorMemo->setText(text);
    FErrorMemo->show();
}

bool TPrihlaseniFrame::CheckData() {
    if (FUzivatelskeJmenoEdit->text().trimmed().isEmpty()) {
        RejectInput(rsNoUzivatelskeJmeno, FUzivatelskeJmenoEdit);
        return false;
    }
    if (FHesloEdit->text().trimmed().isEmpty()) {
        RejectInput(rsNoHeslo, FHesloEdit);
        return false;
    }
    return true;
}

void TPrihlaseniFrame::PrihlasitButtonClick() {
    if (!CheckData())
        return;
    FRecP->InitData();
    FRecP->SetZnacka(FUzivatelskeJmenoEdit->text().trimmed());
    FRecP->SetHeslo(FHesloEdit->text().trimmed());
    FRecP->SetAktivacniKlic(Settings->ActivationKey());
    FRecP->SetTypyUzivatelu(QString::fromLatin1(TypyUzivatelu));
    FRecP->SetAdresaMAC(Settings->GetMACAddress());
    FRecP->SetTypPrihlaseni(QString::fromLatin1(TypPrihlaseni));
    FRecP->SetTypClient(Settings->GetClient());
    UserAccess->SetZnackaPrihlaseni(FRecP->Znacka());
    const bool sent = DataDM->ExecutePrihlaseni(FRecP.get());
    // The password is not kept once it has been sent.
    FRecP->SetHeslo(QString());
    if (!sent)
        return;
    if (!FRecP->IsAuthorized()) {
        RejectInput(rsNeplatnePrihlaseni, FHesloEdit);
        return;
    }
    UserAccess->AssignPrihlaseniRec(FRecP.get());
    UserAccess->SetZnackaPrihlaseni(QString());

    FRecU->InitData();
    FRecU->SetPKPracovnik(FRecP->PKData());
    if (!DataDM->LoadUzivatelRec(FRecU.get()))
        return;
    UserAccess->AssignUzivatelRec(FRecU.get());

    Settings->ClearActivityList();
    auto dashboard = std::make_unique<TActivityRec>();
    dashboard->SetMessage(WM_ROZCESTNIK);
    Settings->RegisterActivity(std::move(dashboard));
    PostToMainForm(WM_ROZCESTNIK);
}

// Enter in either edit presses the login button.
void TPrihlaseniFrame::keyPressEvent(QKeyEvent *AEvent) {
    if (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) {
        FPrihlasitButton->click();
        return;
    }
    TBaseFrame::keyPressEvent(AEvent);
}
