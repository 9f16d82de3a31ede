#pragma once

#include <QByteArray>
#include <QString>

// Base64 (standard alphabet, "=" padding) in the layout the server's documents use: a CR LF
// after the 17th group of four characters and after every 16 groups that follow, never at
// the end.
QString encodeBase64Lines(const QByteArray &data);

// Decodes base64 text, skipping every character outside the alphabet (line breaks, padding).
QByteArray decodeBase64Lenient(const QString &text);
