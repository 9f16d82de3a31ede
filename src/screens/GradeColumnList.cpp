#include "screens/GradeColumnList.h"

#include "core/Messages.h"
#include "core/NavigationContext.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/DataModule.h"
#include "data/GradeSheetContext.h"
#include "data/GradingQueries.h"
#include "screens/GradingTexts.h"
#include "ui/OwnerDrawnList.h"
#include "ui/RowCanvas.h"
#include "ui/ScreenFonts.h"

#include <QLabel>

namespace {

constexpr int ListFontPixels = 12;
constexpr int PoradiBlockWidth = 50;

} // namespace

TSeznamSloupceFrame::TSeznamSloupceFrame(QWidget *AOwner)
    : TBaseFrame(AOwner), FSeznamListBox(new TOwnerDrawnList(this)),
      FRecSS(std::make_unique<TSeznamSloupceRec>()) {
    FSeznamListBox->setObjectName(QStringLiteral("SeznamListBox"));
    FSeznamListBox->setFont(ScreenFont(ListFontPixels));
    FSeznamListBox->setGeometry(rect());
    FTitleHeight = TRowCanvas::TextHeight(FSeznamListBox->font(), RowTitlePointSize);
    FSubTitleHeight = TRowCanvas::TextHeight(FSeznamListBox->font(), RowSubTitlePointSize);
    const int rowHeight = FTitleHeight + 2 * FSubTitleHeight + 17;
    FSeznamListBox->SetItemHeight(rowHeight);
    FPoradiTop = (rowHeight - 2 * FSubTitleHeight - 4) / 2;
    FSeznamListBox->SetDrawItem(
        [this](QPainter &APainter, const QRect &ARect, int AIndex, bool ASelected) {
            SeznamListBoxDrawItem(APainter, ARect, AIndex, ASelected);
        });
    connect(FSeznamListBox, &TOwnerDrawnList::ItemKeyUp, this, [this](int AKey) {
        if (AKey != Qt::Key_Delete)
            OpenColumn(FSeznamListBox->ItemObject<TSeznamSloupecRec>(FSeznamListBox->ItemIndex()));
    });
    connect(FSeznamListBox, &TOwnerDrawnList::ItemMouseUp, this,
            [this](int AIndex, Qt::MouseButton AButton) {
                if (AButton == Qt::LeftButton && AIndex >= 0)
                    OpenColumn(FSeznamListBox->ItemObject<TSeznamSloupecRec>(AIndex));
            });
}

TSeznamSloupceFrame::~TSeznamSloupceFrame() {
    // The items point at the columns, which go with the record.
    delete FSeznamListBox;
}

void TSeznamSloupceFrame::SetFrameProperty() {
    SetListScreenAppearance();
    FSeznamListBox->SetBackgroundColor(QColor::fromRgb(ScreenBackgroundColor));
}

void TSeznamSloupceFrame::SetControlVisible() {
    const bool hasItems = FSeznamListBox->Count() > 0;
    FSeznamListBox->setVisible(hasItems);
    PrazdnyLabel()->setVisible(!hasItems);
}

void TSeznamSloupceFrame::SetFormProperty(QWidget *AForm) {
    PlaceFullHeight(AForm);
}

void TSeznamSloupceFrame::SetFocusControl() {
    if (parentWidget() != nullptr && parentWidget()->isVisible() && FSeznamListBox->isVisible())
        FSeznamListBox->setFocus();
}

void TSeznamSloupceFrame::resizeEvent(QResizeEvent *AEvent) {
    TBaseFrame::resizeEvent(AEvent);
    FSeznamListBox->setGeometry(rect());
}

bool TSeznamSloupceFrame::IsAddColumnKeyScreen() const {
    return true;
}

bool TSeznamSloupceFrame::SetData() {
    bool result = TBaseFrame::SetData();
    FSeznamListBox->Clear();
    SetControlVisible();
    if (result)
        result = LoadColumns();
    if (result) {
        for (const auto &column : FRecSS->SloupceList())
            if (column != nullptr) {
                // The info line names the column's teacher after its date.
                column->FUcitelStr = DataDM->GetUcitelCeleJmeno(column->FPKUcitel);
                FSeznamListBox->AddItem(
                    QStringLiteral("%1, %2").arg(column->FPoradi).arg(column->GetIdentifikaceStr()),
                    column.get());
            }
        FSeznamListBox->SetItemIndex(FSeznamListBox->Count() > 0 ? 0 : -1);
        SetControlVisible();
        SetActivityItem();
    }
    return result;
}

bool TSeznamSloupceFrame::LoadColumns() {
    const TActivityRec *current = Settings->GetCurrentActivity();
    if (current == nullptr ||
        (current->Message() != WM_SLOUPCE_TRIDA && current->Message() != WM_SLOUPCE_SKUPINA))
        return false;
    FRecSS->SetPKSkupina(current->PKSkupina());
    // A classification group travels as its negated key in the class key.
    FRecSS->SetPKTrida(current->Message() == WM_SLOUPCE_TRIDA
                           ? current->PKTrida()
                           : GradingClassKey(0, current->PKKlasSkupina()));
    FRecSS->SetPKPredmet(current->PKPredmet());
    return DataDM->LoadSeznamSloupce(FRecSS.get());
}

void TSeznamSloupceFrame::SetActivityItem() {
    const TActivityRec *current = Settings->GetCurrentActivity();
    int found = -1;
    for (int i = 0; current != nullptr && current->TypAktivni() == TypAktivniRadek && found < 0 &&
                    i < FSeznamListBox->Count();
         ++i)
        if (FSeznamListBox->ItemObject<TSeznamSloupecRec>(i)->FPKSloupec == current->PKAktivni1())
            found = i;
    // Fresh from the dashboard the newest column, the last one, is selected.
    if (found < 0)
        found = FSeznamListBox->Count() - 1;
    if (found >= 0) {
        FSeznamListBox->SetItemIndex(found);
        FSeznamListBox->ScrollIntoView(found);
    }
}

// "sl.č." over the order number at the left; identification, date and teacher, and the note at
// the right. A column of individually set grades has two lines, lowered by half a small line.
void TSeznamSloupceFrame::SeznamListBoxDrawItem(QPainter &APainter, const QRect &ARect, int AIndex,
                                                bool ASelected) {
    TRowCanvas canvas(APainter, FSeznamListBox->font());
    canvas.Background(ARect, ASelected);
    if (const auto *column = FSeznamListBox->ItemObject<TSeznamSloupecRec>(AIndex)) {
        const int x0 = ARect.left() + 5;
        int y = ARect.top() + FPoradiTop;
        const auto centred = [&](const QString &AText) {
            const QString text = canvas.Fit(AText, PoradiBlockWidth);
            canvas.TextOut(x0 + (PoradiBlockWidth - canvas.TextWidth(text)) / 2, y, text);
        };
        canvas.SetFont(RowSubTitlePointSize, false, SecondaryTextColor);
        centred(GetResString(&rsSloupecCislo));
        y += FSubTitleHeight + 3;
        canvas.SetFont(RowSubTitlePointSize, true, SecondaryTextColor);
        centred(column->GetPoradiStr());

        const int x = ARect.left() + 60;
        const int room = ARect.width() - 65;
        y = ARect.top() + 5 + (column->FIsZnamkaZmena ? FSubTitleHeight / 2 : 0);
        canvas.SetFont(RowTitlePointSize, true, MainTextColor);
        canvas.TextOut(x, y, canvas.Fit(column->GetIdentifikaceStr(), room));
        y += FTitleHeight + 3;
        canvas.SetFont(RowSubTitlePointSize, false, SecondaryTextColor);
        canvas.TextOut(x, y, canvas.Fit(column->GetInfo1Str(), room));
        if (!column->FIsZnamkaZmena) {
            y += FSubTitleHeight + 3;
            canvas.TextOut(x, y, canvas.Fit(column->GetInfo2Str(), room));
        }
    }
    canvas.BottomLine(ARect);
}

void TSeznamSloupceFrame::OpenColumn(const TSeznamSloupecRec *ARecS) {
    const TActivityRec *current = Settings->GetCurrentActivity();
    if (parentWidget() == nullptr || ARecS == nullptr || current == nullptr)
        return;
    const quint32 message =
        current->Message() == WM_SLOUPCE_TRIDA ? WM_PRUBEZNA_TRIDA : WM_PRUBEZNA_SKUPINA;
    OpenNextScreen(
        {WM_SLOUPCE_TRIDA, WM_SLOUPCE_SKUPINA}, std::make_unique<TPrubeznaActivityRec>(), message,
        [ARecS](TActivityRec &ANext) {
            static_cast<TPrubeznaActivityRec &>(ANext).RecSS()->Assign(ARecS);
        },
        TypAktivniRadek, ARecS->FPKSloupec, 0);
}
