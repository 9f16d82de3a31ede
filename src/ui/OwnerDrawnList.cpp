/*
 * Keeps the items in OwnerDrawnListModel, which answers the view's row, data and flag queries and
 * asks the list back for speech and tick state. OwnerDrawnDelegate hands each row's size and
 * painting to the list's measure and draw routines. OwnerDrawnList wraps QListView with the
 * current index as the only selection, since the view's selection mode is none. It also replaces
 * mouse handling so that the press picks the row and only a release over that same row is
 * reported. Its moveCursor override makes the keys and moveItemIndex pass over items that are not
 * enabled.
 */
#include "ui/OwnerDrawnList.h"

#include "ui/RowTranscript.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>
#include <QStyledItemDelegate>

#include <utility>

// --- OwnerDrawnListModel -------------------------------------------------------------------

OwnerDrawnListModel::OwnerDrawnListModel(OwnerDrawnList *list)
    : QAbstractListModel(list), m_list(list) {}

int OwnerDrawnListModel::rowCount(const QModelIndex &parent) const {
    // A flat list: only the invisible root has rows, so any valid parent gets zero.
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QVariant OwnerDrawnListModel::data(const QModelIndex &index, int role) const {
    // item() checks the row range, so an out-of-range row or an index of another level gives an
    // empty variant for every role.
    const OwnerDrawnItem *shown = item(index.row());
    if (shown == nullptr || index.parent().isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return shown->text;
    case Qt::AccessibleTextRole:
        return m_list->itemSpeech(index.row());
    case Qt::CheckStateRole:
        // A check state is reported only where the tick routine gives a value, so items without a
        // tick expose none.
        if (const std::optional<bool> tick = m_list->itemTick(index.row()))
            return *tick ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::UserRole:
        return shown->data;
    default:
        return QVariant();
    }
}

Qt::ItemFlags OwnerDrawnListModel::flags(const QModelIndex &index) const {
    const OwnerDrawnItem *shown = item(index.row());
    // A missing or disabled item gets no ItemIsEnabled or ItemIsSelectable, so the view and a
    // screen reader treat it as disabled.
    if (shown == nullptr || !shown->enabled)
        return Qt::ItemNeverHasChildren;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // Checkable exactly where the check-state role reports a state.
    if (m_list->itemTick(index.row()).has_value())
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

void OwnerDrawnListModel::setItems(std::vector<OwnerDrawnItem> items) {
    // A reset invalidates every index, which drops the current item; this is why setItems leaves
    // nothing selected.
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
}

void OwnerDrawnListModel::addItem(OwnerDrawnItem item) {
    // The new row is the old size: a third item goes in at row 2.
    const int row = static_cast<int>(m_items.size());
    beginInsertRows(QModelIndex(), row, row);
    m_items.push_back(std::move(item));
    endInsertRows();
}

void OwnerDrawnListModel::itemChanged(int index) {
    // The same index is both corners, so only this row is reported changed.
    const QModelIndex changed = this->index(index);
    emit dataChanged(changed, changed);
}

const OwnerDrawnItem *OwnerDrawnListModel::item(int index) const {
    // Guards every lookup: -1 for no item and rows past the end both give null.
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return nullptr;
    return &m_items[static_cast<std::size_t>(index)];
}

// --- OwnerDrawnDelegate --------------------------------------------------------------------

// Hands size and painting of every item to the list's measure and draw routines.
class OwnerDrawnDelegate : public QStyledItemDelegate {
public:
    explicit OwnerDrawnDelegate(OwnerDrawnList *list) : QStyledItemDelegate(list), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override {
        // Every item is as wide as the list's client area.
        return QSize(m_list->viewport()->width(), m_list->measuredHeight(index.row()));
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        // Without a draw routine the rows stay blank, with only the background shown.
        if (!m_list->m_drawItem)
            return;
        // Saving and clipping keep the routine's painter changes and any overflow inside its own
        // row; restoring hands the next row an unchanged painter.
        painter->save();
        painter->setClipRect(option.rect);
        // Selected means current, because the view's selection mode is none.
        m_list->m_drawItem(*painter, option.rect, index.row(), index.row() == m_list->itemIndex());
        painter->restore();
    }

private:
    OwnerDrawnList *m_list;
};

// --- OwnerDrawnList ------------------------------------------------------------------------

OwnerDrawnList::OwnerDrawnList(QWidget *parent)
    : QListView(parent), m_model(new OwnerDrawnListModel(this)) {
    setModel(m_model);
    setItemDelegate(new OwnerDrawnDelegate(this));
    setFrameShape(QFrame::NoFrame);
    // Selection stays with the current index alone, and the draw routine shows it from the
    // selected argument.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows may differ in height, so the list scrolls by pixels, and Adjust lays the rows out again
    // on resize so their viewport-wide size hints follow.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setResizeMode(QListView::Adjust);
}

OwnerDrawnList::~OwnerDrawnList() = default;

void OwnerDrawnList::setItemHeight(int height) {
    m_itemHeight = height;
    m_measureItem = nullptr;
    // Uniform sizes let the view measure one row and reuse its height for all of them; the measure
    // routine is dropped so measuredHeight uses m_itemHeight.
    setUniformItemSizes(true);
    itemsMeasureChanged();
}

void OwnerDrawnList::setMeasureItem(MeasureItemFunction measure) {
    m_measureItem = std::move(measure);
    // Heights vary here, so uniform sizes must be off, or every row would take the first row's
    // height.
    setUniformItemSizes(false);
    itemsMeasureChanged();
}

void OwnerDrawnList::setItemCursor(ItemCursorFunction cursor) {
    m_itemCursor = std::move(cursor);
    // Moves with no button down arrive only with mouse tracking on, so tracking is on exactly
    // while a cursor routine is set.
    setMouseTracking(static_cast<bool>(m_itemCursor));
}

void OwnerDrawnList::setBackgroundColor(const QColor &color) {
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Window, color);
    // The viewport fills the area below the last row with Base; giving the list the same palette
    // keeps the two matching.
    viewport()->setPalette(palette);
    setPalette(palette);
}

void OwnerDrawnList::itemsMeasureChanged() {
    // doItemsLayout asks the delegate for every size again, and the update repaints rows whose
    // place moved.
    doItemsLayout();
    viewport()->update();
}

void OwnerDrawnList::setItems(std::vector<OwnerDrawnItem> items) {
    m_model->setItems(std::move(items));
}

void OwnerDrawnList::addItem(const QString &text, const QVariant &data, bool enabled) {
    m_model->addItem({text, data, enabled});
}

void OwnerDrawnList::clear() {
    m_model->setItems({});
}

int OwnerDrawnList::count() const {
    return m_model->rowCount();
}

QString OwnerDrawnList::itemText(int index) const {
    const OwnerDrawnItem *item = m_model->item(index);
    return item != nullptr ? item->text : QString();
}

QVariant OwnerDrawnList::itemData(int index) const {
    const OwnerDrawnItem *item = m_model->item(index);
    return item != nullptr ? item->data : QVariant();
}

bool OwnerDrawnList::isItemEnabled(int index) const {
    const OwnerDrawnItem *item = m_model->item(index);
    return item != nullptr && item->enabled;
}

QString OwnerDrawnList::paintedText(int index) const {
    if (m_model->item(index) == nullptr || !m_drawItem)
        return QString();
    // An item that is not laid out has an empty rectangle; it then gets one at the origin with its
    // measured height, so the routine still has a row to paint.
    QRect rect = itemRect(index);
    if (rect.isEmpty())
        rect = QRect(0, 0, viewport()->width(), measuredHeight(index));
    // Painting goes into a throwaway QPicture, so nothing reaches the screen, while the
    // RowTranscript alive during the call collects the text drawn.
    QPicture picture;
    QPainter painter(&picture);
    // The picture's painter gets the list's font, so text is drawn as it is on screen.
    painter.setFont(font());
    RowTranscript transcript;
    m_drawItem(painter, rect, index, index == itemIndex());
    return transcript.text();
}

QString OwnerDrawnList::itemSpeech(int index) const {
    return m_itemSpeech ? m_itemSpeech(index) : paintedText(index);
}

std::optional<bool> OwnerDrawnList::itemTick(int index) const {
    // With no tick routine or no such item there is no value, so the model reports neither a check
    // state nor a checkable flag.
    if (!m_itemTick || m_model->item(index) == nullptr)
        return std::nullopt;
    return m_itemTick(index);
}

void OwnerDrawnList::itemChanged(int index) {
    if (m_model->item(index) == nullptr)
        return;
    m_model->itemChanged(index);
    viewport()->update(itemRect(index));
    // Screen-reader events are built only while accessibility is active, which skips the interface
    // lookup otherwise.
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(this);
    QAccessibleInterface *item = list != nullptr ? list->child(index) : nullptr;
    if (item == nullptr)
        return;
    QAccessibleEvent named(item, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    if (itemTick(index).has_value()) {
        // The state passed names which states changed, here the checked state, not their new
        // values.
        QAccessible::State ticked;
        ticked.checked = true;
        QAccessibleStateChangeEvent state(item, ticked);
        QAccessible::updateAccessibility(&state);
    }
}

QRect OwnerDrawnList::itemRect(int index) const {
    if (m_model->item(index) == nullptr)
        return QRect();
    return visualRect(m_model->index(index));
}

int OwnerDrawnList::itemAt(const QPoint &pos) const {
    const QModelIndex index = indexAt(pos);
    return index.isValid() ? index.row() : -1;
}

int OwnerDrawnList::itemIndex() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() : -1;
}

void OwnerDrawnList::setItemIndex(int index) {
    // Auto-scroll is off only for this call, so setCurrentIndex does not scroll to the item; the
    // earlier setting comes back afterwards.
    const bool autoScrolling = hasAutoScroll();
    setAutoScroll(false);
    if (m_model->item(index) != nullptr)
        setCurrentIndex(m_model->index(index));
    else
        setCurrentIndex(QModelIndex());
    setAutoScroll(autoScrolling);
    // The whole viewport is repainted, since the row that lost the selection must repaint as well.
    viewport()->update();
}

void OwnerDrawnList::scrollIntoView(int index) {
    if (m_model->item(index) != nullptr)
        scrollTo(m_model->index(index), QAbstractItemView::EnsureVisible);
}

int OwnerDrawnList::moveItemIndex(Move move) {
    // In the order of Move.
    static constexpr CursorAction Actions[] = {MoveUp,       MoveDown, MovePageUp,
                                               MovePageDown, MoveHome, MoveEnd};
    // Actions is indexed by Move's position, so Move::PageDown (3) becomes MovePageDown; going
    // through this class's moveCursor skips disabled items, and an invalid target clears the
    // selection.
    const QModelIndex target = moveCursor(Actions[static_cast<int>(move)], Qt::NoModifier);
    setItemIndex(target.isValid() ? target.row() : -1);
    return itemIndex();
}

int OwnerDrawnList::measuredHeight(int index) const {
    // The result is at least 1: an unset m_itemHeight (0) or a zero or negative measure becomes 1.
    return qMax(1, m_measureItem ? m_measureItem(index) : m_itemHeight);
}

void OwnerDrawnList::keyPressEvent(QKeyEvent *event) {
    // The screen's handler comes first, and a key it takes reaches neither the guard nor the list.
    if (m_keyHandler && m_keyHandler(event)) {
        event->accept();
        return;
    }
    // Auto-repeats do not register the key going down again.
    if (!event->isAutoRepeat())
        m_keyUpGuard.keyDown(event);
    // Guarded keys are accepted on press so that no parent acts on the press; the action follows
    // on release through itemKeyUp.
    if (KeyUpGuard::isGuardedKey(event->key())) {
        // These act when released; the list keeps them from the parents.
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void OwnerDrawnList::keyReleaseEvent(QKeyEvent *event) {
    // keyUp reports only a release whose press the guard recorded.
    if (m_keyUpGuard.keyUp(event)) {
        event->accept();
        emit itemKeyUp(event->key());
        return;
    }
    QListView::keyReleaseEvent(event);
}

void OwnerDrawnList::focusOutEvent(QFocusEvent *event) {
    // A key that went down before focus left is forgotten, so its later release is not reported.
    m_keyUpGuard.reset();
    QListView::focusOutEvent(event);
}

// Replaces QListView's press handling entirely, with no selection or drag start; the area outside
// the items (-1) and disabled items are not selected but are still recorded and reported.
void OwnerDrawnList::mousePressEvent(QMouseEvent *event) {
    const int index = itemAt(event->position().toPoint());
    if (focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    if (isItemEnabled(index))
        setItemIndex(index);
    m_pressedIndex = index;
    emit itemMouseDown(index, event->button());
    event->accept();
}

void OwnerDrawnList::mouseDoubleClickEvent(QMouseEvent *event) {
    // A double click counts as another press, so its release still matches.
    mousePressEvent(event);
}

void OwnerDrawnList::mouseMoveEvent(QMouseEvent *event) {
    // The base class is not called, so dragging with a button down does not move the current item.
    if (m_itemCursor)
        viewport()->setCursor(m_itemCursor(itemAt(event->position().toPoint())));
    // No selection by dragging.
    event->accept();
}

// The press selected its item, which is what the screens act on: a release elsewhere would
// act on one row and show another.
void OwnerDrawnList::mouseReleaseEvent(QMouseEvent *event) {
    const int index = itemAt(event->position().toPoint());
    // Resetting to NoPress (-2), which itemAt never returns, stops a second release from matching;
    // a press on row 4 and release on row 5 reports nothing, while a press outside and release
    // outside reports -1.
    const int pressed = std::exchange(m_pressedIndex, NoPress);
    event->accept();
    if (index == pressed)
        emit itemMouseUp(index, event->button());
}

QModelIndex OwnerDrawnList::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    // Paging by items needs a current item to start from; otherwise QListView's own page move
    // applies.
    if (m_pageByItems && currentIndex().isValid() &&
        (cursorAction == MovePageDown || cursorAction == MovePageUp))
        return pageByItems(cursorAction == MovePageDown);
    const QModelIndex target = QListView::moveCursor(cursorAction, modifiers);
    if (!target.isValid() || isItemEnabled(target.row()))
        return target;
    // From a disabled target the move keeps going its own way: Down onto a heading at row 5 gives
    // row 6 if it is enabled; Home, landing on row 0, searches forward, and End searches backward.
    const bool forward = cursorAction == MoveHome || cursorAction == MoveDown ||
                         cursorAction == MoveNext || cursorAction == MovePageDown ||
                         cursorAction == MoveRight;
    const int step = forward ? 1 : -1;
    for (int i = target.row() + step; i >= 0 && i < count(); i += step)
        if (isItemEnabled(i))
            return m_model->index(i);
    // No enabled item in that direction: the current item stays.
    return currentIndex();
}

QModelIndex OwnerDrawnList::pageByItems(bool forward) {
    const int step = forward ? 1 : -1;
    const int page = viewport()->height();
    int reached = -1;
    int sum = 0;
    // Example: a viewport 100 high with rows of 30 after the current item; the sums before each
    // step are 0, 30, 60 and 90, so four rows are visited, the fourth raises the sum to 120 and
    // the walk stops there.
    for (int i = itemIndex() + step; i >= 0 && i < count() && sum <= page; i += step) {
        sum += measuredHeight(i);
        if (isItemEnabled(i))
            reached = i;
    }
    if (reached >= 0)
        return m_model->index(reached);
    // With no enabled item in the stretch, Home or End goes through moveCursor, which also skips
    // disabled items; Home and End never page, so this does not loop.
    return moveCursor(forward ? MoveEnd : MoveHome, Qt::NoModifier);
}
