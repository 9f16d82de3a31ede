#pragma once

#include <QWidget>

#include <functional>

class QPainter;

// A widget painted wholly by a routine of its screen, which gets the widget's rectangle.
class TPaintBox : public QWidget {
public:
    using TPaint = std::function<void(QPainter &APainter, const QRect &ARect)>;

    TPaintBox(QWidget *AParent, TPaint APaint);

protected:
    void paintEvent(QPaintEvent *AEvent) override;

private:
    TPaint FPaint;
};
