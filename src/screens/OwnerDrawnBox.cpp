/*
 * A QComboBox whose face and popup rows are both painted by one callback, through a delegate for
 * the popup and an accessibility interface that reports the current row. Each item stores a raw
 * pointer as quintptr user data, which itemObject casts back without owning it. itemSpeech paints
 * a row into a QPicture while a RowTranscript exists and returns its text; that text is stored in
 * AccessibleTextRole when an item is added, and for every item when the callback is replaced. A
 * Delete press and its release are kept from QComboBox and turned into a single deleteKeyUp.
 */
#include "screens/OwnerDrawnBox.h"

#include "ui/RowTranscript.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QPicture>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

// The popup's rows, drawn by the box's routine.
class OwnerDrawnBoxDelegate : public QStyledItemDelegate {
public:
    explicit OwnerDrawnBoxDelegate(OwnerDrawnBox *box) : QStyledItemDelegate(box), m_box(box) {}

    // Every popup row has the box's item height, whatever it contains.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override {
        return QSize(option.rect.width(), m_box->itemHeight());
    }

    // Saving, clipping and restoring keep the callback from drawing outside its row or leaving the
    // painter changed.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        painter->save();
        painter->setClipRect(option.rect);
        m_box->drawItem(*painter, option.rect, index.row(),
                        option.state.testFlag(QStyle::State_Selected));
        painter->restore();
    }

private:
    OwnerDrawnBox *m_box;
};

// The box as a screen reader hears it: a drop-down named by its label whose value is what its
// chosen row paints.
class OwnerDrawnBoxAccessible : public QAccessibleWidget {
public:
    explicit OwnerDrawnBoxAccessible(OwnerDrawnBox *box)
        : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        const auto *box = static_cast<const OwnerDrawnBox *>(widget());
        if (kind == QAccessible::Value)
            return box->itemSpeech(box->currentIndex());
        return QAccessibleWidget::text(kind);
    }

    // Adds the show-menu action, which opens the popup.
    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << showMenuAction();
    }

    void doAction(const QString &action) override {
        if (action == showMenuAction())
            static_cast<OwnerDrawnBox *>(widget())->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }
};

// Any object that is not an OwnerDrawnBox gets null here, leaving it to other factories.
QAccessibleInterface *boxFactory(const QString &, QObject *object) {
    auto *box = qobject_cast<OwnerDrawnBox *>(object);
    return box != nullptr ? new OwnerDrawnBoxAccessible(box) : nullptr;
}

} // namespace

OwnerDrawnBox::OwnerDrawnBox(QWidget *parent) : QComboBox(parent) {
    // The static is initialised once per process, so the factory is installed only when the first
    // box is constructed.
    static const bool installed = [] {
        QAccessible::installFactory(boxFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setItemDelegate(new OwnerDrawnBoxDelegate(this));
}

// updateGeometry makes layouts ask sizeHint again, whose height is the item height.
void OwnerDrawnBox::setItemHeight(int height) {
    m_itemHeight = height;
    updateGeometry();
}

// The speech texts are rebuilt because they come from what the callback draws.
void OwnerDrawnBox::setDrawItem(DrawItemFunction drawItem) {
    m_drawItem = std::move(drawItem);
    for (int index = 0; index < count(); ++index)
        setItemData(index, itemSpeech(index), Qt::AccessibleTextRole);
    update();
}

void OwnerDrawnBox::addItem(const QString &text, const void *object) {
    QComboBox::addItem(text, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
    // The rows of the open list speak as they are painted, too.
    setItemData(count() - 1, itemSpeech(count() - 1), Qt::AccessibleTextRole);
}

QString OwnerDrawnBox::itemSpeech(int index) const {
    // Without a callback, an index in range gives the item's text and an index out of range gives
    // an empty string.
    if (!m_drawItem || index < 0 || index >= count())
        return index >= 0 && index < count() ? itemText(index) : QString();
    QPicture picture;
    QPainter painter(&picture);
    painter.setFont(font());
    RowTranscript transcript;
    // A width of at least 1 gives a box that is not yet sized a usable rectangle; the row is drawn
    // unselected.
    drawItem(painter, QRect(0, 0, qMax(width(), 1), m_itemHeight), index, false);
    return transcript.text();
}

const void *OwnerDrawnBox::itemPointer(int index) const {
    if (index < 0 || index >= count())
        return nullptr;
    return reinterpret_cast<const void *>(itemData(index).value<quintptr>());
}

void OwnerDrawnBox::drawItem(QPainter &painter, const QRect &rect, int index, bool selected) const {
    // With no callback or an index out of range nothing is drawn; currentIndex -1 leaves the face
    // empty.
    if (m_drawItem && index >= 0 && index < count())
        m_drawItem(painter, rect, index, selected);
}

// The content is the base width with one row's height, and the style adds its frame and arrow
// around it.
QSize OwnerDrawnBox::sizeHint() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QSize content(QComboBox::sizeHint().width(), m_itemHeight);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, this);
}

QSize OwnerDrawnBox::minimumSizeHint() const {
    return QSize(QComboBox::minimumSizeHint().width(), sizeHint().height());
}

// The platform's frame and arrow with the chosen row drawn inside; while the box has the
// focus, the row is drawn selected.
void OwnerDrawnBox::paintEvent(QPaintEvent *) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // With the text and icon cleared, the style draws only the frame and arrow.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.setClipRect(field);
    drawItem(painter, field, currentIndex(), hasFocus());
}

// Delete never reaches QComboBox; auto-repeated presses do not set the flag.
void OwnerDrawnBox::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Delete) {
        if (!event->isAutoRepeat())
            m_deleteDown = true;
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void OwnerDrawnBox::keyReleaseEvent(QKeyEvent *event) {
    // The signal comes only after a press seen here. For example, Delete pressed in another widget
    // and released after focus moves here emits nothing.
    if (event->key() == Qt::Key_Delete && !event->isAutoRepeat()) {
        const bool wasDown = m_deleteDown;
        m_deleteDown = false;
        event->accept();
        if (wasDown)
            emit deleteKeyUp();
        return;
    }
    QComboBox::keyReleaseEvent(event);
}

// Losing focus forgets a pending press, so its release after refocusing does not count.
void OwnerDrawnBox::focusOutEvent(QFocusEvent *event) {
    m_deleteDown = false;
    QComboBox::focusOutEvent(event);
}
