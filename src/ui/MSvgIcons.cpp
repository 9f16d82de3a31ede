/*
 * An SVG resource drawn into a square transparent pixmap, scaled to fill it.
 */
#include "ui/MSvgIcons.h"

#include <QPainter>
#include <QSvgRenderer>

QPixmap RenderSvgIcon(const QString &AResourcePath, int ASize) {
    QSvgRenderer renderer(AResourcePath);
    if (!renderer.isValid())
        return QPixmap();
    QPixmap pixmap(ASize, ASize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}
