#include "ui/PaintBox.h"

#include <QPainter>

TPaintBox::TPaintBox(QWidget *AParent, TPaint APaint)
    : QWidget(AParent), FPaint(std::move(APaint)) {}

void TPaintBox::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    FPaint(painter, rect());
}
