#pragma once

#include <QString>
#include <QStringList>

// Line lists handled as a text: every line followed by CR LF.
QString joinTextLines(const QStringList &lines);

// A text cut into lines at CR, LF or CR LF. A line break at the very end does not make an
// extra empty line; a CR directly before CR LF does.
QStringList splitTextLines(const QString &text);
