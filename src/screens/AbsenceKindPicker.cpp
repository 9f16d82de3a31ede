#include "screens/AbsenceKindPicker.h"

#include "core/Messages.h"
#include "core/WindowMessages.h"
#include "data/AbsenceQueries.h"
#include "screens/AbsenceTexts.h"
#include "ui/OwnerDrawnList.h"
#include "ui/PaintBox.h"
#include "ui/RowCanvas.h"

#include <QLabel>
#include <QPainter>

#include <vector>

namespace {

constexpr int PickerWidth = 300;
constexpr int InfoPanelHeight = 40;
constexpr int TitlePointSize = 14;
constexpr QRgb InfoColor = 0xC0C0C0;
constexpr QRgb InfoBorderColor = 0x808080;
// What the list's border takes, four times its bevel.
constexpr int ListBevels = 4;

} // namespace

TVyberDruhAbsenceFrame::TVyberDruhAbsenceFrame(QWidget *AOwner)
    : TBaseFrame(AOwner), FInfoPanel(new QWidget(this)), FSeznamListBox(new TOwnerDrawnList(this)),
      FRecAZL(std::make_unique<TTridniKnihaAbsenceZaznamLoadRec>()) {
    FInfoPanel->setObjectName(QStringLiteral("InfoPanel"));
    FInfoPaintBox = new TPaintBox(FInfoPanel, [this](QPainter &APainter, const QRect &ARect) {
        InfoPaintBoxPaint(APainter, ARect);
    });
    FInfoPaintBox->setObjectName(QStringLiteral("InfoPaintBox"));
    FSeznamListBox->setObjectName(QStringLiteral("SeznamListBox"));
    resize(PickerWidth, 5 * InfoPanelHeight);

    FPainter.InitItemSizes(FSeznamListBox->font());
    FSeznamListBox->SetItemHeight(FPainter.ItemHeight());
    FTitleTop =
        (InfoPanelHeight - TRowCanvas::TextHeight(FInfoPaintBox->font(), TitlePointSize)) / 2;
    FSeznamListBox->SetDrawItem(
        [this](QPainter &APainter, const QRect &ARect, int AIndex, bool ASelected) {
            FPainter.DrawItem(APainter, FSeznamListBox->font(), ARect,
                              FSeznamListBox->ItemObject<TDruhAbsenceRec>(AIndex), ASelected);
        });
    connect(FSeznamListBox, &TOwnerDrawnList::ItemKeyUp, this,
            [this](int AKey) { SeznamListBoxKeyUp(AKey); });
    connect(FSeznamListBox, &TOwnerDrawnList::ItemMouseUp, this,
            [this](int AIndex, Qt::MouseButton) { SeznamListBoxMouseUp(AIndex); });
}

TVyberDruhAbsenceFrame::~TVyberDruhAbsenceFrame() {
    // The list's items point at the kinds of FRecAZL.
    delete FSeznamListBox;
}

void TVyberDruhAbsenceFrame::SetFrameProperty() {
    SetListScreenAppearance();
    FSeznamListBox->SetBackgroundColor(Qt::white);
}

void TVyberDruhAbsenceFrame::SetControlVisible() {
    const bool any = FSeznamListBox->Count() > 0;
    FSeznamListBox->setVisible(any);
    PrazdnyLabel()->setVisible(!any);
}

void TVyberDruhAbsenceFrame::SetFormProperty(QWidget *AForm) {
    if (AForm == nullptr)
        return;
    int h = FSeznamListBox->Count() > 0 ? FSeznamListBox->Count() * FSeznamListBox->ItemHeight() +
                                              ListBevels + InfoPanelHeight
                                        : 5 * InfoPanelHeight;
    if (h >= AForm->height())
        h = AForm->height() - TitleBarHeight;
    setGeometry((AForm->width() - width()) / 2, (AForm->height() - h) / 2, width(), h);
    FInfoPanel->setGeometry(0, 0, width(), InfoPanelHeight);
    FInfoPaintBox->setGeometry(FInfoPanel->rect());
    FSeznamListBox->setGeometry(0, InfoPanelHeight, width(), h - InfoPanelHeight);
    PrazdnyLabel()->move((width() - PrazdnyLabel()->width()) / 2, InfoPanelHeight + 10);
}

void TVyberDruhAbsenceFrame::SetFocusControl() {
    if (FSeznamListBox->isVisible() && window()->isVisible())
        FSeznamListBox->setFocus();
}

bool TVyberDruhAbsenceFrame::SetData(const TTridniKnihaAbsenceZaznamLoadRec *ARecAZL) {
    if (!TBaseFrame::SetData())
        return false;
    FSeznamListBox->Clear();
    const bool result = FRecAZL->Assign(ARecAZL);
    if (result) {
        FPainter.FitZkratkaWidth(FSeznamListBox->font(), FRecAZL->DruhAbsenceList());
        std::vector<TOwnerDrawnItem> items;
        for (const auto &kind : FRecAZL->DruhAbsenceList())
            items.push_back({kind->GetIdentifikaceStr(),
                             QVariant::fromValue<const TDruhAbsenceRec *>(kind.get())});
        FSeznamListBox->SetItems(std::move(items));
    }
    FSeznamListBox->SetItemIndex(FSeznamListBox->Count() > 0 ? 0 : -1);
    SetControlVisible();
    return result;
}

bool TVyberDruhAbsenceFrame::SetPKDruhAbsence(int APKDruhAbsence) {
    for (int i = 0; i < FSeznamListBox->Count(); ++i)
        if (FSeznamListBox->ItemObject<TDruhAbsenceRec>(i)->FPKDruhAbsence == APKDruhAbsence) {
            FSeznamListBox->SetItemIndex(i);
            FSeznamListBox->ScrollIntoView(i);
            return true;
        }
    FSeznamListBox->SetItemIndex(-1);
    return false;
}

int TVyberDruhAbsenceFrame::GetPKDruhAbsence() const {
    const auto *kind = FSeznamListBox->ItemObject<TDruhAbsenceRec>(FSeznamListBox->ItemIndex());
    return kind != nullptr ? kind->FPKDruhAbsence : 0;
}

// The title on a silver band with a grey border.
void TVyberDruhAbsenceFrame::InfoPaintBoxPaint(QPainter &APainter, const QRect &ARect) {
    APainter.fillRect(ARect, QColor::fromRgb(InfoColor));
    APainter.setPen(QColor::fromRgb(InfoBorderColor));
    APainter.drawRect(ARect.adjusted(0, 0, -1, -1));
    TRowCanvas canvas(APainter, FInfoPaintBox->font());
    canvas.SetFont(TitlePointSize, false, MainTextColor);
    canvas.TextOut(ARect.left() + 20, ARect.top() + FTitleTop,
                   canvas.Fit(GetResString(&rsVyberteDruhAbsence), ARect.width() - 40));
}

// Only keys that also went down in the list: the Enter that opened the picker went down
// elsewhere.
void TVyberDruhAbsenceFrame::SeznamListBoxKeyUp(int AKey) {
    if (AKey == Qt::Key_Return || AKey == Qt::Key_Enter || AKey == Qt::Key_Space)
        ReportChoice(FSeznamListBox->ItemIndex(), true);
}

void TVyberDruhAbsenceFrame::SeznamListBoxMouseUp(int AIndex) {
    ReportChoice(AIndex, false);
}

void TVyberDruhAbsenceFrame::ReportChoice(int AIndex, bool AFromKeyboard) {
    if (AIndex < 0 || AIndex >= FSeznamListBox->Count())
        PostToMainForm(WM_VYBER_CANCEL, 0, 0);
    else
        PostToMainForm(WM_VYBER_SELECT, 0, AFromKeyboard ? 1 : 0);
}
