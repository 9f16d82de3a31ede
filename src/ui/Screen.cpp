#include "ui/Screen.h"

#include "core/Messages.h"
#include "core/NavigationContext.h"
#include "core/Settings.h"
#include "ui/ScreenFonts.h"
#include "ui/WindowMessageEvent.h"

#include <QLabel>

#include <algorithm>

int TitleBarHeight = 50;

namespace {

const char *const PrazdnyText = "Žádné položky";

} // namespace

TBaseFrame::TBaseFrame(QWidget *AOwner) : QWidget(AOwner), FPrazdnyLabel(new QLabel(this)) {
    resize(600, 400);
    FPrazdnyLabel->setObjectName(QStringLiteral("PrazdnyLabel"));
    FPrazdnyLabel->setText(QString::fromUtf8(PrazdnyText));
    FPrazdnyLabel->move(212, 10);
    FPrazdnyLabel->adjustSize();
    FPrazdnyLabel->hide();
}

TBaseFrame::~TBaseFrame() {
    // The pickers live in the main window, not in this screen, but go with it.
    for (const QPointer<TBaseFrame> &picker : std::as_const(FPickers))
        delete picker.data();
}

void TBaseFrame::SetFrameProperty() {}

void TBaseFrame::SetControlVisible() {}

void TBaseFrame::SetActivityItem() {}

bool TBaseFrame::CheckData() {
    return true;
}

void TBaseFrame::FrameResize() {
    FPrazdnyLabel->move((width() - FPrazdnyLabel->width()) / 2, FPrazdnyLabel->y());
}

void TBaseFrame::SetFormProperty(QWidget *AForm) {
    if (AForm == nullptr)
        return;
    move((AForm->width() - width()) / 2, (AForm->height() - height()) / 2);
}

bool TBaseFrame::IsVyberData() const {
    return false;
}

void TBaseFrame::SetFocusControl() {}

void TBaseFrame::Refresh() {}

bool TBaseFrame::SetData() {
    return true;
}

bool TBaseFrame::GetData() {
    return true;
}

int TBaseFrame::GetFrameScreenType() const {
    return SCREEN_NONE;
}

void TBaseFrame::ExecuteKeyDown(QKeyEvent *) {}

QAbstractScrollArea *TBaseFrame::WheelScrollBox() const {
    return nullptr;
}

bool TBaseFrame::IsTridniKnihaZaznamZapis() const {
    return false;
}

bool TBaseFrame::IsTridniKnihaZaznamAbsence() const {
    return false;
}

bool TBaseFrame::IsAddColumnKeyScreen() const {
    return false;
}

void TBaseFrame::ShowErrorMessage() {}

void TBaseFrame::GoingBack() {}

QRect TBaseFrame::FreeClientRect(const QWidget *AForm) {
    if (AForm == nullptr)
        return QRect();
    return QRect(0, TitleBarHeight, AForm->width(), AForm->height() - TitleBarHeight);
}

void TBaseFrame::PlaceFullHeight(QWidget *AForm, bool ACentrePrazdny) {
    if (AForm == nullptr)
        return;
    setGeometry(FreeClientRect(AForm));
    FFillsForm = true;
    if (ACentrePrazdny)
        TBaseFrame::FrameResize();
}

void TBaseFrame::SetListScreenAppearance() {
    SetBackgroundColor(QColor::fromRgb(ScreenBackgroundColor));
    QFont font = FPrazdnyLabel->font();
    font.setPointSize(PrazdnyLabelPointSize);
    FPrazdnyLabel->setFont(font);
    QPalette palette = FPrazdnyLabel->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(SecondaryTextColor));
    FPrazdnyLabel->setPalette(palette);
    FPrazdnyLabel->adjustSize();
    MakeRoomForCapitalAccents(FPrazdnyLabel);
}

void TBaseFrame::SetBackgroundColor(const QColor &AColor) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, AColor);
    setPalette(palette);
    setAutoFillBackground(true);
}

void TBaseFrame::CentreInParentForm() {
    if (IsParentForm())
        TBaseFrame::SetFormProperty(parentWidget());
}

bool TBaseFrame::IsParentForm() const {
    return parentWidget() != nullptr && parentWidget()->isWindow();
}

void TBaseFrame::PostToMainForm(unsigned AMsg, qintptr AWParam, qintptr ALParam) {
    if (parentWidget() != nullptr)
        PostWindowMessage(window(), AMsg, AWParam, ALParam);
}

void TBaseFrame::RejectInput(const TResString &AMessage, QWidget *AControl) {
    ShowErrorRes(&AMessage);
    if (AControl != nullptr)
        AControl->setFocus();
}

bool TBaseFrame::OpenNextScreen(std::initializer_list<quint32> AServed,
                                std::unique_ptr<TActivityRec> ANext, quint32 AMessage,
                                const std::function<void(TActivityRec &)> &AAddChoice,
                                int ATypAktivni, int APKAktivni1, int APKAktivni2) {
    TActivityRec *current = Settings->GetCurrentActivity();
    if (current == nullptr || ANext == nullptr ||
        std::find(AServed.begin(), AServed.end(), current->Message()) == AServed.end())
        return false;
    current->SetTypAktivni(TypAktivniRadek);
    current->SetPKAktivni1(0);
    current->SetPKAktivni2(0);
    if (!ANext->Assign(current))
        return false;
    if (AAddChoice)
        AAddChoice(*ANext);
    ANext->SetMessage(AMessage);
    current->SetTypAktivni(ATypAktivni);
    current->SetPKAktivni1(APKAktivni1);
    current->SetPKAktivni2(APKAktivni2);
    if (!Settings->RegisterActivity(std::move(ANext)))
        return false;
    PostToMainForm(AMessage);
    return true;
}

void TBaseFrame::ShowPicker(TBaseFrame *APicker) {
    if (APicker == nullptr)
        return;
    APicker->SetFormProperty(window());
    APicker->raise();
    APicker->show();
    APicker->SetFocusControl();
}

void TBaseFrame::HidePicker(TBaseFrame *APicker) {
    if (APicker == nullptr)
        return;
    APicker->hide();
    SetFocusControl();
}

bool TBaseFrame::IsPickerShown() const {
    for (const QPointer<TBaseFrame> &picker : FPickers)
        if (picker != nullptr && picker->isVisibleTo(window()))
            return true;
    return false;
}

bool TBaseFrame::WindowMessage(const TWindowMessageEvent &) {
    return false;
}

bool TBaseFrame::event(QEvent *AEvent) {
    if (const TWindowMessageEvent *message = AsWindowMessage(AEvent)) {
        WindowMessage(*message);
        return true;
    }
    return QWidget::event(AEvent);
}
