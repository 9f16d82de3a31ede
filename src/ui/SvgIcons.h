#pragma once

#include <QPixmap>
#include <QString>

// The SVG resource AResourcePath drawn at ASize x ASize logical pixels on a transparent
// background, at the application's device pixel ratio; an empty pixmap when the resource cannot
// be read.
QPixmap RenderSvgIcon(const QString &AResourcePath, int ASize);
