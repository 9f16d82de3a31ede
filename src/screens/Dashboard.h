#pragma once

#include "core/OwningList.h"
#include "ui/Screen.h"

#include <QPixmap>

#include <memory>
#include <variant>

class QScrollArea;
class TKlasifikaceKlasSkupinaRec;
class TKlasifikaceTridaRec;
class TRozcestnikFrame;
class TRozcestnikRec;
class TTridniKnihaDnesVyucujiDataRec;
class TTridniKnihaPraveVyucujiDataRec;
class TTridniKnihaPraveVyucujiRec;
class TTridniKnihaRec;

// One tile's panel: it draws the tile and takes the mouse for the dashboard.
class TRozcestnikTile : public QWidget {
    Q_OBJECT

public:
    TRozcestnikTile(TRozcestnikFrame *AFrame, QWidget *AParent);

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;

private:
    TRozcestnikFrame *FFrame;
};

// One tile of the dashboard: its kind, its panel and the record it stands for (owned by the
// loaded record it came from, never by the tile).
class TRozcestnikObjectRec {
public:
    using TRecord = std::variant<const TTridniKnihaPraveVyucujiRec *,
                                 const TTridniKnihaDnesVyucujiDataRec *, const TTridniKnihaRec *,
                                 const TKlasifikaceTridaRec *, const TKlasifikaceKlasSkupinaRec *>;

    quint32 FTyp = 0;
    TRozcestnikTile *FPanel = nullptr;
    TRecord FRecD;
};

// The first screen after login: a scrolling grid of tiles, one for each thing the teacher can
// open (the lesson taught now, today's lessons, class books, class and group gradings).
// Opening a tile records the choice in the navigation contexts and asks the main window for
// the next screen; coming back selects the same tile again.
class TRozcestnikFrame : public TBaseFrame {
    Q_OBJECT

public:
    // Tile kinds.
    static constexpr quint32 TypPraveVyucuji = 1;
    static constexpr quint32 TypDnesVyucuji = 2;
    static constexpr quint32 TypKlasifikaceKlasSkupina = 4;
    static constexpr quint32 TypTridniKniha = 5;
    static constexpr quint32 TypKlasifikaceTrida = 6;

    explicit TRozcestnikFrame(QWidget *AOwner);
    ~TRozcestnikFrame() override;

    void SetFrameProperty() override;
    void SetControlVisible() override;
    void SetActivityItem() override;
    void FrameResize() override;
    void SetFormProperty(QWidget *AForm) override;
    void SetFocusControl() override;
    bool SetData() override;
    int GetFrameScreenType() const override;
    // One key pressed while no control has the focus; the key is consumed either way.
    void ExecuteKeyDown(QKeyEvent *AEvent) override;
    QAbstractScrollArea *WheelScrollBox() const override;

    QScrollArea *ScrollBox() const { return FScrollBox; }
    const TExList<TRozcestnikObjectRec> &ObjectList() const { return FObjectList; }
    int ItemIndex() const { return FItemIndex; }
    int Column() const { return FColumn; }
    int FlagHeight() const { return FFlagHeight; }
    // The three lines of tile AIndex as they are drawn before shortening.
    QStringList TileLines(int AIndex) const;

    // The tile handlers.
    void PaintBoxPaint(const TRozcestnikTile *ATile, QPainter &APainter);
    void PaintBoxMouseDown(const TRozcestnikTile *ATile);
    void PaintBoxMouseUp();

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    bool LoadFrameData();
    void InitItemSizes(const QWidget *ATile);
    void BuildObjectList();
    void AddTile(quint32 ATyp, TRozcestnikObjectRec::TRecord ARecD, int &ATop);
    void LayoutTiles();
    const QPixmap &TileIcon(quint32 ATyp) const;
    int IndexOfTile(const TRozcestnikTile *ATile) const;
    void RepaintTiles();
    void ScrollSelectedIntoView();

    void MoveUp();
    void MoveDown();
    void MoveLeft();
    void MoveRight();
    void MovePageUp();
    void MovePageDown();
    void MoveFirst();
    void MoveLast();
    void ExecuteItem();

    QScrollArea *FScrollBox;
    QWidget *FScrollContent;
    QPixmap FTridniKnihaImage;
    QPixmap FKlasifikaceTridaImage;
    QPixmap FKlasifikaceKlasSkupinaImage;
    QPixmap FTridniKnihaVyucujiImage;

    std::unique_ptr<TTridniKnihaPraveVyucujiDataRec> FRecPV;
    std::unique_ptr<TTridniKnihaDnesVyucujiDataRec> FRecDV;
    std::unique_ptr<TRozcestnikRec> FRecR;
    TExList<TRozcestnikObjectRec> FObjectList;
    int FItemIndex = -1;
    int FColumn = 1;
    int FTitleHeight = 0;
    int FSubTitleHeight = 0;
    int FFlagHeight = 0;
    int FIconTop = 0;
    bool FLayingOut = false;
};
