#include "screens/LessonEntryEditor.h"

#include "core/LessonRecordContext.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/ClassBookQueries.h"
#include "data/DataModule.h"
#include "data/UserAccess.h"
#include "screens/LessonEntryTexts.h"
#include "screens/ScreenControls.h"
#include "screens/SpinEdit.h"
#include "screens/SuggestionEdit.h"
#include "screens/TypingLimit.h"
#include "ui/OwnerDrawnList.h"
#include "ui/RowCanvas.h"
#include "ui/WindowMessageEvent.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>

namespace {

constexpr int ControlsLeft = 25;
constexpr int ControlsTop = 25;
// The form's gaps: between a label and its editor, and between an editor and the next label.
constexpr int LabelGap = 2;
constexpr int EditorGap = 21;
constexpr int EditPointSize = 13;
constexpr int LabelPointSize = 10;
constexpr int ButtonPointSize = 10;
constexpr int ButtonWidth = 120;
constexpr int ButtonHeight = 35;
constexpr int ButtonGap = 10;
constexpr int PoradiEditWidth = 121;
constexpr int MemoHeight = 150;
constexpr int TextLimit = 80;
constexpr int PoradiMax = 9999;
constexpr int TemaPointSize = 9;
constexpr int DatumPointSize = 8;
constexpr QRgb OfferSelectedColor = 0x3399FF;
constexpr QRgb OfferColor = 0xFFFFFF;
constexpr QRgb OfferSelectedTextColor = 0xFFFFFF;

} // namespace

TTridniKnihaZapisFrame::TTridniKnihaZapisFrame(QWidget *AOwner)
    : TEditorFrame(AOwner), FScrollBox(new QScrollArea(this)), FContent(new QWidget),
      FTemaLabel(new QLabel(GetResString(&rsZapisTemaLabel), FContent)),
      FTemaEdit(new QLineEdit(FContent)),
      FPoradiLabel(new QLabel(GetResString(&rsZapisPoradiLabel), FContent)),
      FPoradiEdit(new TSpinEdit(0, PoradiMax, FContent)),
      FPoznamkaLabel(new QLabel(GetResString(&rsZapisPoznamkaLabel), FContent)),
      FPoznamkaEdit(new QLineEdit(FContent)),
      FZapisnikLabel(new QLabel(GetResString(&rsZapisZapisnikLabel), FContent)),
      FZapisnikMemo(new QPlainTextEdit(FContent)),
      FOKButton(PictureButton(rsZapisOKButton, QStringLiteral("zapisok"), FContent)),
      FStornoButton(PictureButton(rsZapisStornoButton, QStringLiteral("zapisstorno"), FContent)),
      FTemaListBox(new TOwnerDrawnList(FContent)),
      FRecZL(std::make_unique<TTridniKnihaZapisLoadRec>()),
      FRecZS(std::make_unique<TTridniKnihaZapisSaveRec>()),
      FTemaOfferEdit(std::make_unique<TOfferEdit>()), FDraft(FContent) {
    FScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    FTemaLabel->setObjectName(QStringLiteral("TemaLabel"));
    FTemaEdit->setObjectName(QStringLiteral("TemaEdit"));
    FPoradiLabel->setObjectName(QStringLiteral("PoradiLabel"));
    FPoradiEdit->setObjectName(QStringLiteral("PoradiEdit"));
    FPoznamkaLabel->setObjectName(QStringLiteral("PoznamkaLabel"));
    FPoznamkaEdit->setObjectName(QStringLiteral("PoznamkaEdit"));
    FZapisnikLabel->setObjectName(QStringLiteral("ZapisnikLabel"));
    FZapisnikMemo->setObjectName(QStringLiteral("ZapisnikMemo"));
    FTemaListBox->setObjectName(QStringLiteral("TemaListBox"));

    // The screen scrolls when it is smaller than its content.
    FScrollBox->setFrameShape(QFrame::NoFrame);
    // A click on the background leaves the focus where it is.
    FScrollBox->setFocusPolicy(Qt::NoFocus);
    FScrollBox->setWidgetResizable(true);
    FScrollBox->setWidget(FContent);
    FContent->installEventFilter(this);

    new TTypingLimit(FTemaEdit, TextLimit);
    new TTypingLimit(FPoznamkaEdit, TextLimit);
    FZapisnikMemo->setTabChangesFocus(true);
    FTemaListBox->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    FTemaListBox->setLineWidth(2);
    FTemaListBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FTemaListBox->SetBackgroundColor(QColor::fromRgb(OfferColor));
    FTemaListBox->SetDrawItem(
        [this](QPainter &APainter, const QRect &ARect, int AIndex, bool ASelected) {
            TemaListBoxDrawItem(APainter, ARect, AIndex, ASelected);
        });
    setTabOrder(FTemaEdit, FTemaListBox);
    setTabOrder(FTemaListBox, FPoradiEdit);
    setTabOrder(FPoradiEdit, FPoznamkaEdit);
    setTabOrder(FPoznamkaEdit, FZapisnikMemo);
    setTabOrder(FZapisnikMemo, FOKButton);
    setTabOrder(FOKButton, FStornoButton);

    ConnectEditorButtons(FOKButton, FStornoButton);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *ANow) { FocusChanged(ANow); });
    FTemaOfferEdit->SetEditListBox(FTemaEdit, FTemaListBox);
}

TTridniKnihaZapisFrame::~TTridniKnihaZapisFrame() {
    // The suggestions stop watching the controls before they go.
    disconnect(qApp, nullptr, this, nullptr);
    FTemaOfferEdit.reset();
}

void TTridniKnihaZapisFrame::SetFrameProperty() {
    FTemaHeight = TRowCanvas::TextHeight(FTemaListBox->font(), TemaPointSize);
    FDatumHeight = TRowCanvas::TextHeight(FTemaListBox->font(), DatumPointSize);
    FTemaListBox->SetItemHeight(FTemaHeight + FDatumHeight + 13);
    SetPointSize({FTemaEdit, FPoradiEdit, FPoznamkaEdit, FZapisnikMemo}, EditPointSize);
    SetLabelColumn({FTemaLabel, FPoradiLabel, FPoznamkaLabel, FZapisnikLabel}, LabelPointSize,
                   ControlsLeft);
    SetButtonSize({FOKButton, FStornoButton}, ButtonPointSize, ButtonWidth, ButtonHeight);
    LayoutControls();
}

// Each label above its editor, all at the left; the one-line boxes and the memo as wide as the
// screen allows; the buttons below the memo, ending at its right edge.
void TTridniKnihaZapisFrame::LayoutControls() {
    const int minimumWidth = ControlsLeft + 2 * ButtonWidth + ButtonGap + ControlsLeft;
    const int width = qMax(FContent->width(), minimumWidth);
    const int editWidth = width - 2 * ControlsLeft;
    int top = ControlsTop;
    const auto place = [&](QLabel *ALabel, QWidget *AEditor, int AWidth, int AHeight) {
        ALabel->move(ControlsLeft, top);
        top = ALabel->y() + ALabel->height() + LabelGap;
        AEditor->setGeometry(ControlsLeft, top, AWidth, AHeight);
        top = AEditor->y() + AEditor->height() + EditorGap;
    };
    place(FTemaLabel, FTemaEdit, editWidth, FTemaEdit->sizeHint().height());
    place(FPoradiLabel, FPoradiEdit, PoradiEditWidth, FPoradiEdit->sizeHint().height());
    place(FPoznamkaLabel, FPoznamkaEdit, editWidth, FPoznamkaEdit->sizeHint().height());
    place(FZapisnikLabel, FZapisnikMemo, editWidth, MemoHeight);
    PlaceEditorButtons(FOKButton, FStornoButton, FDraft.Notice(), ControlsLeft,
                       FZapisnikMemo->x() + FZapisnikMemo->width(), top, ButtonGap);
    FContent->setMinimumSize(minimumWidth, top + ButtonHeight + ControlsTop);
}

void TTridniKnihaZapisFrame::SetFormProperty(QWidget *AForm) {
    PlaceFullHeight(AForm);
    FrameResize();
}

void TTridniKnihaZapisFrame::resizeEvent(QResizeEvent *AEvent) {
    TBaseFrame::resizeEvent(AEvent);
    FrameResize();
}

void TTridniKnihaZapisFrame::FrameResize() {
    TBaseFrame::FrameResize();
    FScrollBox->setGeometry(rect());
}

void TTridniKnihaZapisFrame::SetFocusControl() {
    if (parentWidget() != nullptr && parentWidget()->isVisible())
        FTemaEdit->setFocus(Qt::OtherFocusReason);
}

// --- Loading --------------------------------------------------------------------------------

bool TTridniKnihaZapisFrame::SetData() {
    FLoaded = false;
    bool result = TBaseFrame::SetData();
    if (result) {
        FTemaEdit->clear();
        FPoradiEdit->Clear();
        FPoznamkaEdit->clear();
        FZapisnikMemo->clear();
        result = LoadFrameData();
    }
    if (result) {
        FillControls();
        FLoaded = true;
        FDraft.SetRecord(QStringLiteral("zapis"), {QString::number(FRecZL->PKTridniKniha())});
        if (const std::optional<QJsonObject> draft = FDraft.Restore(DraftValues()))
            ApplyDraft(*draft);
    }
    return result;
}

bool TTridniKnihaZapisFrame::LoadFrameData() {
    const auto *current =
        dynamic_cast<const TTridniKnihaZaznamActivityRec *>(Settings->GetCurrentActivity());
    if (current == nullptr)
        return false;
    FRecZL->InitData();
    FRecZL->SetPKTridniKniha(current->PKTridniKniha());
    return DataDM->LoadTridniKnihaZapisLoadRec(FRecZL.get());
}

void TTridniKnihaZapisFrame::FillControls() {
    TTypingLimit::SetText(FTemaEdit, FRecZL->Tema());
    if (FRecZL->Poradi() != 0)
        FPoradiEdit->SetValue(FRecZL->Poradi());
    else if (FRecZL->PoradiNavrh() != 0)
        FPoradiEdit->SetValue(FRecZL->PoradiNavrh());
    TTypingLimit::SetText(FPoznamkaEdit, FRecZL->Poznamka());
    FZapisnikMemo->setPlainText(MemoText(FRecZL->Zapisnik()));
    FTemaOfferEdit->Clear();
    for (const auto &topic : FRecZL->OducenaTemataList())
        FTemaOfferEdit->AddData(topic->Tema(), topic.get());
}

// --- Saving ---------------------------------------------------------------------------------

bool TTridniKnihaZapisFrame::GetData() {
    if (!TBaseFrame::GetData() || !FLoaded || !FillSaveRec())
        return false;
    FDraft.Keep(DraftValues());
    if (!DataDM->SaveTridniKnihaZapisRec(FRecZS.get()))
        return false;
    if (FRecZS->Zmeneno() != 1) {
        ShowErrorRes(&rsZapisNeulozen);
        return false;
    }
    FDraft.Discard();
    return true;
}

void TTridniKnihaZapisFrame::GoingBack() {
    FDraft.Discard();
}

QJsonObject TTridniKnihaZapisFrame::DraftValues() const {
    return {{QStringLiteral("tema"), FTemaEdit->text()},
            {QStringLiteral("poradi"), FPoradiEdit->Text()},
            {QStringLiteral("poznamka"), FPoznamkaEdit->text()},
            {QStringLiteral("zapisnik"), FZapisnikMemo->toPlainText()}};
}

void TTridniKnihaZapisFrame::ApplyDraft(const QJsonObject &AValues) {
    TTypingLimit::SetText(FTemaEdit, AValues.value(QStringLiteral("tema")).toString());
    const QString poradi = AValues.value(QStringLiteral("poradi")).toString();
    if (poradi.isEmpty())
        FPoradiEdit->Clear();
    else
        FPoradiEdit->SetValue(poradi.toInt());
    TTypingLimit::SetText(FPoznamkaEdit, AValues.value(QStringLiteral("poznamka")).toString());
    FZapisnikMemo->setPlainText(AValues.value(QStringLiteral("zapisnik")).toString());
}

bool TTridniKnihaZapisFrame::FillSaveRec() {
    FRecZS->SetPKTridniKniha(FRecZL->PKTridniKniha());
    FRecZS->SetTema(FTemaEdit->text().trimmed());
    FRecZS->SetPoradi(FPoradiEdit->Value());
    FRecZS->SetPoznamka(FPoznamkaEdit->text().trimmed());
    FRecZS->SetZapisnik(StoredMemoText(FZapisnikMemo->toPlainText()));
    FRecZS->SetPKUzivInet(UserAccess->PKUzivatel());
    FRecZS->SetClient(Settings->GetClient());
    return true;
}

// --- OK, Storno, keys and clicks ------------------------------------------------------------

// Enter in a one-line box is OK; a button takes it itself and the memo makes a new line.
void TTridniKnihaZapisFrame::keyPressEvent(QKeyEvent *AEvent) {
    if (!HandleEditorKey(AEvent, false))
        TEditorFrame::keyPressEvent(AEvent);
}

bool TTridniKnihaZapisFrame::eventFilter(QObject *AWatched, QEvent *AEvent) {
    if (AWatched == FContent && AEvent->type() == QEvent::MouseButtonPress)
        FrameClick();
    // The scroll box sizes the content to its own width.
    if (AWatched == FContent && AEvent->type() == QEvent::Resize)
        LayoutControls();
    return TBaseFrame::eventFilter(AWatched, AEvent);
}

void TTridniKnihaZapisFrame::FrameClick() {
    FTemaOfferEdit->HideOffer();
}

// Another control of the screen taking the focus hides the suggestions.
void TTridniKnihaZapisFrame::FocusChanged(QWidget *ANow) {
    if (ANow == nullptr)
        return;
    for (const QWidget *control :
         {static_cast<QWidget *>(FPoradiEdit), static_cast<QWidget *>(FPoznamkaEdit),
          static_cast<QWidget *>(FZapisnikMemo), static_cast<QWidget *>(FOKButton),
          static_cast<QWidget *>(FStornoButton)})
        if (ANow == control || control->isAncestorOf(ANow)) {
            FTemaOfferEdit->HideOffer();
            return;
        }
}

// --- Suggestion rows ------------------------------------------------------------------------

// The topic above the day it was taught; white on blue when selected, no separator.
void TTridniKnihaZapisFrame::TemaListBoxDrawItem(QPainter &APainter, const QRect &ARect, int AIndex,
                                                 bool ASelected) {
    TRowCanvas canvas(APainter, FTemaListBox->font());
    canvas.Fill(ARect, ASelected ? OfferSelectedColor : OfferColor);
    const int room = ARect.width() + 1 - 10;
    const auto *topic = FTemaListBox->ItemObject<TTridniKnihaTemaRec>(AIndex);
    const QString tema = topic != nullptr ? topic->Tema() : FTemaListBox->ItemText(AIndex);
    canvas.SetFont(TemaPointSize, false, ASelected ? OfferSelectedTextColor : MainTextColor);
    canvas.TextOut(ARect.left() + 5, ARect.top() + 5, canvas.Fit(tema, room));
    if (topic != nullptr) {
        canvas.SetFont(DatumPointSize, false,
                       ASelected ? OfferSelectedTextColor : SecondaryTextColor);
        canvas.TextOut(ARect.left() + 5, ARect.top() + 5 + FTemaHeight + 3,
                       canvas.Fit(topic->DatumStr(), room));
    }
}
