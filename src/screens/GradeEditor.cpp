#include "screens/GradeEditor.h"

#include "core/Messages.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/CodeListItems.h"
#include "data/DataModule.h"
#include "data/GradeEditContext.h"
#include "data/GradingItems.h"
#include "data/GradingQueries.h"
#include "data/UserAccess.h"
#include "screens/GradingTexts.h"
#include "screens/OwnerDrawnBox.h"
#include "screens/ScreenControls.h"
#include "screens/TypingLimit.h"
#include "ui/RowCanvas.h"
#include "ui/WindowMessageEvent.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int ControlsLeft = 25;
constexpr int ZakLabelTop = 20;
constexpr int ZnamkaBoxTop = 60;
constexpr int ControlWidth = 300;
constexpr int ControlGap = 15;
constexpr int ZakLabelPointSize = 14;
constexpr int LabelPointSize = 10;
constexpr int EditPointSize = 13;
constexpr int ZadnaZnamkaPointSize = 11;
constexpr int ButtonPointSize = 10;
constexpr int ButtonWidth = 120;
constexpr int ButtonHeight = 35;
constexpr int ButtonGap = 10;
constexpr int PoznamkaMemoHeight = 200;
// What a teacher may type into the note; a longer stored note stays whole.
constexpr int PoznamkaLimit = 255;
constexpr QRgb SelectedColor = 0x3399FF;
constexpr QRgb RowColor = 0xFFFFFF;
constexpr QRgb SelectedTextColor = 0xFFFFFF;
constexpr QRgb ZadnaZnamkaSelectedColor = 0xFFFF00;

} // namespace

TPrubeznaZnamkaFrame::TPrubeznaZnamkaFrame(QWidget *AOwner)
    : TEditorFrame(AOwner), FZakLabel(new QLabel(this)),
      FZnamkaLabel(new QLabel(GetResString(&rsZnamkaTitle), this)),
      FZnamkaBox(new TOwnerDrawnBox(this)),
      FDatumLabel(new QLabel(GetResString(&rsPrubeznaDatumLabel), this)),
      FDatumPicker(new QDateEdit(this)),
      FPoznamkaLabel(new QLabel(GetResString(&rsPrubeznaPoznamkaLabel), this)),
      FPoznamkaMemo(new QPlainTextEdit(this)),
      FPoznamkaLimit(new TMemoTypingLimit(FPoznamkaMemo, PoznamkaLimit)),
      FOKButton(PictureButton(rsPrubeznaOKButton, QStringLiteral("zapisok"), this)),
      FStornoButton(PictureButton(rsPrubeznaStornoButton, QStringLiteral("zapisstorno"), this)),
      FRecIS(std::make_unique<TInfoSloupecRec>()),
      FRecSPZ(std::make_unique<TSeznamPrubeznaZakRec>()),
      FRecKU(std::make_unique<TKlasifikaceUpravaRec>()), FDraft(this) {
    FZakLabel->setObjectName(QStringLiteral("ZakLabel"));
    FZnamkaLabel->setObjectName(QStringLiteral("ZnamkaLabel"));
    FZnamkaLabel->setBuddy(FZnamkaBox);
    FZnamkaBox->setObjectName(QStringLiteral("ZnamkaBox"));
    FDatumLabel->setObjectName(QStringLiteral("DatumLabel"));
    FDatumLabel->setBuddy(FDatumPicker);
    FDatumPicker->setObjectName(QStringLiteral("DatumPicker"));
    FDatumPicker->setCalendarPopup(true);
    FDatumPicker->setDisplayFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
    FPoznamkaLabel->setObjectName(QStringLiteral("PoznamkaLabel"));
    FPoznamkaMemo->setObjectName(QStringLiteral("PoznamkaMemo"));
    FPoznamkaMemo->setTabChangesFocus(true);
    FOKButton->setDefault(true);
    FZnamkaBox->SetDrawItem(
        [this](QPainter &APainter, const QRect &ARect, int AIndex, bool ASelected) {
            ZnamkaBoxDrawItem(APainter, ARect, AIndex, ASelected);
        });
    // Delete in the list of grades takes the grade away.
    connect(FZnamkaBox, &TOwnerDrawnBox::DeleteKeyUp, this, [this] {
        FZnamkaBox->setCurrentIndex(0);
        FZnamkaBox->update();
    });
    ConnectEditorButtons(FOKButton, FStornoButton);
    setTabOrder(FZnamkaBox, FDatumPicker);
    setTabOrder(FDatumPicker, FPoznamkaMemo);
    setTabOrder(FPoznamkaMemo, FOKButton);
    setTabOrder(FOKButton, FStornoButton);
}

TPrubeznaZnamkaFrame::~TPrubeznaZnamkaFrame() {
    // The box's items point at the grade code list and go first.
    delete FZnamkaBox;
}

void TPrubeznaZnamkaFrame::SetFrameProperty() {
    FZnamkaHeight = TRowCanvas::TextHeight(FZnamkaBox->font(), ZadnaZnamkaPointSize);
    FZadnaZnamkaHeight = FZnamkaHeight;
    SetPointSize(FZakLabel, ZakLabelPointSize);
    SetLabelColumn({FZnamkaLabel, FDatumLabel, FPoznamkaLabel}, LabelPointSize, ControlsLeft);
    SetPointSize({FZnamkaBox, FDatumPicker, FPoznamkaMemo}, EditPointSize);
    FZnamkaBox->SetItemHeight(FZnamkaHeight + 21);
    FZadnaZnamkaTop = (FZnamkaBox->ItemHeight() - FZadnaZnamkaHeight) / 2;
    SetButtonSize({FOKButton, FStornoButton}, ButtonPointSize, ButtonWidth, ButtonHeight);
    // Every control starts after the widest label.
    const int left = ControlsLeft + FPoznamkaLabel->width() + ControlGap;
    FZakLabel->move(ControlsLeft, ZakLabelTop);
    FZnamkaBox->setGeometry(left, ZnamkaBoxTop, ControlWidth, FZnamkaBox->sizeHint().height());
    FDatumPicker->setGeometry(left, FZnamkaBox->y() + FZnamkaBox->height() + ControlGap,
                              ControlWidth, FDatumPicker->sizeHint().height());
    FPoznamkaMemo->move(left, FDatumPicker->y() + FDatumPicker->height() + ControlGap);
    CentreLabelOnEdit(FZnamkaLabel, FZnamkaBox);
    CentreLabelOnEdit(FDatumLabel, FDatumPicker);
    FPoznamkaLabel->move(ControlsLeft, FPoznamkaMemo->y());
    FrameResize();
}

// The memo as high as designed when there is room, as wide as the screen; the buttons below
// it at its right end.
void TPrubeznaZnamkaFrame::FrameResize() {
    TBaseFrame::FrameResize();
    FZakLabel->resize(qMax(0, width() - 2 * ControlsLeft), FZakLabel->sizeHint().height());
    const int memoTop = FPoznamkaMemo->y();
    const int memoHeight =
        qMax(ButtonHeight, qMin(PoznamkaMemoHeight, height() - memoTop - ButtonHeight - 40));
    const int memoWidth =
        qMax(2 * ButtonWidth + ButtonGap, width() - FPoznamkaMemo->x() - ControlsLeft);
    FPoznamkaMemo->resize(memoWidth, memoHeight);
    PlaceEditorButtons(FOKButton, FStornoButton, FDraft.Notice(), ControlsLeft,
                       FPoznamkaMemo->x() + memoWidth, memoTop + memoHeight + 20, ButtonGap);
}

void TPrubeznaZnamkaFrame::resizeEvent(QResizeEvent *AEvent) {
    TBaseFrame::resizeEvent(AEvent);
    FrameResize();
}

void TPrubeznaZnamkaFrame::SetFormProperty(QWidget *AForm) {
    PlaceFullHeight(AForm);
    FrameResize();
}

void TPrubeznaZnamkaFrame::SetFocusControl() {
    if (parentWidget() != nullptr && parentWidget()->isVisible())
        FZnamkaBox->setFocus(Qt::OtherFocusReason);
}

TPrubeznaZnamkaActivityRec *TPrubeznaZnamkaFrame::CurrentZnamka() const {
    return dynamic_cast<TPrubeznaZnamkaActivityRec *>(Settings->GetCurrentActivity());
}

// --- Loading --------------------------------------------------------------------------------

bool TPrubeznaZnamkaFrame::SetData() {
    FLoaded = false;
    bool result = TBaseFrame::SetData();
    FZnamkaBox->clear();
    FDatumPicker->setDate(Settings->Datum());
    FPoznamkaLimit->SetText(QString());
    FShownPoznamka.clear();
    if (result)
        result = LoadFrameData();
    if (result && DataDM->PrubeznaZnamkyList() == nullptr)
        result = false;
    if (result) {
        FillControls();
        FLoaded = true;
        FDraft.SetRecord(QStringLiteral("znamka"),
                         {QString::number(FRecIS->PKSloupec()), QString::number(FRecSPZ->FPKZak)});
        if (const std::optional<QJsonObject> draft = FDraft.Restore(DraftValues()))
            SetEditedValues(
                {draft->value(QStringLiteral("znamka")).toInt(),
                 QDate::fromString(draft->value(QStringLiteral("datum")).toString(), Qt::ISODate),
                 draft->value(QStringLiteral("poznamka")).toString()});
    }
    return result;
}

bool TPrubeznaZnamkaFrame::LoadFrameData() {
    const TPrubeznaZnamkaActivityRec *current = CurrentZnamka();
    if (current == nullptr || current->RecSS() == nullptr || current->RecSPZ() == nullptr)
        return false;
    FRecSPZ->Clear();
    if (!FRecSPZ->Assign(current->RecSPZ()))
        return false;
    FRecIS->SetPKSloupec(current->RecSS()->FPKSloupec);
    return DataDM->LoadInfoSloupec(FRecIS.get());
}

void TPrubeznaZnamkaFrame::FillControls() {
    FZnamkaBox->AddItem(GetResString(&rsZadnaZnamka), nullptr);
    for (const auto &znamka : *DataDM->PrubeznaZnamkyList())
        if (znamka != nullptr)
            FZnamkaBox->AddItem(znamka->Zkratka(), znamka.get());
    FZnamkaBox->setCurrentIndex(-1);
    FZakLabel->setText(FRecSPZ->GetIdentifikaceStr());
    // A pupil's grade with its own date and note; without a grade, today and the column's
    // note to start from.
    const bool hasZnamka = FRecSPZ->FPKZnamka != 0;
    SelectZnamka(FRecSPZ->FPKZnamka);
    FDatumPicker->setDate(hasZnamka && FRecSPZ->FDatum.isValid() ? FRecSPZ->FDatum
                                                                 : Settings->Datum());
    FShownPoznamka = hasZnamka ? FRecSPZ->FPoznamka : FRecIS->Poznamka();
    FPoznamkaLimit->SetText(MemoText(FShownPoznamka));
}

void TPrubeznaZnamkaFrame::SelectZnamka(int APKZnamka) {
    int found = -1;
    for (int i = 0; i < FZnamkaBox->count() && found < 0; ++i) {
        const auto *znamka = FZnamkaBox->ItemObject<TPrubeznaZnamkaRec>(i);
        if ((znamka != nullptr ? znamka->PKZnamka() : 0) == APKZnamka)
            found = i;
    }
    FZnamkaBox->setCurrentIndex(found);
}

TPrubeznaZnamkaFrame::TValues TPrubeznaZnamkaFrame::EditedValues() const {
    const auto *znamka = FZnamkaBox->ItemObject<TPrubeznaZnamkaRec>(FZnamkaBox->currentIndex());
    return {znamka != nullptr ? znamka->PKZnamka() : 0, FDatumPicker->date(),
            FPoznamkaMemo->toPlainText()};
}

void TPrubeznaZnamkaFrame::SetEditedValues(const TValues &AValues) {
    SelectZnamka(AValues.PKZnamka);
    FDatumPicker->setDate(AValues.Datum);
    FPoznamkaLimit->SetText(AValues.Poznamka);
}

// --- Saving ---------------------------------------------------------------------------------

bool TPrubeznaZnamkaFrame::CheckData() {
    if (!TBaseFrame::CheckData())
        return false;
    if (EditedValues().PKZnamka == 0) {
        RejectInput(rsNeniZadanaZnamka, FZnamkaBox);
        return false;
    }
    return true;
}

QString TPrubeznaZnamkaFrame::PoznamkaToSave() const {
    const QString memo = FPoznamkaMemo->toPlainText();
    if (memo.trimmed() == MemoText(FShownPoznamka).trimmed())
        return FShownPoznamka;
    return StoredMemoText(memo);
}

bool TPrubeznaZnamkaFrame::GetData() {
    if (!TBaseFrame::GetData() || !FLoaded || !CheckData())
        return false;
    const TValues values = EditedValues();
    const QString poznamka = PoznamkaToSave();
    if (values.PKZnamka == FRecSPZ->FPKZnamka && values.Datum == FRecSPZ->FDatum &&
        poznamka == FRecSPZ->FPoznamka) {
        FDraft.Discard();
        return true;
    }
    const TPrubeznaZnamkaActivityRec *current = CurrentZnamka();
    if (current == nullptr)
        return false;
    FRecKU->SetPKZak(FRecSPZ->FPKZak);
    FRecKU->SetPKUcitel(UserAccess->PKPracovnik());
    FRecKU->SetPKPredmet(current->PKPredmet());
    FRecKU->SetPKSloupec(FRecIS->PKSloupec());
    FRecKU->SetPKZnamka(values.PKZnamka);
    FRecKU->SetPKZkouseni(FRecIS->PKZkouseni());
    FRecKU->SetDatum(values.Datum);
    FRecKU->SetPoznamka(poznamka);
    FRecKU->SetPKUzivInet(UserAccess->PKUzivatel());
    FRecKU->SetClient(Settings->GetClient());
    FRecKU->SetPKTrida(current->Message() == WM_PRUBEZNAZNAMKA_SKUPINA
                           ? GradingClassKey(0, current->PKKlasSkupina())
                           : current->PKTrida());
    FDraft.Keep(DraftValues());
    if (!DataDM->SavePrubeznaUprava(FRecKU.get()))
        return false;
    if (FRecKU->Zmeneno() != 1) {
        ShowErrorRes(&rsZnamkaNeulozena);
        return false;
    }
    FDraft.Discard();
    return true;
}

void TPrubeznaZnamkaFrame::GoingBack() {
    FDraft.Discard();
}

QJsonObject TPrubeznaZnamkaFrame::DraftValues() const {
    const TValues values = EditedValues();
    return {{QStringLiteral("znamka"), values.PKZnamka},
            {QStringLiteral("datum"), values.Datum.toString(Qt::ISODate)},
            {QStringLiteral("poznamka"), values.Poznamka}};
}

// --- OK, Storno and keys --------------------------------------------------------------------

// Enter is OK (the memo makes a new line, a focused button presses itself); Escape is Storno.
void TPrubeznaZnamkaFrame::keyPressEvent(QKeyEvent *AEvent) {
    if (!HandleEditorKey(AEvent, true))
        TEditorFrame::keyPressEvent(AEvent);
}

// --- Rows of the list of grades -------------------------------------------------------------

// A grade large; "žádná známka" smaller, grey (yellow when selected).
void TPrubeznaZnamkaFrame::ZnamkaBoxDrawItem(QPainter &APainter, const QRect &ARect, int AIndex,
                                             bool ASelected) {
    TRowCanvas canvas(APainter, FZnamkaBox->font());
    canvas.Fill(ARect, ASelected ? SelectedColor : RowColor);
    const int room = ARect.width() - 40;
    if (const auto *znamka = FZnamkaBox->ItemObject<TPrubeznaZnamkaRec>(AIndex)) {
        canvas.SetFont(EditPointSize, false, ASelected ? SelectedTextColor : MainTextColor);
        canvas.TextOut(ARect.left() + 20, ARect.top() + 10, canvas.Fit(znamka->Zkratka(), room));
    } else {
        canvas.SetFont(ZadnaZnamkaPointSize, false,
                       ASelected ? ZadnaZnamkaSelectedColor : SecondaryTextColor);
        canvas.TextOut(ARect.left() + 20, ARect.top() + FZadnaZnamkaTop,
                       canvas.Fit(GetResString(&rsZadnaZnamka), room));
    }
    APainter.setPen(QColor::fromRgb(SeparatorColor));
    APainter.drawLine(ARect.left(), ARect.bottom() - 1, ARect.right(), ARect.bottom() - 1);
}
