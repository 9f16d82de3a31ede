#pragma once

#include "ui/KeyUpGuard.h"

#include <QAbstractListModel>
#include <QListView>
#include <QVariant>

#include <functional>
#include <vector>

class QPainter;

// One item of an owner-drawn list: its text, the row's record (not owned) and whether it can
// be selected.
struct TOwnerDrawnItem {
    QString Text;
    QVariant Data;
    bool Enabled = true;
};

// The items of an owner-drawn list.
class TOwnerDrawnListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &AParent = QModelIndex()) const override;
    QVariant data(const QModelIndex &AIndex, int ARole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &AIndex) const override;

    void SetItems(std::vector<TOwnerDrawnItem> AItems);
    void AddItem(TOwnerDrawnItem AItem);
    const TOwnerDrawnItem *Item(int AIndex) const;

private:
    std::vector<TOwnerDrawnItem> FItems;
};

// The list of every list screen: rows painted by the screen's own draw routine at the heights
// of its measure routine (or one fixed height), the row's record in the item's data, and no
// widget per row, so that long lists (a subject's history of thousands of lessons) scroll
// smoothly. One item is selected at most (ItemIndex, -1 for none); the standard moves of a list
// box (arrows, pages, Home, End) apply while the list has the focus. The screen hears of the
// mouse and of Enter, Space and Delete released over the list, the latter only when the list
// also saw the key go down (TKeyUpGuard). Items that are not enabled (headings) cannot be
// selected: the mouse and the list's moves pass over them.
class TOwnerDrawnList : public QListView {
    Q_OBJECT

public:
    // The height of item AIndex.
    using TMeasureItem = std::function<int(int AIndex)>;
    // Paints item AIndex into ARect, the item's rectangle in APainter's coordinates.
    using TDrawItem =
        std::function<void(QPainter &APainter, const QRect &ARect, int AIndex, bool ASelected)>;

    explicit TOwnerDrawnList(QWidget *AParent = nullptr);
    ~TOwnerDrawnList() override;

    // Every item AHeight high (fast layout of very long lists).
    void SetItemHeight(int AHeight);
    int ItemHeight() const { return FItemHeight; }
    // Items as high as AMeasure says; the heights are asked again by ItemsMeasureChanged.
    void SetMeasureItem(TMeasureItem AMeasure);
    void SetDrawItem(TDrawItem ADraw) { FDrawItem = std::move(ADraw); }
    // The mouse pointer over item AIndex (-1 outside the items).
    using TItemCursor = std::function<Qt::CursorShape(int AIndex)>;
    void SetItemCursor(TItemCursor ACursor);
    // The colour of the list below its last item.
    void SetBackgroundColor(const QColor &AColor);
    // Lays the items out again after their heights changed.
    void ItemsMeasureChanged();

    // Replaces all items at once (nothing selected afterwards).
    void SetItems(std::vector<TOwnerDrawnItem> AItems);
    void AddItem(const QString &AText, const QVariant &AData = QVariant(), bool AEnabled = true);
    template <typename T>
    void AddItem(const QString &AText, const T *AObject, bool AEnabled = true) {
        AddItem(AText, QVariant::fromValue(AObject), AEnabled);
    }
    void Clear();

    int Count() const;
    QString ItemText(int AIndex) const;
    QVariant ItemData(int AIndex) const;
    template <typename T> const T *ItemObject(int AIndex) const {
        return ItemData(AIndex).template value<const T *>();
    }
    bool IsItemEnabled(int AIndex) const;
    // The item's rectangle in the viewport; empty for no item.
    QRect ItemRect(int AIndex) const;
    // The item at APos of the viewport, -1 outside the items.
    int ItemAt(const QPoint &APos) const;

    int ItemIndex() const;
    // Selects AIndex (-1 or an index outside the list: nothing) without scrolling.
    void SetItemIndex(int AIndex);
    // Scrolls AIndex into view as little as possible.
    void ScrollIntoView(int AIndex);

signals:
    // A mouse button went down over the list (AIndex -1 outside the items); an enabled item
    // under it is already selected.
    void ItemMouseDown(int AIndex, Qt::MouseButton AButton);
    // A mouse button came up over the list (AIndex -1 outside the items).
    void ItemMouseUp(int AIndex, Qt::MouseButton AButton);
    // Enter, Space or Delete released in the list after it went down there.
    void ItemKeyUp(int AKey);

protected:
    void keyPressEvent(QKeyEvent *AEvent) override;
    void keyReleaseEvent(QKeyEvent *AEvent) override;
    void focusOutEvent(QFocusEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    // The list's own moves pass over items that are not enabled.
    QModelIndex moveCursor(CursorAction ACursorAction, Qt::KeyboardModifiers AModifiers) override;

private:
    friend class TOwnerDrawnDelegate;

    TOwnerDrawnListModel *FModel;
    TMeasureItem FMeasureItem;
    TDrawItem FDrawItem;
    TItemCursor FItemCursor;
    int FItemHeight = 0;
    TKeyUpGuard FKeyUpGuard;
};
