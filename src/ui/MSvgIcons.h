#pragma once

#include <QPixmap>
#include <QString>

// The SVG resource AResourcePath drawn at ASize x ASize pixels on a transparent background;
// an empty pixmap when the resource cannot be read.
QPixmap RenderSvgIcon(const QString &AResourcePath, int ASize);
