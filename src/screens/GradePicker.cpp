#include "screens/GradePicker.h"

#include "core/Messages.h"
#include "core/WindowMessages.h"
#include "data/CodeListItems.h"
#include "data/DataModule.h"
#include "screens/GradingTexts.h"
#include "ui/OwnerDrawnList.h"
#include "ui/PaintBox.h"
#include "ui/RowCanvas.h"
#include "ui/ScreenFonts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace {

constexpr int DesignWidth = 300;
constexpr int DesignHeight = 450;
constexpr int InfoPanelHeight = 40;
constexpr int ListFontPixels = 12;
constexpr int ZnamkaPointSize = 14;
constexpr QRgb InfoPanelColor = 0xC0C0C0;
constexpr QRgb SelectedColor = 0x3399FF;
constexpr QRgb RowColor = 0xFFFFFF;
constexpr QRgb SelectedTextColor = 0xFFFFFF;
// Which picker reports in WM_VYBER_SELECT's first parameter.
constexpr int VyberZnamka = 1;

} // namespace

TVyberPrubeznaZnamkyFrame::TVyberPrubeznaZnamkyFrame(QWidget *AOwner)
    : TBaseFrame(AOwner), FInfoPanel(new QWidget(this)), FSeznamListBox(new TOwnerDrawnList(this)) {
    resize(DesignWidth, DesignHeight);
    FInfoPanel->setObjectName(QStringLiteral("InfoPanel"));
    FInfoPaintBox = new TPaintBox(FInfoPanel, [this](QPainter &APainter, const QRect &ARect) {
        InfoPaintBoxPaint(APainter, ARect);
    });
    FInfoPaintBox->setObjectName(QStringLiteral("InfoPaintBox"));
    FSeznamListBox->setObjectName(QStringLiteral("SeznamListBox"));
    FSeznamListBox->setFont(ScreenFont(ListFontPixels));
    // The overlay's list keeps a thin border, so that it stands out from the sheet below.
    FSeznamListBox->setFrameShape(QFrame::Box);
    FSeznamListBox->setLineWidth(1);
    FZnamkaHeight = TRowCanvas::TextHeight(FSeznamListBox->font(), ZnamkaPointSize);
    FTitleHeight = FZnamkaHeight;
    FSeznamListBox->SetItemHeight(FZnamkaHeight + 21);
    FSeznamListBox->SetDrawItem(
        [this](QPainter &APainter, const QRect &ARect, int AIndex, bool ASelected) {
            SeznamListBoxDrawItem(APainter, ARect, AIndex, ASelected);
        });
    connect(FSeznamListBox, &TOwnerDrawnList::ItemKeyUp, this, [this](int AKey) {
        if (AKey != Qt::Key_Delete)
            ReportItem(FSeznamListBox->ItemIndex(), true);
    });
    connect(FSeznamListBox, &TOwnerDrawnList::ItemMouseUp, this,
            [this](int AIndex, Qt::MouseButton) { ReportItem(AIndex, false); });
    setFocusPolicy(Qt::StrongFocus);
    PrazdnyLabel()->raise();
}

TVyberPrubeznaZnamkyFrame::~TVyberPrubeznaZnamkyFrame() = default;

void TVyberPrubeznaZnamkyFrame::SetFrameProperty() {
    SetListScreenAppearance();
}

void TVyberPrubeznaZnamkyFrame::SetControlVisible() {
    const bool hasItems = FSeznamListBox->Count() > 0;
    FSeznamListBox->setVisible(hasItems);
    PrazdnyLabel()->setVisible(!hasItems);
}

void TVyberPrubeznaZnamkyFrame::resizeEvent(QResizeEvent *AEvent) {
    TBaseFrame::resizeEvent(AEvent);
    FInfoPanel->setGeometry(0, 0, width(), InfoPanelHeight);
    FInfoPaintBox->setGeometry(FInfoPanel->rect());
    FSeznamListBox->setGeometry(0, InfoPanelHeight, width(), height() - InfoPanelHeight);
}

// As high as its rows (five headings without any), never past the window below the title bar,
// and centred in the window.
void TVyberPrubeznaZnamkyFrame::SetFormProperty(QWidget *AForm) {
    if (AForm == nullptr)
        return;
    const int count = FSeznamListBox->Count();
    int newHeight = count > 0 ? count * FSeznamListBox->ItemHeight() +
                                    4 * FSeznamListBox->frameWidth() + InfoPanelHeight
                              : 5 * InfoPanelHeight;
    if (newHeight >= AForm->height())
        newHeight = AForm->height() - TitleBarHeight;
    resize(DesignWidth, newHeight);
    TBaseFrame::SetFormProperty(AForm);
    PrazdnyLabel()->move((width() - PrazdnyLabel()->width()) / 2, InfoPanelHeight + 10);
}

void TVyberPrubeznaZnamkyFrame::SetFocusControl() {
    if (parentWidget() != nullptr && parentWidget()->isVisible() && FSeznamListBox->isVisible())
        FSeznamListBox->setFocus();
    else
        setFocus();
}

bool TVyberPrubeznaZnamkyFrame::SetData() {
    bool result = TBaseFrame::SetData();
    FSeznamListBox->Clear();
    SetControlVisible();
    FZnamkyList = DataDM->PrubeznaZnamkyList();
    if (result && FZnamkyList != nullptr) {
        for (const auto &znamka : *FZnamkyList)
            if (znamka != nullptr)
                FSeznamListBox->AddItem(znamka->Zkratka(), znamka.get());
        FSeznamListBox->SetItemIndex(FSeznamListBox->Count() > 0 ? 0 : -1);
    }
    SetControlVisible();
    return result;
}

void TVyberPrubeznaZnamkyFrame::keyPressEvent(QKeyEvent *AEvent) {
    if (!AEvent->isAutoRepeat())
        FKeyUpGuard.KeyDown(AEvent);
    TBaseFrame::keyPressEvent(AEvent);
}

void TVyberPrubeznaZnamkyFrame::keyReleaseEvent(QKeyEvent *AEvent) {
    if (FKeyUpGuard.KeyUp(AEvent) && AEvent->key() != Qt::Key_Delete) {
        ReportItem(-1, true);
        return;
    }
    TBaseFrame::keyReleaseEvent(AEvent);
}

void TVyberPrubeznaZnamkyFrame::focusOutEvent(QFocusEvent *AEvent) {
    FKeyUpGuard.Reset();
    TBaseFrame::focusOutEvent(AEvent);
}

bool TVyberPrubeznaZnamkyFrame::SetPKZnamka(int APKZnamka) {
    if (FSeznamListBox->Count() == 0)
        return true;
    int found = 0;
    for (int i = 0; APKZnamka != 0 && i < FSeznamListBox->Count(); ++i)
        if (FSeznamListBox->ItemObject<TPrubeznaZnamkaRec>(i)->PKZnamka() == APKZnamka) {
            found = i;
            break;
        }
    FSeznamListBox->SetItemIndex(found);
    FSeznamListBox->ScrollIntoView(found);
    return true;
}

int TVyberPrubeznaZnamkyFrame::GetPKZnamka() const {
    const auto *znamka =
        FSeznamListBox->ItemObject<TPrubeznaZnamkaRec>(FSeznamListBox->ItemIndex());
    return znamka != nullptr ? znamka->PKZnamka() : 0;
}

void TVyberPrubeznaZnamkyFrame::ReportItem(int AIndex, bool AByKeyboard) {
    // The sheet reads the grade through GetPKZnamka: the reported row is the selected one.
    if (AIndex >= 0 && AIndex < FSeznamListBox->Count()) {
        FSeznamListBox->SetItemIndex(AIndex);
        PostToMainForm(WM_VYBER_SELECT, VyberZnamka, AByKeyboard ? 1 : 0);
    } else {
        PostToMainForm(WM_VYBER_CANCEL);
    }
}

void TVyberPrubeznaZnamkyFrame::InfoPaintBoxPaint(QPainter &APainter, const QRect &ABox) {
    APainter.fillRect(ABox, QColor::fromRgb(InfoPanelColor));
    APainter.setPen(QColor::fromRgb(SecondaryTextColor));
    APainter.drawRect(ABox.adjusted(0, 0, -1, -1));
    TRowCanvas canvas(APainter, FSeznamListBox->font());
    canvas.SetFont(ZnamkaPointSize, false, MainTextColor);
    canvas.TextOut(20, (ABox.height() - FTitleHeight) / 2,
                   canvas.Fit(GetResString(&rsZnamkaTitle), ABox.width() - 40));
}

void TVyberPrubeznaZnamkyFrame::SeznamListBoxDrawItem(QPainter &APainter, const QRect &ARect,
                                                      int AIndex, bool ASelected) {
    TRowCanvas canvas(APainter, FSeznamListBox->font());
    canvas.Fill(ARect, ASelected ? SelectedColor : RowColor);
    if (const auto *znamka = FSeznamListBox->ItemObject<TPrubeznaZnamkaRec>(AIndex)) {
        canvas.SetFont(ZnamkaPointSize, false, ASelected ? SelectedTextColor : MainTextColor);
        canvas.TextOut(ARect.left() + 20, ARect.top() + 10,
                       canvas.Fit(znamka->Zkratka(), ARect.width() - 40));
    }
    canvas.BottomLine(ARect);
}
