#pragma once

#include <QComboBox>

#include <functional>

class QPainter;

// A drop-down list whose rows the screen draws itself, all of one height, in the box and in
// its popup alike. Each item may carry an object of the screen's (not owned); no item need be
// selected. Delete released in the box is reported, for the screens that clear or reset the
// choice with it.
class TOwnerDrawnBox : public QComboBox {
    Q_OBJECT

public:
    using TDrawItem =
        std::function<void(QPainter &APainter, const QRect &ARect, int AIndex, bool ASelected)>;

    explicit TOwnerDrawnBox(QWidget *AParent);

    void SetItemHeight(int AHeight);
    int ItemHeight() const { return FItemHeight; }
    void SetDrawItem(TDrawItem ADrawItem);
    void AddItem(const QString &AText, const void *AObject);
    template <typename T> const T *ItemObject(int AIndex) const {
        return static_cast<const T *>(ItemPointer(AIndex));
    }
    // Draws row AIndex into ARect (the popup's delegate and the box itself).
    void DrawItem(QPainter &APainter, const QRect &ARect, int AIndex, bool ASelected) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void DeleteKeyUp();

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    void keyReleaseEvent(QKeyEvent *AEvent) override;
    void focusOutEvent(QFocusEvent *AEvent) override;

private:
    const void *ItemPointer(int AIndex) const;

    int FItemHeight = 20;
    TDrawItem FDrawItem;
    // Delete counts only when it also went down here.
    bool FDeleteDown = false;
};
