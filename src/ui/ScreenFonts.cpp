#include "ui/ScreenFonts.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>

// Only the regular face: Wine's bold face draws hardly heavier than the regular one, while the
// regular face emboldened gives the bold titles the screens are designed with.
void registerScreenFonts() {
    const QString path = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    if (QFileInfo::exists(path))
        QFontDatabase::addApplicationFont(path);
}

QFont screenFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

int capitalAccentOverhang(const QFont &font) {
    const QFontMetrics metrics(font);
    const int top = metrics.tightBoundingRect(QStringLiteral("ČŽÚŘŠ")).top();
    return qMax(0, -top - metrics.ascent());
}

void makeRoomForCapitalAccents(QLabel *label) {
    const int overhang = capitalAccentOverhang(label->font());
    const QMargins margins = label->contentsMargins();
    const int added = overhang - margins.top();
    if (added <= 0)
        return;
    label->setContentsMargins(margins.left(), overhang, margins.right(), margins.bottom());
    label->setGeometry(label->x(), label->y() - added, label->width(), label->height() + added);
}

QFont sizedFont(const QFont &base, int pointSize, bool bold) {
    QFont font = base;
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}
