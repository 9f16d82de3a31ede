/*
 * Font helpers for the screens: choosing the base face, measuring how far the marks of capitals
 * rise above the ascent, and giving labels room for them.
 */
#include "ui/ScreenFonts.h"

#include <QFontMetrics>
#include <QLabel>

QFont screenFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("Noto Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

int capitalAccentOverhang(const QFont &font) {
    const QFontMetrics metrics(font);
    const int top = metrics.tightBoundingRect(QString::fromUtf16(CapitalsWithMarks)).top();
    // The tight box's top is negative above the baseline: a top of -14 with an ascent of 12 gives
    // 2. Marks within the ascent give 0.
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
