#include "ui/ScreenFonts.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>

// Only the regular face: Wine's bold face draws hardly heavier than the regular one, while the
// regular face emboldened gives the bold titles the screens are designed with.
void RegisterScreenFonts() {
    const QString path = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    if (QFileInfo::exists(path))
        QFontDatabase::addApplicationFont(path);
}

QFont ScreenFont(int APixelSize, bool ABold) {
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(APixelSize);
    font.setBold(ABold);
    return font;
}

int CapitalAccentOverhang(const QFont &AFont) {
    const QFontMetrics metrics(AFont);
    const int top = metrics.tightBoundingRect(QStringLiteral("ČŽÚŘŠ")).top();
    return qMax(0, -top - metrics.ascent());
}

void MakeRoomForCapitalAccents(QLabel *ALabel) {
    const int overhang = CapitalAccentOverhang(ALabel->font());
    const QMargins margins = ALabel->contentsMargins();
    const int added = overhang - margins.top();
    if (added <= 0)
        return;
    ALabel->setContentsMargins(margins.left(), overhang, margins.right(), margins.bottom());
    ALabel->setGeometry(ALabel->x(), ALabel->y() - added, ALabel->width(),
                        ALabel->height() + added);
}

QFont SizedFont(const QFont &ABase, int APointSize, bool ABold) {
    QFont font = ABase;
    font.setPointSize(APointSize);
    font.setBold(ABold);
    return font;
}
