/*
 * Widget whose every paint event hands its painter and whole rectangle to the screen's routine.
 */
#include "ui/PaintBox.h"

#include <QPainter>

PaintBox::PaintBox(QWidget *parent, PaintFunction paint)
    : QWidget(parent), m_paint(std::move(paint)) {}

void PaintBox::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    m_paint(painter, rect());
}
