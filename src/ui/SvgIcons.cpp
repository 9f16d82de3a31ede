#include "ui/SvgIcons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QtMath>

QPixmap RenderSvgIcon(const QString &AResourcePath, int ASize) {
    QSvgRenderer renderer(AResourcePath);
    if (!renderer.isValid())
        return QPixmap();
    // Drawn at the screen's real pixel size, so that a scaled screen shows a sharp icon rather
    // than an enlarged small one.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const int pixels = qCeil(ASize * ratio);
    QPixmap pixmap(pixels, pixels);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, ASize, ASize));
    return pixmap;
}
