#include "screens/ConnectingScreen.h"

#include "core/Messages.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/DataModule.h"
#include "screens/ScreenControls.h"
#include "screens/ScreenTexts.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int PripojeniPointSize = 11;
constexpr int PristupovyBodPointSize = 9;
constexpr int ButtonPointSize = 10;
constexpr int CheckDelayMs = 50;

QString CheckingText(const QString &AKind) {
    return GetResStringFmt(&rsOvereniPristupovehoBodu, {AKind});
}

} // namespace

TPripojeniFrame::TPripojeniFrame(QWidget *AOwner)
    : TBaseFrame(AOwner), FPripojeniLabel(new QLabel(this)), FPristupovyBodLabel(new QLabel(this)),
      FPripojitButton(new QPushButton(this)), FPripojitTimer(new QTimer(this)) {
    resize(580, 580);
    FPripojeniLabel->setObjectName(QStringLiteral("PripojeniLabel"));
    FPripojeniLabel->setAlignment(Qt::AlignHCenter);
    FPristupovyBodLabel->setObjectName(QStringLiteral("PristupovyBodLabel"));
    FPristupovyBodLabel->setAlignment(Qt::AlignHCenter);
    FPripojitButton->setObjectName(QStringLiteral("PripojitButton"));
    FPripojitButton->setText(GetResString(&rsPripojitButton));
    connect(FPripojitButton, &QPushButton::clicked, this, &TPripojeniFrame::Pripojit);
    FPripojitTimer->setObjectName(QStringLiteral("PripojitTimer"));
    FPripojitTimer->setSingleShot(true);
    FPripojitTimer->setInterval(CheckDelayMs);
    connect(FPripojitTimer, &QTimer::timeout, this, &TPripojeniFrame::PripojitTimerTimer);
}

void TPripojeniFrame::SetFrameProperty() {
    SetBackgroundColor(QColor::fromRgb(ScreenBackgroundColor));
    SetPointSize(FPripojeniLabel, PripojeniPointSize);
    SetTextColor(FPripojeniLabel, SecondaryTextColor);
    SetPointSize(FPristupovyBodLabel, PristupovyBodPointSize);
    SetTextColor(FPristupovyBodLabel, SecondaryTextColor);
    SetPointSize(FPripojitButton, ButtonPointSize);
    FPripojitButton->resize(240, 35);

    AutoSizeLabel(FPripojeniLabel);
    AutoSizeLabel(FPristupovyBodLabel);
    FPripojeniLabel->move(FPripojeniLabel->x(), 10);
    FPristupovyBodLabel->move(FPristupovyBodLabel->x(),
                              FPripojeniLabel->y() + FPripojeniLabel->height() + 5);
    FPripojitButton->move(FPripojitButton->x(),
                          FPristupovyBodLabel->y() + FPristupovyBodLabel->height() + 20);
    FrameResize();
}

void TPripojeniFrame::SetControlVisible() {}

void TPripojeniFrame::SetFormProperty(QWidget *AForm) {
    PlaceFullHeight(AForm, false);
}

void TPripojeniFrame::SetFocusControl() {}

int TPripojeniFrame::GetFrameScreenType() const {
    return WM_PRIPOJENI;
}

void TPripojeniFrame::FrameResize() {
    TBaseFrame::FrameResize();
    for (QWidget *control :
         std::initializer_list<QWidget *>{FPripojeniLabel, FPristupovyBodLabel, FPripojitButton})
        CentreHorizontally(control, width());
}

bool TPripojeniFrame::SetData() {
    bool result = TBaseFrame::SetData();
    if (result) {
        SetLabelText(FPripojeniLabel, CheckingText(QString()));
        SetLabelText(FPristupovyBodLabel, QString());
        FPripojitButton->setEnabled(false);
        SetLabelText(FPripojeniLabel, CheckingText(GetResString(&rsPrimyPristupovyBod)));
        SetLabelText(FPristupovyBodLabel,
                     GetResStringFmt(&rsPristupovyBodAdresa,
                                     {Settings->TarvelAddress(), Settings->GetTarvelPortStr()}));
        FPripojitTimer->start();
    }
    FrameResize();
    return result;
}

void TPripojeniFrame::PripojitTimerTimer() {
    FPripojitTimer->stop();
    Pripojit();
}

// The check blocks the user interface, so the texts are painted before it starts.
void TPripojeniFrame::Pripojit() {
    SetLabelText(FPripojeniLabel, CheckingText(GetResString(&rsPrimyPristupovyBod)));
    FPripojitButton->setEnabled(false);
    FrameResize();
    repaint();

    const bool ok = DataDM->StartCommunication();
    if (ok) {
        PostToMainForm(WM_PRIHLASENI);
        return;
    }
    SetLabelText(FPripojeniLabel, GetResString(&rsSelhalaKomunikace));
    FPripojitButton->setEnabled(true);
    FrameResize();
}

// The labels size themselves to their text.
void TPripojeniFrame::SetLabelText(QLabel *ALabel, const QString &AText) {
    ALabel->setText(AText);
    AutoSizeLabel(ALabel);
}
