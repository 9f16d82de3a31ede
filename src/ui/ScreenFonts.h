#pragma once

#include <QFont>

// The screens are drawn in Tahoma. Wine's compatible faces stand in for it when installed;
// call this once after the application object exists.
void registerScreenFonts();

// The window's base face at pixelSize pixels: Tahoma where installed, else the nearest sans
// face. Screens derive their fonts from it by size.
QFont screenFont(int pixelSize, bool bold = false);

// How far the accents of capital letters (Č, Ž, Ú) rise above font's ascent. Wine's Tahoma
// reports an ascent that leaves them out, so a label one line high would cut them off.
int capitalAccentOverhang(const QFont &font);

class QLabel;
// Gives label room above its text for those accents, keeping the text where it was.
void makeRoomForCapitalAccents(QLabel *label);

// base at pointSize points, bold or regular: the fonts of the painted rows.
QFont sizedFont(const QFont &base, int pointSize, bool bold = false);
