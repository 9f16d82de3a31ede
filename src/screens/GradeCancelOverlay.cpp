#include "screens/GradeCancelOverlay.h"

#include "core/Messages.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/DataModule.h"
#include "data/GradeSheetContext.h"
#include "data/GradingItems.h"
#include "data/GradingQueries.h"
#include "data/UserAccess.h"
#include "screens/GradingTexts.h"
#include "screens/ScreenControls.h"
#include "ui/PaintBox.h"
#include "ui/RowCanvas.h"
#include "ui/ScreenFonts.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr int DesignWidth = 550;
constexpr int DesignHeight = 140;
constexpr int ZakBoxFontPixels = 12;
constexpr int ButtonPointSize = 10;
constexpr int ButtonWidth = 120;
constexpr int ButtonHeight = 35;
// WM_VYBER_SELECT's first parameter for the grade sheet: the cancel overlay.
constexpr qintptr VyberZruseni = 2;

} // namespace

TPrubeznaZnamkaZruseniFrame::TPrubeznaZnamkaZruseniFrame(QWidget *AOwner)
    : TBaseFrame(AOwner),
      FZakBox(new TPaintBox(
          this, [this](QPainter &APainter, const QRect &ABox) { ZakBoxPaint(APainter, ABox); })),
      FZrusitButton(new QPushButton(GetResString(&rsZrusitHodnoceni), this)),
      FStornoButton(new QPushButton(GetResString(&rsZruseniStorno), this)),
      FRecKU(std::make_unique<TKlasifikaceUpravaRec>()) {
    resize(DesignWidth, DesignHeight);
    FZakBox->setObjectName(QStringLiteral("ZakBox"));
    FZakBox->setFont(ScreenFont(ZakBoxFontPixels));
    FZrusitButton->setObjectName(QStringLiteral("ZrusitButton"));
    FStornoButton->setObjectName(QStringLiteral("StornoButton"));
    // Enter presses the focused button: "Zrušit hodnocení" unless the teacher moved to
    // "Stornn".
    FZrusitButton->setDefault(true);
    FZrusitButton->setAutoDefault(true);
    FStornoButton->setAutoDefault(true);
    FZrusitButton->installEventFilter(this);
    connect(FZrusitButton, &QPushButton::clicked, this, [this] { ZrusitButtonClick(); });
    connect(FStornoButton, &QPushButton::clicked, this, [this] { StornoButtonClick(); });
    setTabOrder(FZrusitButton, FStornoButton);
}

TPrubeznaZnamkaZruseniFrame::~TPrubeznaZnamkaZruseniFrame() = default;

void TPrubeznaZnamkaZruseniFrame::SetFrameProperty() {
    FZakPainter.InitItemSizes(FZakBox->font());
    FZakBox->setGeometry(0, 0, width(), FZakPainter.RowHeight());
    const int buttonTop = FZakBox->height() + 20;
    SetButtonSize({FZrusitButton, FStornoButton}, ButtonPointSize, ButtonWidth, ButtonHeight);
    FStornoButton->move(width() - ButtonWidth - 15, buttonTop);
    FZrusitButton->move(FStornoButton->x() - ButtonWidth - 15, buttonTop);
    resize(DesignWidth, FZakBox->height() + ButtonHeight + 30);
}

void TPrubeznaZnamkaZruseniFrame::SetFormProperty(QWidget *AForm) {
    TBaseFrame::SetFormProperty(AForm);
}

void TPrubeznaZnamkaZruseniFrame::SetFocusControl() {
    if (parentWidget() != nullptr && parentWidget()->isVisible())
        FZrusitButton->setFocus();
}

bool TPrubeznaZnamkaZruseniFrame::SetSeznamPrubeznaZakRec(const TSeznamPrubeznaZakRec *ARecSPZ) {
    if (ARecSPZ == nullptr)
        return false;
    FRecSPZ = ARecSPZ->Duplicate();
    FZakBox->update();
    return FRecSPZ != nullptr;
}

// The button face with a grey border over the whole overlay.
void TPrubeznaZnamkaZruseniFrame::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    painter.setPen(QColor::fromRgb(SecondaryTextColor));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TPrubeznaZnamkaZruseniFrame::ZakBoxPaint(QPainter &APainter, const QRect &ABox) {
    TRowCanvas canvas(APainter, FZakBox->font());
    canvas.Fill(ABox, ScreenBackgroundColor);
    APainter.setPen(QColor::fromRgb(SecondaryTextColor));
    APainter.drawRect(ABox.adjusted(0, 0, -1, -1));
    FZakPainter.DrawTexts(canvas, ABox, TPrubeznaZakPainter::Texts(FRecSPZ.get()));
}

bool TPrubeznaZnamkaZruseniFrame::ZrusitZnamku() {
    const auto *current =
        dynamic_cast<const TPrubeznaActivityRec *>(Settings->GetCurrentActivity());
    if (FRecSPZ == nullptr || current == nullptr || current->RecSS() == nullptr)
        return false;
    // Only pupil, subject and column: everything else goes as null.
    FRecKU->SetPKZak(FRecSPZ->FPKZak);
    FRecKU->SetPKUcitel(0);
    FRecKU->SetPKPredmet(current->PKPredmet());
    FRecKU->SetPKTrida(0);
    FRecKU->SetPKSloupec(current->RecSS()->FPKSloupec);
    FRecKU->SetPKZnamka(0);
    FRecKU->SetPKZkouseni(0);
    FRecKU->SetDatum(QDate());
    FRecKU->SetPoznamka(QString());
    FRecKU->SetPKUzivInet(UserAccess->PKUzivatel());
    FRecKU->SetClient(Settings->GetClient());
    if (!DataDM->SavePrubeznaUprava(FRecKU.get()))
        return false;
    if (FRecKU->Zmeneno() != 1) {
        ShowErrorRes(&rsZnamkaNezrusena);
        return false;
    }
    return true;
}

void TPrubeznaZnamkaZruseniFrame::ZrusitButtonClick() {
    if (ZrusitZnamku())
        PostToMainForm(WM_VYBER_SELECT, VyberZruseni, 0);
}

void TPrubeznaZnamkaZruseniFrame::StornoButtonClick() {
    PostToMainForm(WM_VYBER_CANCEL);
}

// The release of the Enter that pressed the button reaches nothing after it.
bool TPrubeznaZnamkaZruseniFrame::eventFilter(QObject *AWatched, QEvent *AEvent) {
    if (AWatched == FZrusitButton && AEvent->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(AEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return TBaseFrame::eventFilter(AWatched, AEvent);
}
