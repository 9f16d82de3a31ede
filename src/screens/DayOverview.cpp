#include "screens/DayOverview.h"

#include "core/LessonRecordContext.h"
#include "core/Messages.h"
#include "core/NavigationContext.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/ClassBookQueries.h"
#include "data/CodeListItems.h"
#include "data/DataModule.h"
#include "screens/CodeListTexts.h"
#include "screens/DateDialog.h"
#include "screens/ScreenTexts.h"
#include "ui/OwnerDrawnList.h"
#include "ui/RowCanvas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace {

constexpr QRgb HeaderColor = 0xFF9F25;
constexpr QRgb HeaderTitleColor = 0xFCFCFC;
constexpr QRgb HeaderTimeColor = 0xFFFFFF;
constexpr QRgb SilverColor = 0xC0C0C0;
constexpr int HeaderTitlePointSize = 11;
constexpr int HeaderSubTitlePointSize = 10;
constexpr int HeaderMinutePointSize = 7;

QString Res(const TResString &AText) {
    return GetResString(&AText);
}

QString PoradiText(int APoradi) {
    return APoradi != 0 ? GetResStringFmt(&rsPoradiHodiny, {APoradi}) : QString();
}

QString SkupinaText(const TTridniKnihaPrehledRec &ARec) {
    return ARec.FPKKlasSkupina != 0 ? ARec.FKlasSkupinaZkratka : Res(rsCelaTrida);
}

QString TemaText(const TTridniKnihaPrehledRec &ARec) {
    return ARec.FTema.isEmpty() ? Res(rsTemaNezapsano) : ARec.FTema;
}

} // namespace

// --- Slots of the day -----------------------------------------------------------------------

int TTridniKnihaSeznamRec::PKHodina() const {
    return FRecVH != nullptr ? FRecVH->PKHodina() : 0;
}

bool TTridniKnihaSeznamList::AssingVyucHodinyList(const TExList<TVyucHodinaRec> *AVyucHodinyList) {
    Clear();
    if (AVyucHodinyList == nullptr)
        return false;
    for (const auto &slot : *AVyucHodinyList)
        Add(std::make_unique<TTridniKnihaSeznamRec>(slot.get()));
    return true;
}

TTridniKnihaSeznamRec *TTridniKnihaSeznamList::GetTridniKnihaSeznamRec(int APKHodina) const {
    if (APKHodina == 0)
        return nullptr;
    for (const auto &slot : *this)
        if (slot != nullptr && slot->PKHodina() == APKHodina)
            return slot.get();
    return nullptr;
}

const TVyucHodinaRec *TPrehledObjectRec::VyucHodina() const {
    const auto *slot = std::get_if<const TVyucHodinaRec *>(&FRecD);
    return slot != nullptr ? *slot : nullptr;
}

const TTridniKnihaPrehledRec *TPrehledObjectRec::TridniKniha() const {
    const auto *record = std::get_if<const TTridniKnihaPrehledRec *>(&FRecD);
    return record != nullptr ? *record : nullptr;
}

// --- TTridniKnihaPrehledFrame ---------------------------------------------------------------

TTridniKnihaPrehledFrame::TTridniKnihaPrehledFrame(QWidget *AOwner)
    : TBaseFrame(AOwner), FScrollBox(new TOwnerDrawnList(this)),
      FRecPD(std::make_unique<TTridniKnihaPrehledDataRec>()),
      FRecDV(std::make_unique<TTridniKnihaDnesVyucujiDataRec>()),
      FSeznamList(std::make_unique<TTridniKnihaSeznamList>()) {
    FScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    // Keys reach the main window, which hands them to ExecuteKeyDown.
    FScrollBox->setFocusPolicy(Qt::NoFocus);
    FScrollBox->setAutoScroll(false);
    FScrollBox->setGeometry(rect());
    FScrollBox->SetMeasureItem([this](int AIndex) { return RowHeight(AIndex); });
    FScrollBox->SetDrawItem(
        [this](QPainter &APainter, const QRect &ARect, int AIndex, bool ASelected) {
            PaintBoxPaint(APainter, ARect, AIndex, ASelected);
        });
    FScrollBox->SetItemCursor([this](int AIndex) {
        const bool record = AIndex >= 0 && AIndex < FObjectList.Count() &&
                            FObjectList[AIndex]->TridniKniha() != nullptr;
        return record ? Qt::PointingHandCursor : Qt::ArrowCursor;
    });
    connect(FScrollBox, &TOwnerDrawnList::ItemMouseDown, this,
            [this](int AIndex, Qt::MouseButton) { PaintBoxMouseDown(AIndex); });
    connect(FScrollBox, &TOwnerDrawnList::ItemMouseUp, this,
            [this](int AIndex, Qt::MouseButton AButton) { PaintBoxMouseUp(AIndex, AButton); });
}

TTridniKnihaPrehledFrame::~TTridniKnihaPrehledFrame() {
    // The list's items point at the rows, the rows at the records.
    delete FScrollBox;
}

void TTridniKnihaPrehledFrame::SetFrameProperty() {
    SetListScreenAppearance();
}

void TTridniKnihaPrehledFrame::SetControlVisible() {
    const bool hasSlots = !FSeznamList->IsEmpty();
    FScrollBox->setVisible(hasSlots);
    PrazdnyLabel()->setVisible(!hasSlots);
    const QColor color = hasSlots ? QApplication::palette().color(QPalette::Button)
                                  : QColor::fromRgb(ScreenBackgroundColor);
    SetBackgroundColor(color);
    // Below the last row the screen's colour shows, as between stacked rows.
    FScrollBox->SetBackgroundColor(color);
}

void TTridniKnihaPrehledFrame::SetFormProperty(QWidget *AForm) {
    PlaceFullHeight(AForm);
}

void TTridniKnihaPrehledFrame::SetFocusControl() {}

void TTridniKnihaPrehledFrame::resizeEvent(QResizeEvent *AEvent) {
    TBaseFrame::resizeEvent(AEvent);
    // The rows fill the screen whatever its size.
    FScrollBox->setGeometry(rect());
}

void TTridniKnihaPrehledFrame::FrameResize() {
    TBaseFrame::FrameResize();
    FScrollBox->setGeometry(rect());
}

QAbstractScrollArea *TTridniKnihaPrehledFrame::WheelScrollBox() const {
    return FScrollBox;
}

bool TTridniKnihaPrehledFrame::SetData() {
    if (!TBaseFrame::SetData())
        return false;
    SetControlVisible();
    FrameResize();
    if (!LoadFrameData())
        return false;
    BuildObjectList();
    SetControlVisible();
    FrameResize();
    SetActivityItem();
    return true;
}

bool TTridniKnihaPrehledFrame::LoadFrameData() {
    TActivityRec *current = Settings != nullptr ? Settings->GetCurrentActivity() : nullptr;
    if (current == nullptr || DataDM == nullptr)
        return false;
    switch (current->Message()) {
    case WM_PREHLED_TRIDA:
        FPKTrida = current->PKTrida();
        FTridaZkratka = current->TridaZkratka();
        FRecPD->SetPKSkupina(current->PKSkupina());
        FRecPD->SetPKTrida(current->PKTrida());
        FRecPD->SetPKKlasSkupina(current->PKKlasSkupina());
        FRecPD->SetDatum(current->Datum());
        FRecPD->SetPKTridniKniha(0);
        return DataDM->LoadTridniKnihaPrehledDataRec(FRecPD.get()) &&
               FSeznamList->AssingVyucHodinyList(DataDM->VyucHodinyList()) &&
               FSeznamList->AssignTridniKnihaPrehledList(&FRecPD->PrehledList());
    case WM_PREHLED_UCITEL:
        FPKTrida = 0;
        FTridaZkratka.clear();
        FRecDV->SetPKUcitel(current->PKUcitel());
        FRecDV->SetDatum(current->Datum());
        return DataDM->LoadTridniKnihaDnesVyucujiDataRec(FRecDV.get()) &&
               FSeznamList->AssingVyucHodinyList(DataDM->VyucHodinyList()) &&
               FSeznamList->AssignTridniKnihaPrehledList(&FRecDV->PrehledList());
    default:
        return false;
    }
}

// The heights come from the list's fonts, measured once.
void TTridniKnihaPrehledFrame::InitItemSizes() {
    const QFont &font = FScrollBox->font();
    FHeaderTitleHeight = TRowCanvas::TextHeight(font, HeaderTitlePointSize);
    FHeaderSubTitleHeight = TRowCanvas::TextHeight(font, HeaderSubTitlePointSize);
    FTitleHeight = TRowCanvas::TextHeight(font, RowTitlePointSize);
    FSubTitleHeight = TRowCanvas::TextHeight(font, RowSubTitlePointSize);
    FHeaderHeight = FHeaderTitleHeight + 10;
    FEmptyHeight = FSubTitleHeight + 10;
    FPrehledHeight = 5 + FTitleHeight + 3 + FSubTitleHeight + 3 + FSubTitleHeight + 1 + 5;
}

void TTridniKnihaPrehledFrame::BuildObjectList() {
    FScrollBox->Clear();
    FObjectList.Clear();
    if (FPrehledHeight == 0)
        InitItemSizes();
    for (const auto &slot : *FSeznamList) {
        FObjectList.Add(std::make_unique<TPrehledObjectRec>(slot->RecVH()));
        for (const TTridniKnihaPrehledRec *record : slot->TridniKnihaList())
            FObjectList.Add(std::make_unique<TPrehledObjectRec>(record));
        if (slot->TridniKnihaList().empty())
            FObjectList.Add(std::make_unique<TPrehledObjectRec>(std::monostate()));
    }
    std::vector<TOwnerDrawnItem> items;
    items.reserve(static_cast<std::size_t>(FObjectList.Count()));
    for (const auto &row : FObjectList)
        items.push_back({QString(), QVariant::fromValue<const TPrehledObjectRec *>(row.get()),
                         row->IsEnabled()});
    FScrollBox->SetItems(std::move(items));
    FScrollBox->ItemsMeasureChanged();
    MoveFirst();
    SelectRow(FItemIndex);
}

int TTridniKnihaPrehledFrame::RowHeight(int AIndex) const {
    if (AIndex < 0 || AIndex >= FObjectList.Count())
        return 0;
    const TPrehledObjectRec &row = *FObjectList[AIndex];
    if (row.IsVyucHodina())
        return FHeaderHeight;
    return row.TridniKniha() != nullptr ? FPrehledHeight : FEmptyHeight;
}

QString TTridniKnihaPrehledFrame::RecordTrida(const TTridniKnihaPrehledRec &ARec,
                                              bool &AAlways) const {
    if (const auto *day = dynamic_cast<const TTridniKnihaDnesVyucujiRec *>(&ARec)) {
        AAlways = false;
        return TridaZkratkaText(day->FPKTrida);
    }
    AAlways = true;
    return FTridaZkratka;
}

QStringList TTridniKnihaPrehledFrame::RowTexts(int AIndex) const {
    if (AIndex < 0 || AIndex >= FObjectList.Count())
        return {};
    const TPrehledObjectRec &row = *FObjectList[AIndex];
    if (const TVyucHodinaRec *slot = row.VyucHodina())
        return {slot->Zkratka(), slot->ZacatekHodStr(), slot->ZacatekMinStr(), slot->KonecHodStr(),
                slot->KonecMinStr()};
    if (const TTridniKnihaPrehledRec *record = row.TridniKniha()) {
        bool always = true;
        return {PrSkolaNazevText(record->FPKPredmet),
                PoradiText(record->FPoradi),
                record->GetVyukaStr(),
                RecordTrida(*record, always),
                SkupinaText(*record),
                UcitelCeleJmenoText(record->FPKUcitel),
                TemaText(*record)};
    }
    return {Res(rsZadnyZaznam)};
}

// --- Painting -------------------------------------------------------------------------------

void TTridniKnihaPrehledFrame::PaintBoxPaint(QPainter &APainter, const QRect &ARect, int AIndex,
                                             bool) {
    if (AIndex < 0 || AIndex >= FObjectList.Count())
        return;
    const TPrehledObjectRec &row = *FObjectList[AIndex];
    TRowCanvas canvas(APainter, FScrollBox->font());
    if (const TVyucHodinaRec *slot = row.VyucHodina()) {
        PaintHeader(canvas, ARect, *slot);
        return;
    }
    canvas.Background(ARect, AIndex == FItemIndex);
    if (const TTridniKnihaPrehledRec *record = row.TridniKniha()) {
        PaintRecord(canvas, ARect, *record);
        return;
    }
    canvas.SetFont(RowSubTitlePointSize, false, SilverColor);
    canvas.TextOut(ARect.left() + 5, ARect.top() + 5,
                   canvas.Fit(Res(rsZadnyZaznam), ARect.width()));
}

// The slot's abbreviation at the left; its times at the right, the minutes smaller and a
// pixel higher, each piece a pixel left of the one after it.
void TTridniKnihaPrehledFrame::PaintHeader(TRowCanvas &ACanvas, const QRect &ARect,
                                           const TVyucHodinaRec &ARecVH) {
    ACanvas.Fill(ARect, HeaderColor);
    const int x = ARect.left() + 5;
    int y = ARect.top() + 5;
    ACanvas.SetFont(HeaderTitlePointSize, false, HeaderTitleColor);
    ACanvas.TextOut(x, y, ARecVH.Zkratka());

    y += (FHeaderTitleHeight - FHeaderSubTitleHeight) / 2;
    int right = ARect.left() + ARect.width() - 5;
    const auto piece = [&](const QString &AText, int APointSize, int ARaise) {
        ACanvas.SetFont(APointSize, false, HeaderTimeColor);
        right = ACanvas.TextOutRight(right, y - ARaise, AText) - 1;
    };
    piece(ARecVH.KonecMinStr(), HeaderMinutePointSize, 1);
    piece(ARecVH.KonecHodStr(), HeaderSubTitlePointSize, 0);
    piece(Res(rsCasOddelovac), HeaderSubTitlePointSize, 0);
    piece(ARecVH.ZacatekMinStr(), HeaderMinutePointSize, 1);
    piece(ARecVH.ZacatekHodStr(), HeaderSubTitlePointSize, 0);
}

void TTridniKnihaPrehledFrame::PaintRecord(TRowCanvas &ACanvas, const QRect &ARect,
                                           const TTridniKnihaPrehledRec &ARec) {
    const int right = ARect.left() + ARect.width() - 5;
    int x = ARect.left() + 5;
    int y = ARect.top() + 5;

    // Subject, order and kind of teaching.
    ACanvas.SetFont(RowTitlePointSize, true, MainTextColor);
    const QString predmet = PrSkolaNazevText(ARec.FPKPredmet);
    ACanvas.TextOut(x, y, predmet);
    x += ACanvas.TextWidth(predmet) + 3;
    y += (FTitleHeight - FSubTitleHeight) / 2;
    ACanvas.SetFont(RowSubTitlePointSize, false, SecondaryTextColor);
    ACanvas.TextOut(x, y, PoradiText(ARec.FPoradi));
    ACanvas.TextOutRight(right, y, ARec.GetVyukaStr());

    // Class, group and teacher.
    x = ARect.left() + 5;
    y += FSubTitleHeight + 3;
    bool always = true;
    const QString trida = RecordTrida(ARec, always);
    ACanvas.SetFont(RowSubTitlePointSize, true, MainTextColor);
    if (always || !trida.isEmpty()) {
        ACanvas.TextOut(x, y, trida);
        x += ACanvas.TextWidth(trida) + 3;
    }
    ACanvas.SetFont(RowSubTitlePointSize, false, SecondaryTextColor);
    ACanvas.TextOut(x, y, SkupinaText(ARec));
    ACanvas.SetFont(RowSubTitlePointSize, true, MainTextColor);
    ACanvas.TextOutRight(right, y, UcitelCeleJmenoText(ARec.FPKUcitel));

    // Topic.
    x = ARect.left() + 5;
    y += FSubTitleHeight + 3;
    ACanvas.SetFont(RowSubTitlePointSize, false,
                    ARec.FTema.isEmpty() ? SilverColor : SecondaryTextColor);
    ACanvas.TextOut(x, y, ACanvas.Fit(TemaText(ARec), ARect.width() - 10));

    ACanvas.BottomLine(ARect);
}

// --- Mouse and keys -------------------------------------------------------------------------

void TTridniKnihaPrehledFrame::PaintBoxMouseDown(int AIndex) {
    if (AIndex >= 0 && AIndex < FObjectList.Count() && FObjectList[AIndex]->IsEnabled())
        SelectRow(AIndex);
    FScrollBox->viewport()->update();
}

void TTridniKnihaPrehledFrame::PaintBoxMouseUp(int AIndex, Qt::MouseButton) {
    // Only record rows open; the row is the one pressed, which the press selected.
    if (AIndex >= 0 && AIndex == FItemIndex && FObjectList[AIndex]->TridniKniha() != nullptr)
        ExecuteItem();
}

void TTridniKnihaPrehledFrame::SelectRow(int AIndex) {
    FItemIndex = AIndex;
    FScrollBox->SetItemIndex(AIndex);
}

void TTridniKnihaPrehledFrame::ScrollRowIntoView(int AIndex) {
    FScrollBox->ScrollIntoView(AIndex);
}

void TTridniKnihaPrehledFrame::ExecuteKeyDown(QKeyEvent *AEvent) {
    if (ExecuteDayKey(AEvent))
        return;
    const bool free =
        (AEvent->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0 &&
        QApplication::mouseButtons() == Qt::NoButton;
    bool upward = false;
    if (free) {
        switch (AEvent->key()) {
        case Qt::Key_Down:
            MoveDown();
            break;
        case Qt::Key_Right:
            MoveRight();
            break;
        case Qt::Key_Up:
            MoveUp();
            upward = true;
            break;
        case Qt::Key_Left:
            MoveLeft();
            upward = true;
            break;
        case Qt::Key_PageDown:
            MovePageDown();
            break;
        case Qt::Key_PageUp:
            MovePageUp();
            upward = true;
            break;
        case Qt::Key_Home:
            MoveFirst();
            upward = true;
            break;
        case Qt::Key_End:
            MoveLast();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            ExecuteItem();
            break;
        default:
            break;
        }
    }
    SelectRow(FItemIndex);
    // Nothing selected (an empty list): nothing to scroll to.
    if (FItemIndex >= 0) {
        if (upward && FItemIndex > 0 && FObjectList[FItemIndex - 1]->IsVyucHodina())
            ScrollRowIntoView(FItemIndex - 1);
        else
            ScrollRowIntoView(FItemIndex);
    }
    FScrollBox->viewport()->update();
}

void TTridniKnihaPrehledFrame::MoveDown() {
    if (FObjectList.IsEmpty()) {
        FItemIndex = -1;
        return;
    }
    for (int i = FItemIndex + 1; i < FObjectList.Count(); ++i)
        if (FObjectList[i]->IsEnabled()) {
            FItemIndex = i;
            return;
        }
}

void TTridniKnihaPrehledFrame::MoveRight() {
    MoveDown();
}

void TTridniKnihaPrehledFrame::MoveUp() {
    if (FItemIndex < 0) {
        MoveFirst();
        return;
    }
    MoveLeft();
}

void TTridniKnihaPrehledFrame::MoveLeft() {
    if (FObjectList.IsEmpty()) {
        FItemIndex = -1;
        return;
    }
    for (int i = FItemIndex - 1; i >= 0; --i)
        if (FObjectList[i]->IsEnabled()) {
            FItemIndex = i;
            return;
        }
}

// A page is the rows that fit into the screen's height, counted from the row after the
// selected one.
void TTridniKnihaPrehledFrame::MovePageDown() {
    if (FObjectList.IsEmpty()) {
        FItemIndex = -1;
        return;
    }
    if (FItemIndex < 0) {
        MoveFirst();
        return;
    }
    int reached = -1;
    int sum = 0;
    for (int i = FItemIndex + 1; i < FObjectList.Count() && sum <= height(); ++i) {
        sum += RowHeight(i);
        if (FObjectList[i]->IsEnabled())
            reached = i;
    }
    if (reached >= 0)
        FItemIndex = reached;
    else
        MoveLast();
}

void TTridniKnihaPrehledFrame::MovePageUp() {
    if (FObjectList.IsEmpty()) {
        FItemIndex = -1;
        return;
    }
    if (FItemIndex < 0) {
        MoveFirst();
        return;
    }
    int reached = -1;
    int sum = 0;
    for (int i = FItemIndex - 1; i >= 0 && sum <= height(); --i) {
        sum += RowHeight(i);
        if (FObjectList[i]->IsEnabled())
            reached = i;
    }
    if (reached >= 0)
        FItemIndex = reached;
    else
        MoveFirst();
}

void TTridniKnihaPrehledFrame::MoveFirst() {
    FItemIndex = -1;
    for (int i = 0; i < FObjectList.Count(); ++i)
        if (FObjectList[i]->IsEnabled()) {
            FItemIndex = i;
            return;
        }
}

void TTridniKnihaPrehledFrame::MoveLast() {
    FItemIndex = -1;
    for (int i = FObjectList.Count() - 1; i >= 0; --i)
        if (FObjectList[i]->IsEnabled()) {
            FItemIndex = i;
            return;
        }
}

// --- Opening a record, coming back, refresh -------------------------------------------------

void TTridniKnihaPrehledFrame::ExecuteItem() {
    TActivityRec *current = Settings != nullptr ? Settings->GetCurrentActivity() : nullptr;
    if (current == nullptr || parentWidget() == nullptr || FItemIndex < 0 ||
        FItemIndex >= FObjectList.Count())
        return;
    const TTridniKnihaPrehledRec *record = FObjectList[FItemIndex]->TridniKniha();
    if (record == nullptr)
        return;
    current->SetTypAktivni(TypAktivniRadek);
    current->SetPKAktivni1(record->FPKTridniKniha);
    current->SetPKAktivni2(0);

    auto next = std::make_unique<TTridniKnihaZaznamActivityRec>();
    next->Assign(current);
    next->SetMessage(0);
    const auto takeLesson = [&] {
        next->SetPKKlasSkupina(record->FPKKlasSkupina);
        next->SetKlasSkupinaZkratka(record->FKlasSkupinaZkratka);
        next->SetKlasSkupinaPopis(record->FKlasSkupinaPopis);
        next->SetPKPredmet(record->FPKPredmet);
        next->SetPKHodina(record->FPKHodina);
        next->SetPKTridniKniha(record->FPKTridniKniha);
        next->SetPredmetZkratka(PrSkolaZkratkaText(record->FPKPredmet));
        next->SetPredmetNazev(PrSkolaNazevText(record->FPKPredmet));
    };
    if (current->Message() == WM_PREHLED_TRIDA) {
        next->SetMessage(WM_ZAZNAM_TRIDA);
        takeLesson();
        if (record->FPKKlasSkupina != 0) {
            next->SetPKTrida(0);
            next->SetTridaZkratka(QString());
        }
    } else if (const auto *day = dynamic_cast<const TTridniKnihaDnesVyucujiRec *>(record);
               day != nullptr && current->Message() == WM_PREHLED_UCITEL) {
        next->SetMessage(WM_ZAZNAM_UCITEL);
        takeLesson();
        next->SetPKSkupina(day->FPKSkupina);
        next->SetPKTrida(day->FPKTrida);
        next->SetTridaZkratka(TridaZkratkaText(day->FPKTrida));
    }
    const quint32 message = next->Message();
    if (message != 0 && Settings->RegisterActivity(std::move(next)))
        PostToMainForm(message);
}

void TTridniKnihaPrehledFrame::SetActivityItem() {
    if (FObjectList.IsEmpty())
        return;
    const TActivityRec *current = Settings != nullptr ? Settings->GetCurrentActivity() : nullptr;
    int found = -1;
    if (current != nullptr && current->PKAktivni1() != 0)
        for (int i = 0; i < FObjectList.Count() && found < 0; ++i)
            if (const TTridniKnihaPrehledRec *record = FObjectList[i]->TridniKniha())
                if (record->FPKTridniKniha == current->PKAktivni1())
                    found = i;
    if (found >= 0)
        FItemIndex = found;
    else
        MoveFirst();
    SelectRow(FItemIndex);
    ScrollRowIntoView(FItemIndex);
    FScrollBox->viewport()->update();
}

namespace {

// The school day AStep days on: Saturdays and Sundays are passed over.
QDate NextSchoolDay(const QDate &ADate, int AStep) {
    QDate day = ADate.addDays(AStep);
    while (day.dayOfWeek() > 5)
        day = day.addDays(AStep);
    return day;
}

} // namespace

bool TTridniKnihaPrehledFrame::ExecuteDayKey(QKeyEvent *AEvent) {
    const TActivityRec *current = Settings != nullptr ? Settings->GetCurrentActivity() : nullptr;
    if (current == nullptr || AEvent->modifiers() != Qt::ControlModifier ||
        QApplication::mouseButtons() != Qt::NoButton)
        return false;
    QDate day = current->Datum().isValid() ? current->Datum() : Settings->Datum();
    switch (AEvent->key()) {
    case Qt::Key_Left:
        day = NextSchoolDay(day, -1);
        break;
    case Qt::Key_Right:
        day = NextSchoolDay(day, 1);
        break;
    case Qt::Key_Home:
        day = Settings->Datum();
        break;
    case Qt::Key_D:
        if (!PickDatum(window(), day))
            return true;
        break;
    default:
        return false;
    }
    ShowDay(day);
    return true;
}

void TTridniKnihaPrehledFrame::ShowDay(const QDate &ADate) {
    TActivityRec *current = Settings != nullptr ? Settings->GetCurrentActivity() : nullptr;
    if (current == nullptr || parentWidget() == nullptr || !ADate.isValid() ||
        (current->Message() != WM_PREHLED_TRIDA && current->Message() != WM_PREHLED_UCITEL))
        return;
    current->SetDatum(ADate);
    current->SetTypAktivni(TypAktivniRadek);
    current->SetPKAktivni1(0);
    current->SetPKAktivni2(0);
    PostToMainForm(current->Message());
}

void TTridniKnihaPrehledFrame::Refresh() {
    TActivityRec *current = Settings != nullptr ? Settings->GetCurrentActivity() : nullptr;
    if (current == nullptr || parentWidget() == nullptr ||
        (current->Message() != WM_PREHLED_TRIDA && current->Message() != WM_PREHLED_UCITEL))
        return;
    const TTridniKnihaPrehledRec *record = FItemIndex >= 0 && FItemIndex < FObjectList.Count()
                                               ? FObjectList[FItemIndex]->TridniKniha()
                                               : nullptr;
    current->SetTypAktivni(TypAktivniRadek);
    current->SetPKAktivni1(record != nullptr ? record->FPKTridniKniha : 0);
    current->SetPKAktivni2(0);
    PostToMainForm(current->Message());
}
