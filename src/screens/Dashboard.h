#pragma once

#include "core/OwningList.h"
#include "ui/Screen.h"

#include <QPixmap>

#include <memory>
#include <variant>

class QScrollArea;
class GroupGradingTile;
class ClassGradingTile;
class Dashboard;
class DashboardQuery;
class TodayLessonsQuery;
class LessonsNowQuery;
class LessonNow;
class ClassBookTile;
class UnwrittenLessons;

// One tile's panel: it draws the tile and takes the mouse for the dashboard.
class DashboardTilePanel : public QWidget {
    Q_OBJECT

public:
    DashboardTilePanel(Dashboard *screen, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Dashboard *m_screen;
};

// One tile of the dashboard: its kind, its panel and the record it stands for (owned by the
// loaded record it came from, never by the tile).
class DashboardTile {
public:
    using TileRecord =
        std::variant<const LessonNow *, const TodayLessonsQuery *, const ClassBookTile *,
                     const ClassGradingTile *, const GroupGradingTile *, const UnwrittenLessons *>;

    quint32 m_type = 0;
    DashboardTilePanel *m_panel = nullptr;
    TileRecord m_dashboardTile;
};

// The first screen after login: a scrolling grid of tiles, one for each thing the teacher can
// open (the lesson taught now, today's lessons, class books, class and group gradings), and
// last, once the others show, the reminder of the teacher's lessons still without a topic.
// Opening a tile records the choice in the navigation contexts and asks the main window for
// the next screen; coming back selects the same tile again.
class Dashboard : public Screen {
    Q_OBJECT

public:
    // Tile kinds.
    static constexpr quint32 TypeTaughtNow = 1;
    static constexpr quint32 TypeTaughtToday = 2;
    static constexpr quint32 TypeGroupGrading = 4;
    static constexpr quint32 TypeClassBook = 5;
    static constexpr quint32 TypeClassGrading = 6;
    static constexpr quint32 TypeUnwrittenLessons = 7;

    explicit Dashboard(QWidget *owner);
    ~Dashboard() override;

    void setScreenProperty() override;
    void setControlVisible() override;
    void setContextItem() override;
    void screenResize() override;
    void setWindowProperty(QWidget *window) override;
    void setFocusControl() override;
    bool load() override;
    TitleBarContent titleBar(const NavigationContext *context) const override;
    void loadBeforeShow(unsigned message) override;
    // The unwritten lessons' tile, after the tiles above are shown.
    void shown(unsigned message) override;
    int screenType() const override;
    // One key pressed while no control has the focus; the key is consumed either way.
    void executeKeyDown(QKeyEvent *event) override;
    QAbstractScrollArea *wheelScrollBox() const override;

    QScrollArea *scrollBox() const { return m_scrollBox; }
    const OwningList<DashboardTile> &objectList() const { return m_objectList; }
    int itemIndex() const { return m_itemIndex; }
    int column() const { return m_column; }
    int flagHeight() const { return m_flagHeight; }
    // The three lines of tile index as they are drawn before shortening.
    QStringList tileLines(int index) const;

    // The tile handlers.
    void paintBoxPaint(const DashboardTilePanel *tile, QPainter &painter);
    void paintBoxMouseDown(const DashboardTilePanel *tile);
    void paintBoxMouseUp();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool loadScreenData();
    // Adds the unwritten lessons' tile when their run finds any; a failed run adds nothing.
    void loadUnwrittenTile();
    void initItemSizes(const QWidget *tile);
    void buildObjectList();
    void addTile(quint32 type, DashboardTile::TileRecord dashboardTile, int &top);
    void layoutTiles();
    const QPixmap &tileIcon(quint32 type) const;
    int indexOfTile(const DashboardTilePanel *tile) const;
    void repaintTiles();
    void scrollSelectedIntoView();
    void focusSelectedTile();

    void moveUp();
    void moveDown();
    void moveLeft();
    void moveRight();
    void movePageUp();
    void movePageDown();
    void moveFirst();
    void moveLast();
    void executeItem();

    QScrollArea *m_scrollBox;
    QWidget *m_scrollContent;
    QPixmap m_classBookImage;
    QPixmap m_classGradingImage;
    QPixmap m_groupGradingImage;
    QPixmap m_classBookTeachImage;

    std::unique_ptr<LessonsNowQuery> m_lessonsNowQuery;
    std::unique_ptr<TodayLessonsQuery> m_todayLessonsQuery;
    std::unique_ptr<DashboardQuery> m_dashboardQuery;
    std::unique_ptr<UnwrittenLessons> m_unwrittenLessons;
    OwningList<DashboardTile> m_objectList;
    int m_itemIndex = -1;
    int m_column = 1;
    int m_titleHeight = 0;
    int m_subTitleHeight = 0;
    int m_flagHeight = 0;
    int m_iconTop = 0;
    bool m_layingOut = false;
};
