#include "ui/MScreenFonts.h"

#include <QFileInfo>
#include <QFontDatabase>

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

QFont SizedFont(const QFont &ABase, int APointSize, bool ABold) {
    QFont font = ABase;
    font.setPointSize(APointSize);
    font.setBold(ABold);
    return font;
}
