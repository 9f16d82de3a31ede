#include "screens/AccessPointScreen.h"

#include "core/Messages.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "screens/ScreenControls.h"
#include "screens/ScreenTexts.h"
#include "ui/SvgIcons.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace {

constexpr int LabelPointSize = 10;
constexpr int EditPointSize = 13;
constexpr int ButtonPointSize = 10;
// A TCP port has at most five digits.
constexpr int PortDigits = 5;
constexpr int MaxPort = 65535;

QLabel *CreateLabel(QWidget *AParent, const TResString &AText, QLineEdit *ABuddy,
                    const char *AName) {
    auto *label = new QLabel(GetResString(&AText), AParent);
    label->setObjectName(QString::fromLatin1(AName));
    label->setBuddy(ABuddy);
    return label;
}

QLineEdit *CreateEdit(QWidget *AParent, int AWidth, const char *AName) {
    auto *edit = new QLineEdit(AParent);
    edit->setObjectName(QString::fromLatin1(AName));
    edit->resize(AWidth, edit->height());
    return edit;
}

} // namespace

TPristupovyBodFrame::TPristupovyBodFrame(QWidget *AOwner)
    : TBaseFrame(AOwner), FAktivacniKlicEdit(CreateEdit(this, 150, "AktivacniKlicEdit")),
      FAdresaEdit(CreateEdit(this, 250, "AdresaEdit")), FPortEdit(CreateEdit(this, 80, "PortEdit")),
      FUlozitButton(new QPushButton(this)), FShowKeyAction(new QAction(this)),
      FShowKeyButton(new QToolButton(FAktivacniKlicEdit)) {
    resize(500, 300);
    FAktivacniKlicLabel =
        CreateLabel(this, rsAktivacniKlicLabel, FAktivacniKlicEdit, "AktivacniKlicLabel");
    FAdresaLabel = CreateLabel(this, rsAdresaLabel, FAdresaEdit, "AdresaLabel");
    FPortLabel = CreateLabel(this, rsPortLabel, FPortEdit, "PortLabel");
    FAktivacniKlicEdit->move(0, 90);

    // The activation key is the access point's credential: masked unless asked for.
    FAktivacniKlicEdit->setEchoMode(QLineEdit::Password);
    FShowKeyAction->setObjectName(QStringLiteral("ShowKeyAction"));
    FShowKeyAction->setCheckable(true);
    FShowKeyAction->setIcon(
        QIcon(RenderSvgIcon(QStringLiteral(":/vm_screens/icons/showkey.svg"), 24)));
    FShowKeyAction->setToolTip(GetResString(&rsShowAktivacniKlic));
    connect(FShowKeyAction, &QAction::toggled, this, &TPristupovyBodFrame::ShowKeyToggled);
    // A button of its own inside the edit, so that Tab reaches it and Space toggles it.
    FShowKeyButton->setObjectName(QStringLiteral("ShowKeyButton"));
    FShowKeyButton->setDefaultAction(FShowKeyAction);
    FShowKeyButton->setAutoRaise(true);
    FShowKeyButton->setFocusPolicy(Qt::StrongFocus);
    FShowKeyButton->setCursor(Qt::ArrowCursor);
    FShowKeyButton->setStyleSheet(
        QStringLiteral("QToolButton { border: 1px solid transparent; }"
                       "QToolButton:focus { border: 1px solid #287A38; }"));
    setTabOrder(FAktivacniKlicEdit, FShowKeyButton);
    setTabOrder(FShowKeyButton, FAdresaEdit);
    setTabOrder(FAdresaEdit, FPortEdit);
    setTabOrder(FPortEdit, FUlozitButton);

    FPortEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(PortDigits)), FPortEdit));
    FPortEdit->setMaxLength(PortDigits);

    FUlozitButton->setObjectName(QStringLiteral("UlozitButton"));
    FUlozitButton->setText(GetResString(&rsUlozitButton));
    connect(FUlozitButton, &QPushButton::clicked, this, &TPristupovyBodFrame::UlozitButtonClick);
}

void TPristupovyBodFrame::SetFrameProperty() {
    for (QLabel *label : {FAktivacniKlicLabel, FAdresaLabel, FPortLabel}) {
        SetPointSize(label, LabelPointSize);
        AutoSizeLabel(label);
    }
    for (QLineEdit *edit : {FAktivacniKlicEdit, FAdresaEdit, FPortEdit}) {
        SetPointSize(edit, EditPointSize);
        edit->resize(edit->width(), edit->sizeHint().height());
    }
    const int buttonSide = FAktivacniKlicEdit->height() - 4;
    FShowKeyButton->setGeometry(FAktivacniKlicEdit->width() - buttonSide - 2, 2, buttonSide,
                                buttonSide);
    FShowKeyButton->setIconSize(QSize(buttonSide - 6, buttonSide - 6));
    FAktivacniKlicEdit->setTextMargins(0, 0, buttonSide + 2, 0);
    SetPointSize(FUlozitButton, ButtonPointSize);
    FUlozitButton->resize(240, 35);

    const int labelLeft = (width() - FAdresaLabel->width() - FAdresaEdit->width() - 15) / 2;
    const int editLeft = labelLeft + FAdresaLabel->width() + 15;
    for (QLabel *label : {FAktivacniKlicLabel, FAdresaLabel, FPortLabel})
        label->move(labelLeft, label->y());
    for (QLineEdit *edit : {FAktivacniKlicEdit, FAdresaEdit, FPortEdit})
        edit->move(editLeft, edit->y());
    FUlozitButton->move(editLeft + FAdresaEdit->width() - FUlozitButton->width(),
                        FUlozitButton->y());

    FAdresaEdit->move(FAdresaEdit->x(),
                      FAktivacniKlicEdit->y() + FAktivacniKlicEdit->height() + 10);
    FPortEdit->move(FPortEdit->x(), FAdresaEdit->y() + FAdresaEdit->height() + 10);
    FUlozitButton->move(FUlozitButton->x(), FPortEdit->y() + FPortEdit->height() + 20);
    CentreLabelOnEdit(FAktivacniKlicLabel, FAktivacniKlicEdit);
    CentreLabelOnEdit(FAdresaLabel, FAdresaEdit);
    CentreLabelOnEdit(FPortLabel, FPortEdit);
}

bool TPristupovyBodFrame::SetData() {
    if (!TBaseFrame::SetData())
        return false;
    FAktivacniKlicEdit->setText(Settings->ActivationKey());
    FAdresaEdit->setText(Settings->TarvelAddress());
    FPortEdit->setText(Settings->GetTarvelPortStr());
    return true;
}

void TPristupovyBodFrame::SetFocusControl() {
    if (window()->isVisible())
        FAktivacniKlicEdit->setFocus();
}

void TPristupovyBodFrame::FrameResize() {
    CentreInParentForm();
}

int TPristupovyBodFrame::GetFrameScreenType() const {
    return WM_PRISTUPOVY_BOD;
}

QString TPristupovyBodFrame::AktivacniKlic() const {
    return FAktivacniKlicEdit->text().trimmed();
}

QString TPristupovyBodFrame::Adresa() const {
    return FAdresaEdit->text().trimmed();
}

int TPristupovyBodFrame::Port() const {
    bool isNumber = false;
    const int port = FPortEdit->text().trimmed().toInt(&isNumber);
    return isNumber ? port : 0;
}

bool TPristupovyBodFrame::CheckData() {
    if (AktivacniKlic().isEmpty()) {
        RejectInput(rsNoAktivacniKlic, FAktivacniKlicEdit);
        return false;
    }
    if (Adresa().isEmpty()) {
        RejectInput(rsNoAdresa, FAdresaEdit);
        return false;
    }
    if (Port() == 0) {
        RejectInput(rsNoPort, FPortEdit);
        return false;
    }
    // Five digits allow numbers that are no TCP port.
    if (Port() > MaxPort) {
        RejectInput(rsPortMimoRozsah, FPortEdit);
        return false;
    }
    return true;
}

void TPristupovyBodFrame::UlozitButtonClick() {
    if (!CheckData())
        return;
    Settings->SetActivationKey(AktivacniKlic());
    Settings->SetTarvelAddress(Adresa());
    Settings->SetTarvelPort(Port());
    if (!Settings->SaveConfiguration())
        return;
    PostToMainForm(WM_PRIPOJENI);
}

void TPristupovyBodFrame::ShowKeyToggled(bool AShown) {
    FAktivacniKlicEdit->setEchoMode(AShown ? QLineEdit::Normal : QLineEdit::Password);
    FShowKeyAction->setToolTip(GetResString(AShown ? &rsHideAktivacniKlic : &rsShowAktivacniKlic));
}

// Enter anywhere on the screen presses the save button.
void TPristupovyBodFrame::keyPressEvent(QKeyEvent *AEvent) {
    if (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) {
        FUlozitButton->click();
        return;
    }
    TBaseFrame::keyPressEvent(AEvent);
}
