#include "ui/OwnerDrawnList.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

// --- TOwnerDrawnListModel -------------------------------------------------------------------

int TOwnerDrawnListModel::rowCount(const QModelIndex &AParent) const {
    return AParent.isValid() ? 0 : static_cast<int>(FItems.size());
}

QVariant TOwnerDrawnListModel::data(const QModelIndex &AIndex, int ARole) const {
    const TOwnerDrawnItem *item = Item(AIndex.row());
    if (item == nullptr || AIndex.parent().isValid())
        return QVariant();
    switch (ARole) {
    case Qt::DisplayRole:
        return item->Text;
    case Qt::UserRole:
        return item->Data;
    default:
        return QVariant();
    }
}

Qt::ItemFlags TOwnerDrawnListModel::flags(const QModelIndex &AIndex) const {
    const TOwnerDrawnItem *item = Item(AIndex.row());
    if (item == nullptr || !item->Enabled)
        return Qt::ItemNeverHasChildren;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void TOwnerDrawnListModel::SetItems(std::vector<TOwnerDrawnItem> AItems) {
    beginResetModel();
    FItems = std::move(AItems);
    endResetModel();
}

void TOwnerDrawnListModel::AddItem(TOwnerDrawnItem AItem) {
    const int row = static_cast<int>(FItems.size());
    beginInsertRows(QModelIndex(), row, row);
    FItems.push_back(std::move(AItem));
    endInsertRows();
}

const TOwnerDrawnItem *TOwnerDrawnListModel::Item(int AIndex) const {
    if (AIndex < 0 || AIndex >= static_cast<int>(FItems.size()))
        return nullptr;
    return &FItems[static_cast<std::size_t>(AIndex)];
}

// --- TOwnerDrawnDelegate --------------------------------------------------------------------

// Hands size and painting of every item to the list's measure and draw routines.
class TOwnerDrawnDelegate : public QStyledItemDelegate {
public:
    explicit TOwnerDrawnDelegate(TOwnerDrawnList *AList)
        : QStyledItemDelegate(AList), FList(AList) {}

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &AIndex) const override {
        const int height =
            FList->FMeasureItem ? FList->FMeasureItem(AIndex.row()) : FList->FItemHeight;
        // Every item is as wide as the list's client area.
        return QSize(FList->viewport()->width(), qMax(1, height));
    }

    void paint(QPainter *APainter, const QStyleOptionViewItem &AOption,
               const QModelIndex &AIndex) const override {
        if (!FList->FDrawItem)
            return;
        APainter->save();
        APainter->setClipRect(AOption.rect);
        FList->FDrawItem(*APainter, AOption.rect, AIndex.row(), AIndex.row() == FList->ItemIndex());
        APainter->restore();
    }

private:
    TOwnerDrawnList *FList;
};

// --- TOwnerDrawnList ------------------------------------------------------------------------

TOwnerDrawnList::TOwnerDrawnList(QWidget *AParent)
    : QListView(AParent), FModel(new TOwnerDrawnListModel(this)) {
    setModel(FModel);
    setItemDelegate(new TOwnerDrawnDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setResizeMode(QListView::Adjust);
}

TOwnerDrawnList::~TOwnerDrawnList() = default;

void TOwnerDrawnList::SetItemHeight(int AHeight) {
    FItemHeight = AHeight;
    FMeasureItem = nullptr;
    setUniformItemSizes(true);
    ItemsMeasureChanged();
}

void TOwnerDrawnList::SetMeasureItem(TMeasureItem AMeasure) {
    FMeasureItem = std::move(AMeasure);
    setUniformItemSizes(false);
    ItemsMeasureChanged();
}

void TOwnerDrawnList::SetItemCursor(TItemCursor ACursor) {
    FItemCursor = std::move(ACursor);
    setMouseTracking(static_cast<bool>(FItemCursor));
}

void TOwnerDrawnList::SetBackgroundColor(const QColor &AColor) {
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Base, AColor);
    palette.setColor(QPalette::Window, AColor);
    viewport()->setPalette(palette);
    setPalette(palette);
}

void TOwnerDrawnList::ItemsMeasureChanged() {
    doItemsLayout();
    viewport()->update();
}

void TOwnerDrawnList::SetItems(std::vector<TOwnerDrawnItem> AItems) {
    FModel->SetItems(std::move(AItems));
}

void TOwnerDrawnList::AddItem(const QString &AText, const QVariant &AData, bool AEnabled) {
    FModel->AddItem({AText, AData, AEnabled});
}

void TOwnerDrawnList::Clear() {
    FModel->SetItems({});
}

int TOwnerDrawnList::Count() const {
    return FModel->rowCount();
}

QString TOwnerDrawnList::ItemText(int AIndex) const {
    const TOwnerDrawnItem *item = FModel->Item(AIndex);
    return item != nullptr ? item->Text : QString();
}

QVariant TOwnerDrawnList::ItemData(int AIndex) const {
    const TOwnerDrawnItem *item = FModel->Item(AIndex);
    return item != nullptr ? item->Data : QVariant();
}

bool TOwnerDrawnList::IsItemEnabled(int AIndex) const {
    const TOwnerDrawnItem *item = FModel->Item(AIndex);
    return item != nullptr && item->Enabled;
}

QRect TOwnerDrawnList::ItemRect(int AIndex) const {
    if (FModel->Item(AIndex) == nullptr)
        return QRect();
    return visualRect(FModel->index(AIndex));
}

int TOwnerDrawnList::ItemAt(const QPoint &APos) const {
    const QModelIndex index = indexAt(APos);
    return index.isValid() ? index.row() : -1;
}

int TOwnerDrawnList::ItemIndex() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() : -1;
}

void TOwnerDrawnList::SetItemIndex(int AIndex) {
    const bool autoScrolling = hasAutoScroll();
    setAutoScroll(false);
    if (FModel->Item(AIndex) != nullptr)
        setCurrentIndex(FModel->index(AIndex));
    else
        setCurrentIndex(QModelIndex());
    setAutoScroll(autoScrolling);
    viewport()->update();
}

void TOwnerDrawnList::ScrollIntoView(int AIndex) {
    if (FModel->Item(AIndex) != nullptr)
        scrollTo(FModel->index(AIndex), QAbstractItemView::EnsureVisible);
}

void TOwnerDrawnList::keyPressEvent(QKeyEvent *AEvent) {
    if (!AEvent->isAutoRepeat())
        FKeyUpGuard.KeyDown(AEvent);
    if (TKeyUpGuard::IsGuardedKey(AEvent->key())) {
        // These act when released; the list keeps them from the parents.
        AEvent->accept();
        return;
    }
    QListView::keyPressEvent(AEvent);
}

void TOwnerDrawnList::keyReleaseEvent(QKeyEvent *AEvent) {
    if (FKeyUpGuard.KeyUp(AEvent)) {
        AEvent->accept();
        emit ItemKeyUp(AEvent->key());
        return;
    }
    QListView::keyReleaseEvent(AEvent);
}

void TOwnerDrawnList::focusOutEvent(QFocusEvent *AEvent) {
    FKeyUpGuard.Reset();
    QListView::focusOutEvent(AEvent);
}

void TOwnerDrawnList::mousePressEvent(QMouseEvent *AEvent) {
    const int index = ItemAt(AEvent->position().toPoint());
    if (focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    if (IsItemEnabled(index))
        SetItemIndex(index);
    emit ItemMouseDown(index, AEvent->button());
    AEvent->accept();
}

void TOwnerDrawnList::mouseDoubleClickEvent(QMouseEvent *AEvent) {
    mousePressEvent(AEvent);
}

void TOwnerDrawnList::mouseMoveEvent(QMouseEvent *AEvent) {
    if (FItemCursor)
        viewport()->setCursor(FItemCursor(ItemAt(AEvent->position().toPoint())));
    // No selection by dragging.
    AEvent->accept();
}

void TOwnerDrawnList::mouseReleaseEvent(QMouseEvent *AEvent) {
    emit ItemMouseUp(ItemAt(AEvent->position().toPoint()), AEvent->button());
    AEvent->accept();
}

QModelIndex TOwnerDrawnList::moveCursor(CursorAction ACursorAction,
                                        Qt::KeyboardModifiers AModifiers) {
    const QModelIndex target = QListView::moveCursor(ACursorAction, AModifiers);
    if (!target.isValid() || IsItemEnabled(target.row()))
        return target;
    const bool forward = ACursorAction == MoveHome || ACursorAction == MoveDown ||
                         ACursorAction == MoveNext || ACursorAction == MovePageDown ||
                         ACursorAction == MoveRight;
    const int step = forward ? 1 : -1;
    for (int i = target.row() + step; i >= 0 && i < Count(); i += step)
        if (IsItemEnabled(i))
            return FModel->index(i);
    return currentIndex();
}
