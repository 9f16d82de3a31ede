#pragma once

#include "ui/KeyUpGuard.h"

#include <QAbstractListModel>
#include <QListView>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class QPainter;
class OwnerDrawnList;

// One item of an owner-drawn list: its text, the row's record (not owned) and whether it can
// be selected.
struct OwnerDrawnItem {
    QString text;
    QVariant data;
    bool enabled = true;
};

// The items of an owner-drawn list.
class OwnerDrawnListModel : public QAbstractListModel {
    Q_OBJECT

public:
    // list answers what each item says to a screen reader and whether it is ticked.
    explicit OwnerDrawnListModel(OwnerDrawnList *list);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void setItems(std::vector<OwnerDrawnItem> items);
    void addItem(OwnerDrawnItem item);
    const OwnerDrawnItem *item(int index) const;
    // Tells the views that item index changed what it shows.
    void itemChanged(int index);

private:
    OwnerDrawnList *m_list;
    std::vector<OwnerDrawnItem> m_items;
};

// The list of every list screen: rows painted by the screen's own draw routine at the heights
// of its measure routine (or one fixed height), the row's record in the item's data, and no
// widget per row, so that long lists (a subject's history of thousands of lessons) scroll
// smoothly. One item is selected at most (itemIndex, -1 for none); the standard moves of a list
// box (arrows, pages, Home, End) apply while the list has the focus, and a screen that takes the
// keys itself makes them with moveItemIndex. The screen hears of the mouse and of Enter, Space
// and Delete released over the list, the latter only when the list also saw the key go down
// (KeyUpGuard), the former only over the item the button went down on (or outside the items
// when it went down there): the row pressed is the row acted on. Items that are not enabled
// (headings) cannot be selected: the mouse and the list's moves pass over them.
// A screen reader hears each item as its draw routine paints it (RowTranscript), unless the
// screen gives the list other words, and a tick's state where the screen says one is shown.
class OwnerDrawnList : public QListView {
    Q_OBJECT

public:
    // The list's moves, by the keys that make them.
    enum class Move { Up, Down, PageUp, PageDown, First, Last };

    // The height of item index.
    using MeasureItemFunction = std::function<int(int index)>;
    // Paints item index into rect, the item's rectangle in painter's coordinates.
    using DrawItemFunction =
        std::function<void(QPainter &painter, const QRect &rect, int index, bool selected)>;

    explicit OwnerDrawnList(QWidget *parent = nullptr);
    ~OwnerDrawnList() override;

    // Every item height high (fast layout of very long lists).
    void setItemHeight(int height);
    int itemHeight() const { return m_itemHeight; }
    // Items as high as measure says; the heights are asked again by itemsMeasureChanged.
    void setMeasureItem(MeasureItemFunction measure);
    void setDrawItem(DrawItemFunction draw) { m_drawItem = std::move(draw); }
    // The mouse pointer over item index (-1 outside the items).
    using ItemCursorFunction = std::function<Qt::CursorShape(int index)>;
    void setItemCursor(ItemCursorFunction cursor);
    // What a screen reader says for item index.
    using ItemSpeechFunction = std::function<QString(int index)>;
    void setItemSpeech(ItemSpeechFunction speech) { m_itemSpeech = std::move(speech); }
    // Whether item index shows a tick that is set; no value for an item without a tick.
    using ItemTickFunction = std::function<std::optional<bool>(int index)>;
    void setItemTick(ItemTickFunction tick) { m_itemTick = std::move(tick); }
    // A screen that takes the list's keys itself: handler sees every key pressed in the list
    // first and answers whether it took it.
    using KeyHandlerFunction = std::function<bool(QKeyEvent *event)>;
    void setKeyHandler(KeyHandlerFunction handler) { m_keyHandler = std::move(handler); }
    // The colour of the list below its last item.
    void setBackgroundColor(const QColor &color);
    // Lays the items out again after their heights changed.
    void itemsMeasureChanged();
    // Page Up and Page Down by the items' heights instead of the view's: the move goes to the
    // farthest enabled item that starts at most the list's height beyond the selected item's
    // neighbour, or to the first or last enabled item when that stretch holds none.
    void setPageByItems(bool byItems) { m_pageByItems = byItems; }

    // Replaces all items at once (nothing selected afterwards).
    void setItems(std::vector<OwnerDrawnItem> items);
    void addItem(const QString &text, const QVariant &data = QVariant(), bool enabled = true);
    template <typename T> void addItem(const QString &text, const T *object, bool enabled = true) {
        addItem(text, QVariant::fromValue(object), enabled);
    }
    void clear();

    int count() const;
    QString itemText(int index) const;
    QVariant itemData(int index) const;
    template <typename T> const T *itemObject(int index) const {
        return itemData(index).template value<const T *>();
    }
    bool isItemEnabled(int index) const;
    // What the draw routine paints for item index, in reading order, with the texts that the
    // painting shortens whole.
    QString paintedText(int index) const;
    // What a screen reader says for item index: the screen's words, else paintedText.
    QString itemSpeech(int index) const;
    std::optional<bool> itemTick(int index) const;
    // Item index shows something else now (its tick, its text): repaints it and tells a screen
    // reader.
    void itemChanged(int index);
    // The item's rectangle in the viewport; empty for no item.
    QRect itemRect(int index) const;
    // The item at pos of the viewport, -1 outside the items.
    int itemAt(const QPoint &pos) const;

    int itemIndex() const;
    // Selects index (-1 or an index outside the list: nothing) without scrolling.
    void setItemIndex(int index);
    // Scrolls index into view as little as possible.
    void scrollIntoView(int index);
    // Selects the item that move reaches, as the move's key does while the list has the focus
    // but without scrolling, and answers it: from nothing selected any move reaches the first
    // enabled item; a move with nowhere to go keeps the selection; -1 in an empty list.
    int moveItemIndex(Move move);

signals:
    // A mouse button went down over the list (index -1 outside the items); an enabled item
    // under it is already selected.
    void itemMouseDown(int index, Qt::MouseButton button);
    // A mouse button came up over the item it went down on (index -1: outside the items, where
    // it also went down). A release over another item is not reported.
    void itemMouseUp(int index, Qt::MouseButton button);
    // Enter, Space or Delete released in the list after it went down there.
    void itemKeyUp(int key);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // The list's own moves pass over items that are not enabled.
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    friend class OwnerDrawnDelegate;

    int measuredHeight(int index) const;
    // The page move of setPageByItems from the selected item, forward or backward.
    QModelIndex pageByItems(bool forward);

    OwnerDrawnListModel *m_model;
    MeasureItemFunction m_measureItem;
    DrawItemFunction m_drawItem;
    ItemCursorFunction m_itemCursor;
    ItemSpeechFunction m_itemSpeech;
    ItemTickFunction m_itemTick;
    KeyHandlerFunction m_keyHandler;
    int m_itemHeight = 0;
    bool m_pageByItems = false;
    KeyUpGuard m_keyUpGuard;
    // The item the last mouse button went down on (-1 outside the items), NoPress when no
    // button is down.
    static constexpr int NoPress = -2;
    int m_pressedIndex = NoPress;
};
