/*
 * Shows the teacher's dashboard as a grid of owner-drawn tiles inside a scroll area. The tiles
 * are: lessons taught now, one taught-today tile, class books, class grading and group grading,
 * plus an unwritten-lessons reminder added after the screen is shown. Each DashboardTile holds a
 * type, a pointer to a record owned by one of this screen's queries, and a DashboardTilePanel that
 * hands painting, mouse and keys back to Dashboard. m_itemIndex is the selected tile. Keys and
 * clicks move it, and executeItem opens the matching screen with an active kind and keys. When the
 * user comes back, setContextItem compares the current navigation context with the tiles to select
 * the tile again. layoutTiles recomputes the columns whenever the viewport resizes.
 */
#include "screens/Dashboard.h"

#include "core/Messages.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/ClassBookQueries.h"
#include "data/DashboardQueries.h"
#include "data/DataModule.h"
#include "data/LessonRecordContext.h"
#include "data/Navigation.h"
#include "data/NavigationContext.h"
#include "data/UnwrittenLessons.h"
#include "data/UserAccess.h"
#include "screens/ScreenTexts.h"
#include "screens/ScreenTitles.h"
#include "ui/AccessibleRoles.h"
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
// One tile's design width plus the gap after it (300 + 5).
constexpr int TileStep = 305;
constexpr int TileDesignWidth = 300;

QPixmap tileImage(const char *name) {
    return renderSvgIcon(QStringLiteral(":/vm_screens/icons/%1.svg").arg(QLatin1String(name)),
                         IconSize);
}

// Returns the record only when the tile's variant holds a T pointer, otherwise null. A tile whose
// type and record disagree therefore draws empty lines and matches no context.
template <typename T> const T *recordOf(const DashboardTile &object) {
    const auto *record = std::get_if<const T *>(&object.m_dashboardTile);
    return record != nullptr ? *record : nullptr;
}

// True when the variant's pointer, whichever alternative it holds, is not null.
bool hasRecord(const DashboardTile &object) {
    return std::visit([](const auto *record) { return record != nullptr; }, object.m_dashboardTile);
}

// The day overviews open on today.
void setToday(NavigationContext &next) {
    next.setDate(g_settings->date());
    next.setTime(g_settings->time());
}

} // namespace

// --- DashboardTilePanel ------------------------------------------------------------------------

DashboardTilePanel::DashboardTilePanel(Dashboard *screen, QWidget *parent)
    : QWidget(parent), m_screen(screen) {
    setCursor(Qt::PointingHandCursor);
    // The selected tile holds the focus, so that a screen reader follows the selection.
    setFocusPolicy(Qt::ClickFocus);
    // Each tile is announced as a button, and its accessible name is set from its text lines in
    // addTile.
    setAccessibleRole(this, QAccessible::Button);
}

void DashboardTilePanel::keyPressEvent(QKeyEvent *event) {
    m_screen->executeKeyDown(event);
}

void DashboardTilePanel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    m_screen->paintBoxPaint(this, painter);
}

void DashboardTilePanel::mousePressEvent(QMouseEvent *) {
    // A press selects the tile under the mouse; the release then opens whatever is selected.
    m_screen->paintBoxMouseDown(this);
}

void DashboardTilePanel::mouseReleaseEvent(QMouseEvent *) {
    m_screen->paintBoxMouseUp();
}

// --- Dashboard -----------------------------------------------------------------------

Dashboard::Dashboard(QWidget *owner)
    : Screen(owner), m_scrollBox(new QScrollArea(this)), m_scrollContent(new QWidget),
      m_classBookImage(tileImage("tridnikniha")),
      m_classGradingImage(tileImage("klasifikacetrida")),
      m_groupGradingImage(tileImage("klasifikaceklasskupina")),
      m_classBookTeachImage(tileImage("tridniknihavyucuji")),
      m_lessonsNowQuery(std::make_unique<LessonsNowQuery>()),
      m_todayLessonsQuery(std::make_unique<TodayLessonsQuery>()),
      m_dashboardQuery(std::make_unique<DashboardQuery>()),
      m_unwrittenLessons(std::make_unique<UnwrittenLessons>()) {
    m_scrollBox->setObjectName(QStringLiteral("ScrollBox"));
    m_scrollBox->setFrameShape(QFrame::NoFrame);
    // Keys reach the main window, which hands them to executeKeyDown.
    m_scrollBox->setFocusPolicy(Qt::NoFocus);
    m_scrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content's size is set by layoutTiles, not by the scroll area.
    m_scrollBox->setWidgetResizable(false);
    m_scrollBox->setWidget(m_scrollContent);
    m_scrollBox->setGeometry(rect());
    // The viewport's resizes are caught in eventFilter so the tiles can be laid out again.
    m_scrollBox->viewport()->installEventFilter(this);
}

Dashboard::~Dashboard() {
    // The tiles point back at this screen; they go before its records.
    m_objectList.clear();
    // While the scroll area is torn down its viewport still sends events, and the filter would
    // call into the half-destroyed area: stop watching first.
    m_scrollBox->viewport()->removeEventFilter(this);
    // Deleting the area here ends it, and the content widget it holds, while this screen's members
    // still exist, rather than in the QWidget child cleanup that runs after them.
    delete m_scrollBox;
}

void Dashboard::setScreenProperty() {
    setListScreenAppearance();
}

void Dashboard::setControlVisible() {
    // Visibility follows the dashboard query's count only, not the number of tiles built. Under
    // the tiles the background takes the palette's Button colour.
    const bool hasItems = m_dashboardQuery->count() > 0;
    m_scrollBox->setVisible(hasItems);
    emptyLabel()->setVisible(!hasItems);
    setBackgroundColor(hasItems ? QApplication::palette().color(QPalette::Button)
                                : QColor::fromRgb(ScreenBackgroundColor));
}

void Dashboard::setWindowProperty(QWidget *window) {
    placeFullHeight(window);
}

void Dashboard::setFocusControl() {
    focusSelectedTile();
}

void Dashboard::focusSelectedTile() {
    // Guards against the -1 selection, an index past the list and a hidden screen.
    if (m_itemIndex >= 0 && m_itemIndex < m_objectList.count() && isVisible())
        m_objectList[m_itemIndex]->m_panel->setFocus(Qt::OtherFocusReason);
}

int Dashboard::screenType() const {
    return WM_DASHBOARD;
}

QAbstractScrollArea *Dashboard::wheelScrollBox() const {
    return m_scrollBox;
}

bool Dashboard::load() {
    if (!Screen::load())
        return false;
    // The first pass lays out the screen before the queries run. When the run fails, load returns
    // false and the tile list is left as it was.
    setControlVisible();
    screenResize();
    if (!loadScreenData())
        return false;
    buildObjectList();
    setControlVisible();
    screenResize();
    setContextItem();
    return true;
}

bool Dashboard::loadScreenData() {
    // Both queries are keyed by the logged-in staff member; lessons-now also uses the date and
    // time from the settings.
    m_lessonsNowQuery->setTeacherKey(g_userAccess->staffMemberKey());
    m_lessonsNowQuery->setDate(g_settings->date());
    m_lessonsNowQuery->setTime(g_settings->time());
    m_dashboardQuery->setTeacherKey(g_userAccess->staffMemberKey());
    return g_dataModule->run({m_lessonsNowQuery.get(), m_dashboardQuery.get()});
}

void Dashboard::shown(unsigned) {
    loadUnwrittenTile();
}

// The reminder waits for a dashboard that loaded, and never delays it: its days are asked
// for once the tiles above show.
void Dashboard::loadUnwrittenTile() {
    // Skips when no tiles were built or the screen has no parent window.
    if (m_objectList.isEmpty() || parentWidget() == nullptr)
        return;
    m_unwrittenLessons->prepare(g_userAccess->staffMemberKey(),
                                QDateTime(g_settings->date(), g_settings->time()));
    // Returns without a tile when the load fails or finds no lessons.
    if (!g_dataModule->loadUnwrittenLessons(m_unwrittenLessons.get(), false) ||
        m_unwrittenLessons->count() == 0)
        return;
    // addTile's top is only scratch here, since layoutTiles places every tile right after. The
    // reminder is appended, so it is always the last tile.
    int top = 0;
    addTile(TypeUnwrittenLessons, m_unwrittenLessons.get(), top);
    layoutTiles();
    // The new tile may be the one the navigation context points at, so the selection is computed
    // again.
    setContextItem();
}

// The row metrics come from the first tile's fonts.
void Dashboard::initItemSizes(const QWidget *tile) {
    m_titleHeight = QFontMetrics(sizedFont(tile->font(), RowTitlePointSize, false)).height();
    m_subTitleHeight = QFontMetrics(sizedFont(tile->font(), RowSubTitlePointSize, false)).height();
    // For example, a title 20 px high and subtitles 15 px high give 20 + 30 + 26 = 76; the icon
    // then sits at (76 − 48) / 2 = 14.
    m_flagHeight = m_titleHeight + 2 * m_subTitleHeight + 26;
    m_iconTop = (m_flagHeight - IconSize) / 2;
}

void Dashboard::buildObjectList() {
    // Tiles are built in a fixed order: now, today, class books, class grading, group grading.
    m_objectList.clear();
    int top = TileGap;
    for (const auto &item : m_lessonsNowQuery->teachList())
        addTile(TypeTaughtNow, item.get(), top);
    // There is always exactly one taught-today tile. Its record is the today-lessons query, which
    // loadScreenData does not run.
    addTile(TypeTaughtToday, m_todayLessonsQuery.get(), top);
    for (const auto &item : m_dashboardQuery->classBookList())
        addTile(TypeClassBook, item.get(), top);
    for (const auto &item : m_dashboardQuery->classGradingList())
        addTile(TypeClassGrading, item.get(), top);
    for (const auto &item : m_dashboardQuery->groupGradingList())
        addTile(TypeGroupGrading, item.get(), top);
    // The selection starts on the first tile; setContextItem may move it.
    m_itemIndex = m_objectList.isEmpty() ? -1 : 0;
}

void Dashboard::addTile(quint32 type, DashboardTile::TileRecord dashboardTile, int &top) {
    auto object = std::make_unique<DashboardTile>();
    object->m_type = type;
    object->m_dashboardTile = dashboardTile;
    object->m_panel = new DashboardTilePanel(this, m_scrollContent);
    // The metrics are taken once from the first panel's font; after that m_flagHeight is no longer
    // 0.
    if (m_flagHeight == 0)
        initItemSizes(object->m_panel);
    // Provisional geometry; layoutTiles replaces it.
    object->m_panel->setGeometry(TileGap, top, TileDesignWidth, m_flagHeight);
    object->m_panel->show();
    top += m_flagHeight + TileGap;
    DashboardTilePanel *panel = object->m_panel;
    // The list takes ownership, so the panel is kept through a raw pointer taken before the move.
    // Empty text lines are dropped from the accessible name and the rest are joined with commas.
    m_objectList.add(std::move(object));
    QStringList lines = tileLines(m_objectList.count() - 1);
    lines.removeAll(QString());
    panel->setAccessibleName(lines.join(QStringLiteral(", ")));
}

void Dashboard::screenResize() {
    Screen::screenResize();
    m_scrollBox->setGeometry(rect());
    layoutTiles();
}

// Tiles run row by row, as many to a row as fit 305 px each, sharing the width evenly.
void Dashboard::layoutTiles() {
    // Guards against re-entry. Resizing the content can add or remove a scroll bar, and the
    // viewport resize that follows reaches layoutTiles again through eventFilter.
    if (m_layingOut)
        return;
    m_layingOut = true;
    const int width = m_scrollBox->viewport()->width();
    // For example, a width of 925 gives (925 − 5) / 305 = 3 columns and a step of 920 / 3 = 306,
    // so the tiles are 301 wide at x 5, 311 and 617. A width of 200 still gives 1 column, with a
    // step of 195.
    const int columns = qMax(1, (width - TileGap) / TileStep);
    const int step = (width - TileGap) / columns;
    for (int i = 0; i < m_objectList.count(); ++i) {
        const int row = i / columns;
        const int column = i % columns;
        m_objectList[i]->m_panel->setGeometry(TileGap + column * step,
                                              TileGap + row * (m_flagHeight + TileGap),
                                              step - TileGap, m_flagHeight);
    }
    // The row count is rounded up, for example 7 tiles in 3 columns make 3 rows; the content
    // height is 5 + rows × (tile height + 5).
    const int rows = (m_objectList.count() + columns - 1) / columns;
    m_scrollContent->resize(qMax(0, width), TileGap + rows * (m_flagHeight + TileGap));
    // moveUp and moveDown step by this column count.
    m_column = columns;
    m_layingOut = false;
}

bool Dashboard::eventFilter(QObject *watched, QEvent *event) {
    // A scroll bar coming or going changes the room for the tiles.
    if (watched == m_scrollBox->viewport() && event->type() == QEvent::Resize)
        layoutTiles();
    // The event is passed on, not consumed.
    return Screen::eventFilter(watched, event);
}

const QPixmap &Dashboard::tileIcon(quint32 type) const {
    // Now, today and unwritten-lessons tiles share one icon; class books and any unknown type get
    // the class-book icon.
    switch (type) {
    case TypeTaughtNow:
    case TypeTaughtToday:
    case TypeUnwrittenLessons:
        return m_classBookTeachImage;
    case TypeClassGrading:
        return m_classGradingImage;
    case TypeGroupGrading:
        return m_groupGradingImage;
    default:
        return m_classBookImage;
    }
}

QStringList Dashboard::tileLines(int index) const {
    // Gives the title and two subtitle lines. A bad index gives an empty list; a missing record or
    // an unknown type gives three empty strings.
    if (index < 0 || index >= m_objectList.count())
        return {};
    const DashboardTile &object = *m_objectList[index];
    const auto res = [](const UiText &text) { return uiText(&text); };
    switch (object.m_type) {
    case TypeTaughtNow:
        if (const auto *rec = recordOf<LessonNow>(object))
            return {resStringFmt(&textTaughtNow, {rec->abbrev()}), rec->m_subjectName,
                    res(textClassBookAAbsence)};
        break;
    case TypeTaughtToday:
        return {res(textTaughtToday), res(textClassBookTeachers), res(textClassBookAAbsence)};
    case TypeClassBook:
        if (const auto *rec = recordOf<ClassBookTile>(object))
            return {resStringFmt(&textClassBookClass, {rec->m_classAbbrev}),
                    res(textClassBookAAbsence), QString()};
        break;
    case TypeClassGrading:
        if (const auto *rec = recordOf<ClassGradingTile>(object))
            return {rec->m_classAbbrev, rec->m_subjectName, res(textGradingClasses)};
        break;
    case TypeGroupGrading:
        if (const auto *rec = recordOf<GroupGradingTile>(object))
            return {rec->m_gradingGroupAbbrev, rec->m_subjectName, res(textGradingGroup)};
        break;
    case TypeUnwrittenLessons:
        if (const auto *rec = recordOf<UnwrittenLessons>(object)) {
            const int count = rec->count();
            // A count of 1 takes the one form, 2 to 4 the few form, and 5 or more the many form,
            // for example 7 gives many. A count of 0 would also take the many form, but the tile
            // is only added when the count is above 0.
            const UiText &lessons = count == 1  ? textUnwrittenOne
                                    : count < 5 ? textUnwrittenFew
                                                : textUnwrittenMany;
            return {res(textUnwrittenLessons), resStringFmt(&lessons, {count}),
                    resStringFmt(&textUnwrittenDays, {UnwrittenLessons::DayCount})};
        }
        break;
    default:
        break;
    }
    return {QString(), QString(), QString()};
}

// Linear search; returns -1 for a panel not in the list.
int Dashboard::indexOfTile(const DashboardTilePanel *tile) const {
    for (int i = 0; i < m_objectList.count(); ++i)
        if (m_objectList[i]->m_panel == tile)
            return i;
    return -1;
}

void Dashboard::paintBoxPaint(const DashboardTilePanel *tile, QPainter &painter) {
    const int index = indexOfTile(tile);
    if (index < 0)
        return;
    const QRect r = tile->rect();
    // The selected tile gets the gradient; the others get the plain screen background.
    if (index == m_itemIndex)
        drawGradientRect(&painter, r, QColor::fromRgb(SelectedRowLeftColor),
                         QColor::fromRgb(SelectedRowRightColor));
    else
        painter.fillRect(r, QColor::fromRgb(ScreenBackgroundColor));

    const QPixmap &icon = tileIcon(m_objectList[index]->m_type);
    painter.drawPixmap(r.left() + 5, r.top() + m_iconTop, icon);

    // The text starts 5 px right of the icon. The room left is width − 48 − 15 (5 px left, 5
    // between, 5 right), so a 301 px tile leaves 238.
    const int x = r.left() + 5 + IconSize + 5;
    const int room = r.width() - IconSize - 15;
    int y = r.top() + 10;
    const QStringList lines = tileLines(index);
    const auto drawLine = [&](const QString &text, const QFont &font, QRgb color, int height) {
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(color));
        painter.drawText(QRect(x, y, qMax(0, room), height), Qt::AlignLeft | Qt::AlignTop,
                         fitTextToWidth(&painter, text, room));
    };
    // lines.value yields an empty string when tileLines returned fewer lines.
    drawLine(lines.value(0), sizedFont(tile->font(), RowTitlePointSize, true), MainTextColor,
             m_titleHeight);
    y += m_titleHeight + 3;
    const QFont subTitleFont = sizedFont(tile->font(), RowSubTitlePointSize, false);
    drawLine(lines.value(1), subTitleFont, SecondaryTextColor, m_subTitleHeight);
    y += m_subTitleHeight + 3;
    drawLine(lines.value(2), subTitleFont, SecondaryTextColor, m_subTitleHeight);
}

void Dashboard::paintBoxMouseDown(const DashboardTilePanel *tile) {
    // A press on a panel not in the list leaves the selection at -1.
    m_itemIndex = indexOfTile(tile);
    repaintTiles();
}

void Dashboard::paintBoxMouseUp() {
    executeItem();
}

void Dashboard::repaintTiles() {
    for (const auto &object : m_objectList)
        object->m_panel->update();
}

void Dashboard::scrollSelectedIntoView() {
    if (m_itemIndex >= 0 && m_itemIndex < m_objectList.count())
        m_scrollBox->ensureWidgetVisible(m_objectList[m_itemIndex]->m_panel, 0, 0);
}

// --- Keyboard -------------------------------------------------------------------------------

void Dashboard::executeKeyDown(QKeyEvent *event) {
    // Keys move the selection only without Shift, Ctrl or Alt and with no mouse button held.
    const bool free =
        (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0 &&
        QApplication::mouseButtons() == Qt::NoButton;
    if (free) {
        switch (event->key()) {
        case Qt::Key_Up:
            moveUp();
            break;
        case Qt::Key_Down:
            moveDown();
            break;
        case Qt::Key_Left:
            moveLeft();
            break;
        case Qt::Key_Right:
            moveRight();
            break;
        case Qt::Key_PageUp:
            movePageUp();
            break;
        case Qt::Key_PageDown:
            movePageDown();
            break;
        case Qt::Key_Home:
            moveFirst();
            break;
        case Qt::Key_End:
            moveLast();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            executeItem();
            break;
        default:
            break;
        }
    }
    // Every key is accepted, moved or not. The selection is then scrolled into view, repainted and
    // focused.
    event->accept();
    scrollSelectedIntoView();
    repaintTiles();
    focusSelectedTile();
}

void Dashboard::moveUp() {
    if (m_objectList.isEmpty()) {
        m_itemIndex = -1;
        return;
    }
    // The selection stays when there is no row above. For example, with 3 columns index 4 goes to
    // 1, but index 1 stays.
    if (m_itemIndex - m_column >= 0)
        m_itemIndex -= m_column;
}

void Dashboard::moveDown() {
    if (m_objectList.isEmpty()) {
        m_itemIndex = -1;
        return;
    }
    // Moves only when a tile lies directly below. With 3 columns and 5 tiles, index 2 stays
    // because index 5 does not exist.
    if (m_itemIndex + m_column <= m_objectList.count() - 1)
        m_itemIndex += m_column;
}

void Dashboard::moveLeft() {
    if (m_objectList.isEmpty()) {
        m_itemIndex = -1;
        return;
    }
    // Left and right step through the list in order, wrapping across row ends and clamping at both
    // ends.
    m_itemIndex = qMax(0, m_itemIndex - 1);
}

void Dashboard::moveRight() {
    if (m_objectList.isEmpty()) {
        m_itemIndex = -1;
        return;
    }
    m_itemIndex = qMin(m_objectList.count() - 1, m_itemIndex + 1);
}

void Dashboard::movePageUp() {
    // For example, a height of 600 with 76 px tiles gives 600 / 81 = 7 rows, each stepped with
    // moveUp.
    const int pageRows = height() / (m_flagHeight + TileGap);
    for (int i = 0; i < pageRows; ++i)
        moveUp();
}

void Dashboard::movePageDown() {
    const int pageRows = height() / (m_flagHeight + TileGap);
    for (int i = 0; i < pageRows; ++i)
        moveDown();
}

void Dashboard::moveFirst() {
    m_itemIndex = m_objectList.isEmpty() ? -1 : 0;
}

void Dashboard::moveLast() {
    // An empty list gives -1.
    m_itemIndex = m_objectList.count() - 1;
}

// --- Opening a tile and coming back ---------------------------------------------------------

void Dashboard::executeItem() {
    // Nothing opens without a parent window or a valid selection.
    if (parentWidget() == nullptr || m_itemIndex < 0 || m_itemIndex >= m_objectList.count())
        return;
    const DashboardTile &object = *m_objectList[m_itemIndex];
    // A tile with a null record opens nothing.
    if (!hasRecord(object))
        return;

    switch (object.m_type) {
    case TypeTaughtNow: {
        const auto *rec = recordOf<LessonNow>(object);
        // Each branch passes the dashboard as the screen to return to, a new context, the target
        // screen and a function that fills the context. The last three arguments are the same kind
        // and keys that setContextItem compares with the current context.
        openNextScreen(
            {WM_DASHBOARD}, std::make_unique<LessonRecordContext>(), WM_RECORD_NOW,
            [rec](NavigationContext &next) {
                // The cast relies on next being the LessonRecordContext created in this same call.
                rec->assignToContext(static_cast<LessonRecordContext *>(&next));
            },
            ActiveKindTaughtNow, rec->m_classBookKey, 0);
        break;
    }
    case TypeTaughtToday: {
        const int teacher = g_userAccess->staffMemberKey();
        openNextScreen(
            {WM_DASHBOARD}, std::make_unique<NavigationContext>(), WM_OVERVIEW_TEACHER,
            [teacher](NavigationContext &next) {
                next.setTeacherKey(teacher);
                setToday(next);
            },
            ActiveKindTaughtToday, 0, 0);
        break;
    }
    case TypeClassBook: {
        const auto *rec = recordOf<ClassBookTile>(object);
        openNextScreen(
            {WM_DASHBOARD}, std::make_unique<NavigationContext>(), WM_OVERVIEW_CLASS,
            [rec](NavigationContext &next) {
                rec->assignToContext(&next);
                setToday(next);
            },
            ActiveKindClassBook, rec->m_classKey, 0);
        break;
    }
    case TypeClassGrading: {
        const auto *rec = recordOf<ClassGradingTile>(object);
        openNextScreen(
            {WM_DASHBOARD}, std::make_unique<NavigationContext>(), WM_COLUMNS_CLASS,
            [rec](NavigationContext &next) { rec->assignToContext(&next); }, ActiveKindClassGrading,
            rec->m_classKey, rec->m_subjectKey);
        break;
    }
    case TypeGroupGrading: {
        const auto *rec = recordOf<GroupGradingTile>(object);
        openNextScreen(
            {WM_DASHBOARD}, std::make_unique<NavigationContext>(), WM_COLUMNS_GROUP,
            [rec](NavigationContext &next) { rec->assignToContext(&next); }, ActiveKindGroupGrading,
            rec->m_gradingGroupKey, rec->m_subjectKey);
        break;
    }
    case TypeUnwrittenLessons: {
        const int teacher = g_userAccess->staffMemberKey();
        openNextScreen(
            {WM_DASHBOARD}, std::make_unique<NavigationContext>(), WM_UNWRITTEN_LESSONS,
            [teacher](NavigationContext &next) {
                next.setTeacherKey(teacher);
                setToday(next);
            },
            ActiveKindUnwrittenLessons, 0, 0);
        break;
    }
    default:
        break;
    }
}

void Dashboard::setContextItem() {
    if (m_objectList.isEmpty())
        return;
    int found = -1;
    const NavigationContext *current = g_navigation->current();
    // The first tile that matches wins. With no current context, or no match, the first tile is
    // selected.
    for (int i = 0; current != nullptr && found < 0 && i < m_objectList.count(); ++i) {
        const DashboardTile &object = *m_objectList[i];
        const int type = current->activeKind();
        const int key1 = current->activeKey1();
        const int key2 = current->activeKey2();
        bool match = false;
        switch (object.m_type) {
        case TypeTaughtNow:
            if (const auto *rec = recordOf<LessonNow>(object))
                match = type == ActiveKindTaughtNow && key1 == rec->m_classBookKey;
            break;
        case TypeTaughtToday:
            // Taught-today and unwritten-lessons tiles match on the kind alone, since there is
            // only one of each.
            match = type == ActiveKindTaughtToday;
            break;
        case TypeClassBook:
            if (const auto *rec = recordOf<ClassBookTile>(object))
                match = type == ActiveKindClassBook && key1 == rec->m_classKey;
            break;
        case TypeClassGrading:
            if (const auto *rec = recordOf<ClassGradingTile>(object))
                match = type == ActiveKindClassGrading && key1 == rec->m_classKey &&
                        key2 == rec->m_subjectKey;
            break;
        case TypeGroupGrading:
            if (const auto *rec = recordOf<GroupGradingTile>(object))
                match = type == ActiveKindGroupGrading && key1 == rec->m_gradingGroupKey &&
                        key2 == rec->m_subjectKey;
            break;
        case TypeUnwrittenLessons:
            match = type == ActiveKindUnwrittenLessons;
            break;
        default:
            break;
        }
        if (match)
            found = i;
    }
    m_itemIndex = found >= 0 ? found : 0;
    scrollSelectedIntoView();
    repaintTiles();
    focusSelectedTile();
}

TitleBarContent Dashboard::titleBar(const NavigationContext *) const {
    // The title bar shows the user's full name and the school year title.
    return TitleBarContent::shown(
        g_userAccess->fullName(), schoolYearTitle(),
        {TitleBarAction::LogOut, TitleBarAction::About, TitleBarAction::Menu});
}

// The tiles name classes, groups and subjects from the code lists.
void Dashboard::loadBeforeShow(unsigned) {
    g_dataModule->loadCodeLists();
}
