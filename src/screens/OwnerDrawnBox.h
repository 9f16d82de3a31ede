#pragma once

#include <QComboBox>

#include <functional>

class QPainter;

// A drop-down list whose rows the screen draws itself, all of one height, in the box and in
// its popup alike. Each item may carry an object of the screen's (not owned); no item need be
// selected. Delete released in the box is reported, for the screens that clear or reset the
// choice with it.
class OwnerDrawnBox : public QComboBox {
    Q_OBJECT

public:
    using DrawItemFunction =
        std::function<void(QPainter &painter, const QRect &rect, int index, bool selected)>;

    explicit OwnerDrawnBox(QWidget *parent);

    void setItemHeight(int height);
    int itemHeight() const { return m_itemHeight; }
    void setDrawItem(DrawItemFunction drawItem);
    void addItem(const QString &text, const void *object);
    template <typename T> const T *itemObject(int index) const {
        return static_cast<const T *>(itemPointer(index));
    }
    // What a screen reader says for row index: what drawItem paints for it.
    QString itemSpeech(int index) const;
    // Draws row index into rect (the popup's delegate and the box itself).
    void drawItem(QPainter &painter, const QRect &rect, int index, bool selected) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void deleteKeyUp();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    const void *itemPointer(int index) const;

    int m_itemHeight = 20;
    DrawItemFunction m_drawItem;
    // Delete counts only when it also went down here.
    bool m_deleteDown = false;
};
