#pragma once

#include <QString>

// The index-th field (counted from 1) of text split at delimiter, taken from the left;
// empty when the text or the delimiter is empty or there are fewer fields. A trailing
// delimiter does not make an extra field.
QString token(const QString &text, const QString &delimiter, int index);

// text with fill put in front of it until it is at least length long (unchanged for an
// empty fill); a text of length or more is cut to its first length characters.
QString padToLength(const QString &fill, const QString &text, int length);

// A decimal integer: leading blanks or tabs, an optional sign, at least one digit and nothing
// after; false, with value untouched, for anything else or a number outside int.
bool parseDecimal(QStringView text, int &value);

// The display name of the running Windows version; empty on every other system.
QString windowsName();
