#include "screens/AddColumnEditor.h"

#include "core/Messages.h"
#include "core/NavigationContext.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/CodeListItems.h"
#include "data/DataModule.h"
#include "data/GradingItems.h"
#include "data/GradingQueries.h"
#include "data/UserAccess.h"
#include "screens/GradingTexts.h"
#include "screens/OwnerDrawnBox.h"
#include "screens/ScreenControls.h"
#include "screens/SpinEdit.h"
#include "screens/TypingLimit.h"
#include "ui/RowCanvas.h"
#include "ui/ScreenFonts.h"
#include "ui/WindowMessageEvent.h"

#include <QDateEdit>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int ControlsLeft = 25;
constexpr int PoradoveCisloTop = 20;
constexpr int ControlWidth = 300;
constexpr int PoradoveCisloWidth = 80;
constexpr int LabelPointSize = 10;
constexpr int EditPointSize = 13;
constexpr int ZkouseniPointSize = 9;
constexpr int UcitelPointSize = 11;
constexpr int ButtonPointSize = 10;
constexpr int ButtonWidth = 120;
constexpr int ButtonHeight = 35;
constexpr int ButtonGap = 15;
constexpr int PoznamkaMemoHeight = 200;
constexpr int MinMemoHeight = 60;
constexpr int PoradiMin = 1;
constexpr int PoradiMax = 999;
// What a teacher may type into the note.
constexpr int PoznamkaLimit = 255;
constexpr QRgb SelectedColor = 0x3399FF;
constexpr QRgb RowColor = 0xFFFFFF;
constexpr QRgb SelectedTextColor = 0xFFFFFF;

} // namespace

TPrubeznaSloupecPridatFrame::TPrubeznaSloupecPridatFrame(QWidget *AOwner)
    : TEditorFrame(AOwner),
      FPoradoveCisloLabel(new QLabel(GetResString(&rsPoradoveCisloLabel), this)),
      FPoradoveCisloEdit(new TSpinEdit(PoradiMin, PoradiMax, this)),
      FZkouseniLabel(new QLabel(GetResString(&rsZkouseniLabel), this)),
      FZkouseniBox(new TOwnerDrawnBox(this)),
      FZnamkaVlastnostiLabel(new QLabel(GetResString(&rsZnamkaVlastnostiLabel), this)),
      FZnamkaIndividualniRadioButton(new QRadioButton(GetResString(&rsZnamkaIndividualni), this)),
      FZnamkaStejneRadioButton(new QRadioButton(GetResString(&rsZnamkaStejne), this)),
      FDatumLabel(new QLabel(GetResString(&rsPrubeznaDatumLabel), this)),
      FDatumPicker(new QDateEdit(this)),
      FUcitelLabel(new QLabel(GetResString(&rsUcitelLabel), this)),
      FUcitelBox(new TOwnerDrawnBox(this)),
      FPoznamkaLabel(new QLabel(GetResString(&rsPrubeznaPoznamkaLabel), this)),
      FPoznamkaMemo(new QPlainTextEdit(this)),
      FPoznamkaLimit(new TMemoTypingLimit(FPoznamkaMemo, PoznamkaLimit)),
      FOKButton(PictureButton(rsPrubeznaOKButton, QStringLiteral("zapisok"), this)),
      FStornoButton(PictureButton(rsPrubeznaStornoButton, QStringLiteral("zapisstorno"), this)),
      FRecSPL(std::make_unique<TSloupecPridatLoadRec>()),
      FRecSPS(std::make_unique<TSloupecPridatSaveRec>()), FDraft(this) {
    FPoradoveCisloLabel->setObjectName(QStringLiteral("PoradoveCisloLabel"));
    FPoradoveCisloLabel->setBuddy(FPoradoveCisloEdit);
    FPoradoveCisloEdit->setObjectName(QStringLiteral("PoradoveCisloEdit"));
    FPoradoveCisloEdit->SetValue(PoradiMin);
    FZkouseniLabel->setObjectName(QStringLiteral("ZkouseniLabel"));
    FZkouseniLabel->setBuddy(FZkouseniBox);
    FZkouseniBox->setObjectName(QStringLiteral("ZkouseniBox"));
    FZnamkaVlastnostiLabel->setObjectName(QStringLiteral("ZnamkaVlastnostiLabel"));
    FZnamkaVlastnostiLabel->setBuddy(FZnamkaIndividualniRadioButton);
    FZnamkaIndividualniRadioButton->setObjectName(QStringLiteral("ZnamkaIndividualniRadioButton"));
    FZnamkaStejneRadioButton->setObjectName(QStringLiteral("ZnamkaStejneRadioButton"));
    FZnamkaIndividualniRadioButton->setChecked(true);
    FDatumLabel->setObjectName(QStringLiteral("DatumLabel"));
    FDatumLabel->setBuddy(FDatumPicker);
    FDatumPicker->setObjectName(QStringLiteral("DatumPicker"));
    FDatumPicker->setCalendarPopup(true);
    FDatumPicker->setDisplayFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
    FUcitelLabel->setObjectName(QStringLiteral("UcitelLabel"));
    FUcitelLabel->setBuddy(FUcitelBox);
    FUcitelBox->setObjectName(QStringLiteral("UcitelBox"));
    FPoznamkaLabel->setObjectName(QStringLiteral("PoznamkaLabel"));
    FPoznamkaMemo->setObjectName(QStringLiteral("PoznamkaMemo"));
    FPoznamkaMemo->setTabChangesFocus(true);
    FOKButton->setDefault(true);
    FZkouseniBox->SetDrawItem(
        [this](QPainter &APainter, const QRect &ARect, int AIndex, bool ASelected) {
            ZkouseniBoxDrawItem(APainter, ARect, AIndex, ASelected);
        });
    FUcitelBox->SetDrawItem(
        [this](QPainter &APainter, const QRect &ARect, int AIndex, bool ASelected) {
            UcitelBoxDrawItem(APainter, ARect, AIndex, ASelected);
        });
    // Delete in either list takes its choice away.
    for (TOwnerDrawnBox *box : {FZkouseniBox, FUcitelBox})
        connect(box, &TOwnerDrawnBox::DeleteKeyUp, this, [box] {
            box->setCurrentIndex(-1);
            box->update();
        });
    for (QRadioButton *radio : {FZnamkaIndividualniRadioButton, FZnamkaStejneRadioButton})
        connect(radio, &QRadioButton::clicked, this, [this] { ModeLayout(); });
    ConnectEditorButtons(FOKButton, FStornoButton);
    setTabOrder(FPoradoveCisloEdit, FZkouseniBox);
    setTabOrder(FZkouseniBox, FZnamkaIndividualniRadioButton);
    setTabOrder(FZnamkaIndividualniRadioButton, FZnamkaStejneRadioButton);
    setTabOrder(FZnamkaStejneRadioButton, FDatumPicker);
    setTabOrder(FDatumPicker, FUcitelBox);
    setTabOrder(FUcitelBox, FPoznamkaMemo);
    setTabOrder(FPoznamkaMemo, FOKButton);
    setTabOrder(FOKButton, FStornoButton);
}

TPrubeznaSloupecPridatFrame::~TPrubeznaSloupecPridatFrame() {
    // The boxes' items point at the kinds of FRecSPL and the teachers' code list.
    delete FZkouseniBox;
    delete FUcitelBox;
}

void TPrubeznaSloupecPridatFrame::SetFrameProperty() {
    const QFont &font = FZkouseniBox->font();
    FZkouseniHeight = TRowCanvas::TextHeight(font, ZkouseniPointSize);
    FVahaWidth =
        QFontMetrics(SizedFont(font, ZkouseniPointSize)).horizontalAdvance(QStringLiteral("999"));
    FUcitelHeight = TRowCanvas::TextHeight(font, UcitelPointSize);
    FUcitelZkratkaWidth = QFontMetrics(SizedFont(font, UcitelPointSize))
                              .horizontalAdvance(QStringLiteral("0123456789"));
    SetLabelColumn({FPoradoveCisloLabel, FZkouseniLabel, FZnamkaVlastnostiLabel, FDatumLabel,
                    FUcitelLabel, FPoznamkaLabel},
                   LabelPointSize, ControlsLeft);
    SetPointSize({FPoradoveCisloEdit, FZkouseniBox, FZnamkaIndividualniRadioButton,
                  FZnamkaStejneRadioButton, FDatumPicker, FUcitelBox, FPoznamkaMemo},
                 EditPointSize);
    FZkouseniBox->SetItemHeight(2 * FZkouseniHeight + 14);
    FUcitelBox->SetItemHeight(FUcitelHeight + 21);
    SetButtonSize({FOKButton, FStornoButton}, ButtonPointSize, ButtonWidth, ButtonHeight);

    const int left = ControlsLeft + FZnamkaVlastnostiLabel->width() + 15;
    const auto below = [](const QWidget *AControl, int AGap) {
        return AControl->y() + AControl->height() + AGap;
    };
    FPoradoveCisloEdit->setGeometry(left, PoradoveCisloTop, PoradoveCisloWidth,
                                    FPoradoveCisloEdit->sizeHint().height());
    FZkouseniBox->setGeometry(left, below(FPoradoveCisloEdit, 15), ControlWidth,
                              FZkouseniBox->sizeHint().height());
    FZnamkaIndividualniRadioButton->setGeometry(
        left, below(FZkouseniBox, 22), ControlWidth,
        FZnamkaIndividualniRadioButton->sizeHint().height());
    FZnamkaStejneRadioButton->setGeometry(left, below(FZnamkaIndividualniRadioButton, 15),
                                          ControlWidth,
                                          FZnamkaStejneRadioButton->sizeHint().height());
    FDatumPicker->setGeometry(left, below(FZnamkaStejneRadioButton, 22), ControlWidth,
                              FDatumPicker->sizeHint().height());
    FUcitelBox->setGeometry(left, below(FDatumPicker, 15), ControlWidth,
                            FUcitelBox->sizeHint().height());
    FPoznamkaMemoTop = below(FUcitelBox, 15);
    FPoznamkaMemo->setGeometry(left, FPoznamkaMemoTop, ControlWidth, PoznamkaMemoHeight);
    CentreLabelOnEdit(FPoradoveCisloLabel, FPoradoveCisloEdit);
    CentreLabelOnEdit(FZkouseniLabel, FZkouseniBox);
    CentreLabelOnEdit(FDatumLabel, FDatumPicker);
    CentreLabelOnEdit(FUcitelLabel, FUcitelBox);
    const int radioTop = FZnamkaIndividualniRadioButton->y();
    FZnamkaVlastnostiLabel->move(
        ControlsLeft,
        radioTop +
            (below(FZnamkaStejneRadioButton, 0) - radioTop - FZnamkaVlastnostiLabel->height()) / 2);
    FPoznamkaLabel->move(ControlsLeft, FPoznamkaMemoTop);
    FrameResize();
}

// Nothing to do: the controls stay whatever was loaded.
void TPrubeznaSloupecPridatFrame::SetControlVisible() {}

void TPrubeznaSloupecPridatFrame::FrameResize() {
    TBaseFrame::FrameResize();
    PlaceMemo(FPoznamkaMemo->y());
}

// The note as wide as the screen allows and as high as designed; in a low window it gives up
// height, so that OK and Storno stay in view.
void TPrubeznaSloupecPridatFrame::PlaceMemo(int ATop) {
    const int memoHeight =
        qMax(MinMemoHeight, qMin(PoznamkaMemoHeight, height() - ATop - ButtonHeight - 40));
    FPoznamkaMemo->setGeometry(
        FPoznamkaMemo->x(), ATop,
        qMax(2 * ButtonWidth + ButtonGap, width() - FPoznamkaMemo->x() - FPoznamkaLabel->x()),
        memoHeight);
    FPoznamkaLabel->move(FPoznamkaLabel->x(), ATop);
    PlaceEditorButtons(FOKButton, FStornoButton, FDraft.Notice(), ControlsLeft,
                       FPoznamkaMemo->x() + FPoznamkaMemo->width(), ATop + memoHeight + 20,
                       ButtonGap);
}

void TPrubeznaSloupecPridatFrame::resizeEvent(QResizeEvent *AEvent) {
    TBaseFrame::resizeEvent(AEvent);
    FrameResize();
}

void TPrubeznaSloupecPridatFrame::SetFormProperty(QWidget *AForm) {
    PlaceFullHeight(AForm);
}

void TPrubeznaSloupecPridatFrame::SetFocusControl() {
    if (parentWidget() == nullptr || !parentWidget()->isVisible())
        return;
    if (FPoradoveCisloEdit->isEnabled())
        FPoradoveCisloEdit->setFocus(Qt::OtherFocusReason);
    else
        FZkouseniBox->setFocus(Qt::OtherFocusReason);
}

// In the individual mode each grade has its own date and nobody is the column's teacher: the
// date and the teacher go, and the note moves up in their place.
void TPrubeznaSloupecPridatFrame::ModeLayout() {
    if (FIsLoadData)
        return;
    const bool stejne = FZnamkaStejneRadioButton->isChecked();
    for (QWidget *control :
         {static_cast<QWidget *>(FDatumLabel), static_cast<QWidget *>(FDatumPicker),
          static_cast<QWidget *>(FUcitelLabel), static_cast<QWidget *>(FUcitelBox)})
        control->setVisible(stejne);
    PlaceMemo(stejne ? FPoznamkaMemoTop : FDatumPicker->y());
}

// --- Loading --------------------------------------------------------------------------------

bool TPrubeznaSloupecPridatFrame::SetData() {
    FLoaded = false;
    if (!TBaseFrame::SetData())
        return false;
    FZkouseniBox->clear();
    FUcitelBox->clear();
    FPoradoveCisloEdit->SetValue(0);
    FZnamkaIndividualniRadioButton->setChecked(true);
    FDatumPicker->setDate(Settings->Datum());
    FPoznamkaLimit->SetText(QString());
    FPoradoveCisloEdit->setEnabled(false);
    ModeLayout();
    if (!LoadFrameData() || DataDM->UciteleList() == nullptr)
        return false;
    FillControls();
    FLoaded = true;
    const TActivityRec *current = Settings->GetCurrentActivity();
    FDraft.SetRecord(QStringLiteral("sloupec"),
                     {QString::number(current->PKSkupina()), QString::number(current->PKTrida()),
                      QString::number(current->PKKlasSkupina()),
                      QString::number(current->PKPredmet())});
    if (const std::optional<QJsonObject> draft = FDraft.Restore(DraftValues())) {
        TValues values = EditedValues();
        values.PKZkouseni = draft->value(QStringLiteral("zkouseni")).toInt();
        values.IsZnamkaZmena = draft->value(QStringLiteral("individualni")).toBool();
        values.Datum =
            QDate::fromString(draft->value(QStringLiteral("datum")).toString(), Qt::ISODate);
        values.PKUcitel = draft->value(QStringLiteral("ucitel")).toInt();
        values.Poznamka = draft->value(QStringLiteral("poznamka")).toString();
        SetEditedValues(values);
    }
    return true;
}

QJsonObject TPrubeznaSloupecPridatFrame::DraftValues() const {
    const TValues values = EditedValues();
    return {{QStringLiteral("zkouseni"), values.PKZkouseni},
            {QStringLiteral("individualni"), values.IsZnamkaZmena},
            {QStringLiteral("datum"), values.Datum.toString(Qt::ISODate)},
            {QStringLiteral("ucitel"), values.PKUcitel},
            {QStringLiteral("poznamka"), values.Poznamka}};
}

void TPrubeznaSloupecPridatFrame::GoingBack() {
    FDraft.Discard();
}

bool TPrubeznaSloupecPridatFrame::LoadFrameData() {
    const TActivityRec *current = Settings->GetCurrentActivity();
    if (current == nullptr)
        return false;
    // The class and the group travel as two keys here.
    FRecSPL->SetPKSkupina(current->PKSkupina());
    FRecSPL->SetPKTrida(current->PKTrida());
    FRecSPL->SetPKKlasSkupina(current->PKKlasSkupina());
    FRecSPL->SetPKPredmet(current->PKPredmet());
    return DataDM->LoadSloupecPridatLoadRec(FRecSPL.get());
}

void TPrubeznaSloupecPridatFrame::FillControls() {
    FIsLoadData = true;
    for (const auto &zkouseni : FRecSPL->ZkouseniList())
        if (zkouseni != nullptr)
            FZkouseniBox->AddItem(zkouseni->GetIdentifikaceStr(), zkouseni.get());
    for (const auto &ucitel : *DataDM->UciteleList())
        if (ucitel != nullptr)
            FUcitelBox->AddItem(ucitel->GetIdentifikaceStr(), ucitel.get());
    FPoradoveCisloEdit->SetValue(FRecSPL->Poradi());
    FZkouseniBox->setCurrentIndex(FZkouseniBox->count() > 0 ? 0 : -1);
    FZnamkaIndividualniRadioButton->setChecked(true);
    FDatumPicker->setDate(Settings->Datum());
    SelectItem(FUcitelBox, UserAccess->PKPracovnik());
    FPoznamkaLimit->SetText(QString());
    FIsLoadData = false;
    FPoradoveCisloEdit->setEnabled(false);
    ModeLayout();
}

void TPrubeznaSloupecPridatFrame::SelectItem(TOwnerDrawnBox *ABox, int AKey) {
    int found = -1;
    for (int i = 0; i < ABox->count() && found < 0 && AKey != 0; ++i) {
        const int key = ABox == FUcitelBox ? ABox->ItemObject<TUcitelRec>(i)->FPKUcitel
                                           : ABox->ItemObject<TZkouseniRec>(i)->FPKZkouseni;
        if (key == AKey)
            found = i;
    }
    ABox->setCurrentIndex(found);
}

TPrubeznaSloupecPridatFrame::TValues TPrubeznaSloupecPridatFrame::EditedValues() const {
    const auto *zkouseni = FZkouseniBox->ItemObject<TZkouseniRec>(FZkouseniBox->currentIndex());
    const auto *ucitel = FUcitelBox->ItemObject<TUcitelRec>(FUcitelBox->currentIndex());
    return {FPoradoveCisloEdit->Value(),
            zkouseni != nullptr ? zkouseni->FPKZkouseni : 0,
            FZnamkaIndividualniRadioButton->isChecked(),
            FDatumPicker->date(),
            ucitel != nullptr ? ucitel->FPKUcitel : 0,
            FPoznamkaMemo->toPlainText()};
}

void TPrubeznaSloupecPridatFrame::SetEditedValues(const TValues &AValues) {
    FPoradoveCisloEdit->SetValue(AValues.Poradi);
    SelectItem(FZkouseniBox, AValues.PKZkouseni);
    (AValues.IsZnamkaZmena ? FZnamkaIndividualniRadioButton : FZnamkaStejneRadioButton)
        ->setChecked(true);
    FDatumPicker->setDate(AValues.Datum);
    SelectItem(FUcitelBox, AValues.PKUcitel);
    FPoznamkaLimit->SetText(AValues.Poznamka);
    ModeLayout();
}

// --- Saving ---------------------------------------------------------------------------------

bool TPrubeznaSloupecPridatFrame::CheckData() {
    if (!TBaseFrame::CheckData())
        return false;
    const TValues values = EditedValues();
    if (values.Poradi < PoradiMin || values.Poradi > PoradiMax) {
        RejectInput(rsNeniZadanoPoradoveCislo,
                    FPoradoveCisloEdit->isEnabled() ? FPoradoveCisloEdit : nullptr);
        return false;
    }
    if (values.PKZkouseni == 0) {
        RejectInput(rsNeniZadanTypZkouseni, FZkouseniBox);
        return false;
    }
    if (!values.IsZnamkaZmena && !values.Datum.isValid()) {
        RejectInput(rsNeniZadanoDatum, FDatumPicker);
        return false;
    }
    return true;
}

bool TPrubeznaSloupecPridatFrame::GetData() {
    if (!TBaseFrame::GetData() || !FLoaded || !CheckData())
        return false;
    const TActivityRec *current = Settings->GetCurrentActivity();
    if (current == nullptr || (current->Message() != WM_SLOUPEC_PRIDAT_TRIDA &&
                               current->Message() != WM_SLOUPEC_PRIDAT_SKUPINA))
        return false;
    const bool trida = current->Message() == WM_SLOUPEC_PRIDAT_TRIDA;
    const TValues values = EditedValues();
    FRecSPS->SetPKSkupina(current->PKSkupina());
    FRecSPS->SetPKTrida(trida ? current->PKTrida() : 0);
    FRecSPS->SetPKKlasSkupina(trida ? 0 : current->PKKlasSkupina());
    FRecSPS->SetPKPredmet(current->PKPredmet());
    FRecSPS->SetPoradi(values.Poradi);
    FRecSPS->SetPKZkouseni(values.PKZkouseni);
    FRecSPS->SetIsZnamkaZmena(values.IsZnamkaZmena);
    // With individually set grades the hidden date and teacher do not count.
    FRecSPS->SetDatum(values.IsZnamkaZmena ? QDate() : values.Datum);
    FRecSPS->SetPKUcitel(values.IsZnamkaZmena ? 0 : values.PKUcitel);
    FRecSPS->SetPoznamka(StoredMemoText(values.Poznamka));
    FRecSPS->SetPKUzivInet(UserAccess->PKUzivatel());
    FRecSPS->SetClient(Settings->GetClient());
    FDraft.Keep(DraftValues());
    if (!DataDM->SavePrubeznaSloupecPridat(FRecSPS.get()))
        return false;
    if (FRecSPS->Zmeneno() != 1) {
        ShowErrorRes(&rsSloupecNepridan);
        return false;
    }
    FDraft.Discard();
    return true;
}

// --- OK, Storno and keys --------------------------------------------------------------------

// Enter is OK (the memo makes a new line, a focused button presses itself); Escape is Storno.
void TPrubeznaSloupecPridatFrame::keyPressEvent(QKeyEvent *AEvent) {
    if (!HandleEditorKey(AEvent, true))
        TEditorFrame::keyPressEvent(AEvent);
}

// --- Rows of the two lists ------------------------------------------------------------------

// The abbreviation with the weight at the right, the description below.
void TPrubeznaSloupecPridatFrame::ZkouseniBoxDrawItem(QPainter &APainter, const QRect &ARect,
                                                      int AIndex, bool ASelected) {
    TRowCanvas canvas(APainter, FZkouseniBox->font());
    canvas.Fill(ARect, ASelected ? SelectedColor : RowColor);
    if (const auto *zkouseni = FZkouseniBox->ItemObject<TZkouseniRec>(AIndex)) {
        const int w = ARect.width() - FVahaWidth - 15;
        canvas.SetFont(ZkouseniPointSize, false, ASelected ? SelectedTextColor : MainTextColor);
        canvas.TextOut(ARect.left() + 5, ARect.top() + 5, canvas.Fit(zkouseni->FZkratka, w));
        canvas.TextOutRight(ARect.left() + 5 + w + 5 + FVahaWidth, ARect.top() + 5,
                            zkouseni->GetVahaStr());
        canvas.TextOut(ARect.left() + 5, ARect.top() + 5 + FZkouseniHeight + 3,
                       canvas.Fit(zkouseni->FPopis, w));
    }
    APainter.setPen(QColor::fromRgb(SeparatorColor));
    APainter.drawLine(ARect.left(), ARect.bottom() - 1, ARect.right(), ARect.bottom() - 1);
}

// The abbreviation in a column of its own, the full name beside it.
void TPrubeznaSloupecPridatFrame::UcitelBoxDrawItem(QPainter &APainter, const QRect &ARect,
                                                    int AIndex, bool ASelected) {
    TRowCanvas canvas(APainter, FUcitelBox->font());
    canvas.Fill(ARect, ASelected ? SelectedColor : RowColor);
    if (const auto *ucitel = FUcitelBox->ItemObject<TUcitelRec>(AIndex)) {
        canvas.SetFont(UcitelPointSize, false, ASelected ? SelectedTextColor : MainTextColor);
        canvas.TextOut(ARect.left() + 5, ARect.top() + 10,
                       canvas.Fit(ucitel->FZkratka, FUcitelZkratkaWidth));
        canvas.TextOut(ARect.left() + 5 + FUcitelZkratkaWidth + 5, ARect.top() + 10,
                       canvas.Fit(ucitel->FCeleJmeno, ARect.width() - FUcitelZkratkaWidth - 15));
    }
    APainter.setPen(QColor::fromRgb(SeparatorColor));
    APainter.drawLine(ARect.left(), ARect.bottom() - 1, ARect.right(), ARect.bottom() - 1);
}
