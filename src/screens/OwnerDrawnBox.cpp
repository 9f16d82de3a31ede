#include "screens/OwnerDrawnBox.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

// The popup's rows, drawn by the box's routine.
class TOwnerDrawnBoxDelegate : public QStyledItemDelegate {
public:
    explicit TOwnerDrawnBoxDelegate(TOwnerDrawnBox *ABox) : QStyledItemDelegate(ABox), FBox(ABox) {}

    QSize sizeHint(const QStyleOptionViewItem &AOption, const QModelIndex &) const override {
        return QSize(AOption.rect.width(), FBox->ItemHeight());
    }

    void paint(QPainter *APainter, const QStyleOptionViewItem &AOption,
               const QModelIndex &AIndex) const override {
        APainter->save();
        APainter->setClipRect(AOption.rect);
        FBox->DrawItem(*APainter, AOption.rect, AIndex.row(),
                       AOption.state.testFlag(QStyle::State_Selected));
        APainter->restore();
    }

private:
    TOwnerDrawnBox *FBox;
};

} // namespace

TOwnerDrawnBox::TOwnerDrawnBox(QWidget *AParent) : QComboBox(AParent) {
    setItemDelegate(new TOwnerDrawnBoxDelegate(this));
}

void TOwnerDrawnBox::SetItemHeight(int AHeight) {
    FItemHeight = AHeight;
    updateGeometry();
}

void TOwnerDrawnBox::SetDrawItem(TDrawItem ADrawItem) {
    FDrawItem = std::move(ADrawItem);
    update();
}

void TOwnerDrawnBox::AddItem(const QString &AText, const void *AObject) {
    addItem(AText, QVariant::fromValue(reinterpret_cast<quintptr>(AObject)));
}

const void *TOwnerDrawnBox::ItemPointer(int AIndex) const {
    if (AIndex < 0 || AIndex >= count())
        return nullptr;
    return reinterpret_cast<const void *>(itemData(AIndex).value<quintptr>());
}

void TOwnerDrawnBox::DrawItem(QPainter &APainter, const QRect &ARect, int AIndex,
                              bool ASelected) const {
    if (FDrawItem && AIndex >= 0 && AIndex < count())
        FDrawItem(APainter, ARect, AIndex, ASelected);
}

QSize TOwnerDrawnBox::sizeHint() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QSize content(QComboBox::sizeHint().width(), FItemHeight);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, this);
}

QSize TOwnerDrawnBox::minimumSizeHint() const {
    return QSize(QComboBox::minimumSizeHint().width(), sizeHint().height());
}

// The platform's frame and arrow with the chosen row drawn inside; while the box has the
// focus, the row is drawn selected.
void TOwnerDrawnBox::paintEvent(QPaintEvent *) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.setClipRect(field);
    DrawItem(painter, field, currentIndex(), hasFocus());
}

void TOwnerDrawnBox::keyPressEvent(QKeyEvent *AEvent) {
    if (AEvent->key() == Qt::Key_Delete) {
        if (!AEvent->isAutoRepeat())
            FDeleteDown = true;
        AEvent->accept();
        return;
    }
    QComboBox::keyPressEvent(AEvent);
}

void TOwnerDrawnBox::keyReleaseEvent(QKeyEvent *AEvent) {
    if (AEvent->key() == Qt::Key_Delete && !AEvent->isAutoRepeat()) {
        const bool wasDown = FDeleteDown;
        FDeleteDown = false;
        AEvent->accept();
        if (wasDown)
            emit DeleteKeyUp();
        return;
    }
    QComboBox::keyReleaseEvent(AEvent);
}

void TOwnerDrawnBox::focusOutEvent(QFocusEvent *AEvent) {
    FDeleteDown = false;
    QComboBox::focusOutEvent(AEvent);
}
