#pragma once

#include <QByteArray>
#include <QString>

// Base64 (standard alphabet, "=" padding) in the layout the server's documents use: a CR LF
// after the 17th group of four characters and after every 16 groups that follow, never at
// the end.
QString EncodeBase64Lines(const QByteArray &AData);

// Decodes base64 text, skipping every character outside the alphabet (line breaks, padding).
QByteArray DecodeBase64Lenient(const QString &AText);
