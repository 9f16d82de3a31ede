#pragma once

#include <QFont>

// The screens are drawn in Noto Sans (fonts-noto-core): its ascent holds the marks of the Czech
// capitals (Ř, Ů, Č) at the sizes and scales the screens use, where Tahoma's marks rose up to a
// quarter of the font's size above its ascent and were cut or left behind on a repaint.

// The window's base face at pixelSize pixels: Noto Sans where installed, else the nearest sans
// face. Screens derive their fonts from it by size.
QFont screenFont(int pixelSize, bool bold = false);

// The Czech capitals with marks, the highest letters a teacher's text holds.
inline constexpr char16_t CapitalsWithMarks[] = u"ŘŠČŽÝÁÍÉÚŮ";

// How far the marks of the Czech capitals rise above font's ascent: none in most sizes of Noto
// Sans, a pixel in some bold ones, more in a fallback face.
int capitalAccentOverhang(const QFont &font);

class QLabel;
// Gives label room above its text for those marks, keeping the text where it was.
void makeRoomForCapitalAccents(QLabel *label);

// base at pointSize points, bold or regular: the fonts of the painted rows.
QFont sizedFont(const QFont &base, int pointSize, bool bold = false);
