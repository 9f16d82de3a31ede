#include "screens/Dashboard.h"

#include "core/LessonRecordContext.h"
#include "core/Messages.h"
#include "core/NavigationContext.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/ClassBookQueries.h"
#include "data/DashboardQueries.h"
#include "data/DataModule.h"
#include "data/UserAccess.h"
#include "screens/ScreenTexts.h"
#include "ui/DrawRoutines.h"
#include "ui/ScreenFonts.h"
#include "ui/SvgIcons.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace {

constexpr int IconSize = 48;
constexpr int TileGap = 5;
constexpr int TileStep = 305;
constexpr int TileDesignWidth = 300;

QPixmap TileImage(const char *AName) {
    return RenderSvgIcon(QStringLiteral(":/vm_screens/icons/%1.svg").arg(QLatin1String(AName)),
                         IconSize);
}

template <typename T> const T *RecordOf(const TRozcestnikObjectRec &AObject) {
    const auto *record = std::get_if<const T *>(&AObject.FRecD);
    return record != nullptr ? *record : nullptr;
}

bool HasRecord(const TRozcestnikObjectRec &AObject) {
    return std::visit([](const auto *ARecord) { return ARecord != nullptr; }, AObject.FRecD);
}

// The day overviews open on today.
void SetToday(TActivityRec &ANext) {
    ANext.SetDatum(Settings->Datum());
    ANext.SetCas(Settings->Cas());
}

} // namespace

// --- TRozcestnikTile ------------------------------------------------------------------------

TRozcestnikTile::TRozcestnikTile(TRozcestnikFrame *AFrame, QWidget *AParent)
    : QWidget(AParent), FFrame(AFrame) {
    setCursor(Qt::PointingHandCursor);
}

void TRozcestnikTile::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    FFrame->PaintBoxPaint(this, painter);
}

void TRozcestnikTile::mousePressEvent(QMouseEvent *) {
    FFrame->PaintBoxMouseDown(this);
}

void TRozcestnikTile::mouseReleaseEvent(QMouseEvent *) {
    FFrame->PaintBoxMouseUp();
}

// --- TRozcestnikFrame -----------------------------------------------------------------------

TRozcestnikFrame::TRozcestnikFrame(QWidget *AOwner)
    : TBaseFrame(AOwner), FScrollBox(new QScrollArea(this)), FScrollContent(new QWidget),
      FTridniKnihaImage(TileImage("tridnikniha")),
      FKlasifikaceTridaImage(TileImage("klasifikacetrida")),
      FKlasifikaceKlasSkupinaImage(TileImage("klasifikaceklasskupina")),
      FTridniKnihaVyucujiImage(TileImage("tridniknihavyucuji")),
      FRecPV(std::make_unique<TTridniKnihaPraveVyucujiDataRec>()),
      FRecDV(std::make_unique<TTridniKnihaDnesVyucujiDataRec>()),
      FRecR(std::make_unique<TRozcestnikRec>()) {
    FScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    FScrollBox->setFrameShape(QFrame::NoFrame);
    // Keys reach the main window, which hands them to ExecuteKeyDown.
    FScrollBox->setFocusPolicy(Qt::NoFocus);
    FScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FScrollBox->setWidgetResizable(false);
    FScrollBox->setWidget(FScrollContent);
    FScrollBox->setGeometry(rect());
    FScrollBox->viewport()->installEventFilter(this);
}

TRozcestnikFrame::~TRozcestnikFrame() {
    // The tiles point back at this screen; they go before its records.
    FObjectList.Clear();
    // While the scroll area is torn down its viewport still sends events, and the filter would
    // call into the half-destroyed area: stop watching first.
    FScrollBox->viewport()->removeEventFilter(this);
    delete FScrollBox;
}

void TRozcestnikFrame::SetFrameProperty() {
    SetListScreenAppearance();
}

void TRozcestnikFrame::SetControlVisible() {
    const bool hasItems = FRecR->GetCount() > 0;
    FScrollBox->setVisible(hasItems);
    PrazdnyLabel()->setVisible(!hasItems);
    SetBackgroundColor(hasItems ? QApplication::palette().color(QPalette::Button)
                                : QColor::fromRgb(ScreenBackgroundColor));
}

void TRozcestnikFrame::SetFormProperty(QWidget *AForm) {
    PlaceFullHeight(AForm);
}

void TRozcestnikFrame::SetFocusControl() {}

int TRozcestnikFrame::GetFrameScreenType() const {
    return WM_ROZCESTNIK;
}

QAbstractScrollArea *TRozcestnikFrame::WheelScrollBox() const {
    return FScrollBox;
}

bool TRozcestnikFrame::SetData() {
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

bool TRozcestnikFrame::LoadFrameData() {
    FRecPV->SetPKUcitel(UserAccess->PKPracovnik());
    FRecPV->SetDatum(Settings->Datum());
    FRecPV->SetCas(Settings->Cas());
    FRecR->SetPKUcitel(UserAccess->PKPracovnik());
    return DataDM->LoadRozcestnik(FRecPV.get(), FRecR.get());
}

// The row metrics come from the first tile's fonts.
void TRozcestnikFrame::InitItemSizes(const QWidget *ATile) {
    FTitleHeight = QFontMetrics(SizedFont(ATile->font(), RowTitlePointSize, false)).height();
    FSubTitleHeight = QFontMetrics(SizedFont(ATile->font(), RowSubTitlePointSize, false)).height();
    FFlagHeight = FTitleHeight + 2 * FSubTitleHeight + 26;
    FIconTop = (FFlagHeight - IconSize) / 2;
}

void TRozcestnikFrame::BuildObjectList() {
    FObjectList.Clear();
    int top = TileGap;
    for (const auto &item : FRecPV->VyucujiList())
        AddTile(TypPraveVyucuji, item.get(), top);
    AddTile(TypDnesVyucuji, FRecDV.get(), top);
    for (const auto &item : FRecR->TridniKnihaList())
        AddTile(TypTridniKniha, item.get(), top);
    for (const auto &item : FRecR->KlasifikaceTridaList())
        AddTile(TypKlasifikaceTrida, item.get(), top);
    for (const auto &item : FRecR->KlasifikaceKlasSkupinaList())
        AddTile(TypKlasifikaceKlasSkupina, item.get(), top);
    FItemIndex = FObjectList.IsEmpty() ? -1 : 0;
}

void TRozcestnikFrame::AddTile(quint32 ATyp, TRozcestnikObjectRec::TRecord ARecD, int &ATop) {
    auto object = std::make_unique<TRozcestnikObjectRec>();
    object->FTyp = ATyp;
    object->FRecD = ARecD;
    object->FPanel = new TRozcestnikTile(this, FScrollContent);
    if (FFlagHeight == 0)
        InitItemSizes(object->FPanel);
    object->FPanel->setGeometry(TileGap, ATop, TileDesignWidth, FFlagHeight);
    object->FPanel->show();
    ATop += FFlagHeight + TileGap;
    FObjectList.Add(std::move(object));
}

void TRozcestnikFrame::FrameResize() {
    TBaseFrame::FrameResize();
    FScrollBox->setGeometry(rect());
    LayoutTiles();
}

// Tiles run row by row, as many to a row as fit 305 px each, sharing the width evenly.
void TRozcestnikFrame::LayoutTiles() {
    if (FLayingOut)
        return;
    FLayingOut = true;
    const int width = FScrollBox->viewport()->width();
    const int columns = qMax(1, (width - TileGap) / TileStep);
    const int step = (width - TileGap) / columns;
    for (int i = 0; i < FObjectList.Count(); ++i) {
        const int row = i / columns;
        const int column = i % columns;
        FObjectList[i]->FPanel->setGeometry(TileGap + column * step,
                                            TileGap + row * (FFlagHeight + TileGap), step - TileGap,
                                            FFlagHeight);
    }
    const int rows = (FObjectList.Count() + columns - 1) / columns;
    FScrollContent->resize(qMax(0, width), TileGap + rows * (FFlagHeight + TileGap));
    FColumn = columns;
    FLayingOut = false;
}

bool TRozcestnikFrame::eventFilter(QObject *AWatched, QEvent *AEvent) {
    // A scroll bar coming or going changes the room for the tiles.
    if (AWatched == FScrollBox->viewport() && AEvent->type() == QEvent::Resize)
        LayoutTiles();
    return TBaseFrame::eventFilter(AWatched, AEvent);
}

const QPixmap &TRozcestnikFrame::TileIcon(quint32 ATyp) const {
    switch (ATyp) {
    case TypPraveVyucuji:
    case TypDnesVyucuji:
        return FTridniKnihaVyucujiImage;
    case TypKlasifikaceTrida:
        return FKlasifikaceTridaImage;
    case TypKlasifikaceKlasSkupina:
        return FKlasifikaceKlasSkupinaImage;
    default:
        return FTridniKnihaImage;
    }
}

QStringList TRozcestnikFrame::TileLines(int AIndex) const {
    if (AIndex < 0 || AIndex >= FObjectList.Count())
        return {};
    const TRozcestnikObjectRec &object = *FObjectList[AIndex];
    const auto res = [](const TResString &AText) { return GetResString(&AText); };
    switch (object.FTyp) {
    case TypPraveVyucuji:
        if (const auto *rec = RecordOf<TTridniKnihaPraveVyucujiRec>(object))
            return {GetResStringFmt(&rsPraveVyucuji, {rec->GetZkratka()}), rec->FPredmetNazev,
                    res(rsTridniKnihaAAbsence)};
        break;
    case TypDnesVyucuji:
        return {res(rsDnesVyucuji), res(rsTridniKnihaUcitele), res(rsTridniKnihaAAbsence)};
    case TypTridniKniha:
        if (const auto *rec = RecordOf<TTridniKnihaRec>(object))
            return {GetResStringFmt(&rsTridniKnihaTrida, {rec->FTridaZkratka}),
                    res(rsTridniKnihaAAbsence), QString()};
        break;
    case TypKlasifikaceTrida:
        if (const auto *rec = RecordOf<TKlasifikaceTridaRec>(object))
            return {rec->FTridaZkratka, rec->FPredmetNazev, res(rsKlasifikaceTridy)};
        break;
    case TypKlasifikaceKlasSkupina:
        if (const auto *rec = RecordOf<TKlasifikaceKlasSkupinaRec>(object))
            return {rec->FKlasSkupinaZkratka, rec->FPredmetNazev, res(rsKlasifikacniSkupina)};
        break;
    default:
        break;
    }
    return {QString(), QString(), QString()};
}

int TRozcestnikFrame::IndexOfTile(const TRozcestnikTile *ATile) const {
    for (int i = 0; i < FObjectList.Count(); ++i)
        if (FObjectList[i]->FPanel == ATile)
            return i;
    return -1;
}

void TRozcestnikFrame::PaintBoxPaint(const TRozcestnikTile *ATile, QPainter &APainter) {
    const int index = IndexOfTile(ATile);
    if (index < 0)
        return;
    const QRect r = ATile->rect();
    if (index == FItemIndex)
        DrawGradientRect(&APainter, r, QColor::fromRgb(SelectedRowLeftColor),
                         QColor::fromRgb(SelectedRowRightColor));
    else
        APainter.fillRect(r, QColor::fromRgb(ScreenBackgroundColor));

    const QPixmap &icon = TileIcon(FObjectList[index]->FTyp);
    APainter.drawPixmap(r.left() + 5, r.top() + FIconTop, icon);

    const int x = r.left() + 5 + IconSize + 5;
    const int room = r.width() - IconSize - 15;
    int y = r.top() + 10;
    const QStringList lines = TileLines(index);
    const auto drawLine = [&](const QString &AText, const QFont &AFont, QRgb AColor, int AHeight) {
        APainter.setFont(AFont);
        APainter.setPen(QColor::fromRgb(AColor));
        APainter.drawText(QRect(x, y, qMax(0, room), AHeight), Qt::AlignLeft | Qt::AlignTop,
                          FitTextToWidth(&APainter, AText, room));
    };
    drawLine(lines.value(0), SizedFont(ATile->font(), RowTitlePointSize, true), MainTextColor,
             FTitleHeight);
    y += FTitleHeight + 3;
    const QFont subTitleFont = SizedFont(ATile->font(), RowSubTitlePointSize, false);
    drawLine(lines.value(1), subTitleFont, SecondaryTextColor, FSubTitleHeight);
    y += FSubTitleHeight + 3;
    drawLine(lines.value(2), subTitleFont, SecondaryTextColor, FSubTitleHeight);
}

void TRozcestnikFrame::PaintBoxMouseDown(const TRozcestnikTile *ATile) {
    FItemIndex = IndexOfTile(ATile);
    RepaintTiles();
}

void TRozcestnikFrame::PaintBoxMouseUp() {
    ExecuteItem();
}

void TRozcestnikFrame::RepaintTiles() {
    for (const auto &object : FObjectList)
        object->FPanel->update();
}

void TRozcestnikFrame::ScrollSelectedIntoView() {
    if (FItemIndex >= 0 && FItemIndex < FObjectList.Count())
        FScrollBox->ensureWidgetVisible(FObjectList[FItemIndex]->FPanel, 0, 0);
}

// --- Keyboard -------------------------------------------------------------------------------

void TRozcestnikFrame::ExecuteKeyDown(QKeyEvent *AEvent) {
    const bool free =
        (AEvent->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0 &&
        QApplication::mouseButtons() == Qt::NoButton;
    if (free) {
        switch (AEvent->key()) {
        case Qt::Key_Up:
            MoveUp();
            break;
        case Qt::Key_Down:
            MoveDown();
            break;
        case Qt::Key_Left:
            MoveLeft();
            break;
        case Qt::Key_Right:
            MoveRight();
            break;
        case Qt::Key_PageUp:
            MovePageUp();
            break;
        case Qt::Key_PageDown:
            MovePageDown();
            break;
        case Qt::Key_Home:
            MoveFirst();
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
    AEvent->accept();
    ScrollSelectedIntoView();
    RepaintTiles();
}

void TRozcestnikFrame::MoveUp() {
    if (FObjectList.IsEmpty()) {
        FItemIndex = -1;
        return;
    }
    if (FItemIndex - FColumn >= 0)
        FItemIndex -= FColumn;
}

void TRozcestnikFrame::MoveDown() {
    if (FObjectList.IsEmpty()) {
        FItemIndex = -1;
        return;
    }
    if (FItemIndex + FColumn <= FObjectList.Count() - 1)
        FItemIndex += FColumn;
}

void TRozcestnikFrame::MoveLeft() {
    if (FObjectList.IsEmpty()) {
        FItemIndex = -1;
        return;
    }
    FItemIndex = qMax(0, FItemIndex - 1);
}

void TRozcestnikFrame::MoveRight() {
    if (FObjectList.IsEmpty()) {
        FItemIndex = -1;
        return;
    }
    FItemIndex = qMin(FObjectList.Count() - 1, FItemIndex + 1);
}

void TRozcestnikFrame::MovePageUp() {
    const int pageRows = height() / (FFlagHeight + TileGap);
    for (int i = 0; i < pageRows; ++i)
        MoveUp();
}

void TRozcestnikFrame::MovePageDown() {
    const int pageRows = height() / (FFlagHeight + TileGap);
    for (int i = 0; i < pageRows; ++i)
        MoveDown();
}

void TRozcestnikFrame::MoveFirst() {
    FItemIndex = FObjectList.IsEmpty() ? -1 : 0;
}

void TRozcestnikFrame::MoveLast() {
    FItemIndex = FObjectList.Count() - 1;
}

// --- Opening a tile and coming back ---------------------------------------------------------

void TRozcestnikFrame::ExecuteItem() {
    if (parentWidget() == nullptr || FItemIndex < 0 || FItemIndex >= FObjectList.Count())
        return;
    const TRozcestnikObjectRec &object = *FObjectList[FItemIndex];
    if (!HasRecord(object))
        return;

    switch (object.FTyp) {
    case TypPraveVyucuji: {
        const auto *rec = RecordOf<TTridniKnihaPraveVyucujiRec>(object);
        OpenNextScreen(
            {WM_ROZCESTNIK}, std::make_unique<TTridniKnihaZaznamActivityRec>(), WM_ZAZNAM_PRAVE,
            [rec](TActivityRec &ANext) {
                rec->AssignToActivity(static_cast<TTridniKnihaZaznamActivityRec *>(&ANext));
            },
            TypAktivniPraveVyucuji, rec->FPKTridniKniha, 0);
        break;
    }
    case TypDnesVyucuji: {
        const int teacher = UserAccess->PKPracovnik();
        OpenNextScreen(
            {WM_ROZCESTNIK}, std::make_unique<TActivityRec>(), WM_PREHLED_UCITEL,
            [teacher](TActivityRec &ANext) {
                ANext.SetPKUcitel(teacher);
                SetToday(ANext);
            },
            TypAktivniDnesVyucuji, 0, 0);
        break;
    }
    case TypTridniKniha: {
        const auto *rec = RecordOf<TTridniKnihaRec>(object);
        OpenNextScreen(
            {WM_ROZCESTNIK}, std::make_unique<TActivityRec>(), WM_PREHLED_TRIDA,
            [rec](TActivityRec &ANext) {
                rec->AssignToActivity(&ANext);
                SetToday(ANext);
            },
            TypAktivniTridniKniha, rec->FPKTrida, 0);
        break;
    }
    case TypKlasifikaceTrida: {
        const auto *rec = RecordOf<TKlasifikaceTridaRec>(object);
        OpenNextScreen(
            {WM_ROZCESTNIK}, std::make_unique<TActivityRec>(), WM_SLOUPCE_TRIDA,
            [rec](TActivityRec &ANext) { rec->AssignToActivity(&ANext); },
            TypAktivniKlasifikaceTrida, rec->FPKTrida, rec->FPKPredmet);
        break;
    }
    case TypKlasifikaceKlasSkupina: {
        const auto *rec = RecordOf<TKlasifikaceKlasSkupinaRec>(object);
        OpenNextScreen(
            {WM_ROZCESTNIK}, std::make_unique<TActivityRec>(), WM_SLOUPCE_SKUPINA,
            [rec](TActivityRec &ANext) { rec->AssignToActivity(&ANext); },
            TypAktivniKlasifikaceKlasSkupina, rec->FPKKlasSkupina, rec->FPKPredmet);
        break;
    }
    default:
        break;
    }
}

void TRozcestnikFrame::SetActivityItem() {
    if (FObjectList.IsEmpty())
        return;
    int found = -1;
    const TActivityRec *current = Settings->GetCurrentActivity();
    for (int i = 0; current != nullptr && found < 0 && i < FObjectList.Count(); ++i) {
        const TRozcestnikObjectRec &object = *FObjectList[i];
        const int typ = current->TypAktivni();
        const int pk1 = current->PKAktivni1();
        const int pk2 = current->PKAktivni2();
        bool match = false;
        switch (object.FTyp) {
        case TypPraveVyucuji:
            if (const auto *rec = RecordOf<TTridniKnihaPraveVyucujiRec>(object))
                match = typ == TypAktivniPraveVyucuji && pk1 == rec->FPKTridniKniha;
            break;
        case TypDnesVyucuji:
            match = typ == TypAktivniDnesVyucuji;
            break;
        case TypTridniKniha:
            if (const auto *rec = RecordOf<TTridniKnihaRec>(object))
                match = typ == TypAktivniTridniKniha && pk1 == rec->FPKTrida;
            break;
        case TypKlasifikaceTrida:
            if (const auto *rec = RecordOf<TKlasifikaceTridaRec>(object))
                match = typ == TypAktivniKlasifikaceTrida && pk1 == rec->FPKTrida &&
                        pk2 == rec->FPKPredmet;
            break;
        case TypKlasifikaceKlasSkupina:
            if (const auto *rec = RecordOf<TKlasifikaceKlasSkupinaRec>(object))
                match = typ == TypAktivniKlasifikaceKlasSkupina && pk1 == rec->FPKKlasSkupina &&
                        pk2 == rec->FPKPredmet;
            break;
        default:
            break;
        }
        if (match)
            found = i;
    }
    FItemIndex = found >= 0 ? found : 0;
    ScrollSelectedIntoView();
    RepaintTiles();
}
