#pragma once

#include <QPixmap>
#include <QString>

// The SVG resource resourcePath drawn at size x size logical pixels on a transparent
// background, at the application's device pixel ratio; an empty pixmap when the resource cannot
// be read.
QPixmap renderSvgIcon(const QString &resourcePath, int size);
