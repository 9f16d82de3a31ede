#pragma once

#include <QFont>

// The screens are drawn in Tahoma. Wine's compatible faces stand in for it when installed;
// call this once after the application object exists.
void RegisterScreenFonts();

// The window's base face at APixelSize pixels: Tahoma where installed, else the nearest sans
// face. Screens derive their fonts from it by size.
QFont ScreenFont(int APixelSize, bool ABold = false);

// How far the accents of capital letters (Č, Ž, Ú) rise above AFont's ascent. Wine's Tahoma
// reports an ascent that leaves them out, so a label one line high would cut them off.
int CapitalAccentOverhang(const QFont &AFont);

class QLabel;
// Gives ALabel room above its text for those accents, keeping the text where it was.
void MakeRoomForCapitalAccents(QLabel *ALabel);

// ABase at APointSize points, bold or regular: the fonts of the painted rows.
QFont SizedFont(const QFont &ABase, int APointSize, bool ABold = false);
