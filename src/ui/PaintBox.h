#pragma once

#include <QWidget>

#include <functional>

class QPainter;

// A widget painted wholly by a routine of its screen, which gets the widget's rectangle.
class PaintBox : public QWidget {
public:
    using PaintFunction = std::function<void(QPainter &painter, const QRect &rect)>;

    PaintBox(QWidget *parent, PaintFunction paint);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PaintFunction m_paint;
};
