#pragma once

#include <QString>

// The AIndex-th field (counted from 1) of AText split at ADelimiter, taken from the left;
// empty when the text or the delimiter is empty or there are fewer fields. A trailing
// delimiter does not make an extra field.
QString GetToken(const QString &AText, const QString &ADelimiter, int AIndex);

// AText with AFill put in front of it until it is at least ALength long (unchanged for an
// empty fill); a text of ALength or more is cut to its first ALength characters.
QString PadToLength(const QString &AFill, const QString &AText, int ALength);

// A decimal integer: leading blanks or tabs, an optional sign, at least one digit and nothing
// after; false, with AValue untouched, for anything else or a number outside int.
bool ParseDecimal(QStringView AText, int &AValue);

// The display name of the running Windows version; empty on every other system.
QString GetWindowsName();
