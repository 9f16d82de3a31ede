#include "ui/SvgIcons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QtMath>

QPixmap renderSvgIcon(const QString &resourcePath, int size) {
    QSvgRenderer renderer(resourcePath);
    if (!renderer.isValid())
        return QPixmap();
    // Drawn at the screen's real pixel size, so that a scaled screen shows a sharp icon rather
    // than an enlarged small one.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const int pixels = qCeil(size * ratio);
    QPixmap pixmap(pixels, pixels);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, size, size));
    return pixmap;
}
