#pragma once

#include "protocol/DataHolder.h"
#include "protocol/MethodParam.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>

class DataRow;

// Null-safe reads and writes of parameters, the one set that the client's records, tarveld's
// handlers and the tests share.

// Reads of the parameter name of holder: a null parameter, or one that never got a value,
// reads as nothing (0, 0.0, defaultValue, empty text, no date or time); anything else as the typed
// value. A missing parameter or a value of another type fails as MethodParam and DataHolder
// do.
QString readString(const DataHolder &holder, const QString &name);
QString readText(const DataHolder &holder, const QString &name);
int readInt(const DataHolder &holder, const QString &name);
double readFloat(const DataHolder &holder, const QString &name);
bool readBool(const DataHolder &holder, const QString &name, bool defaultValue = false);
QDate readDate(const DataHolder &holder, const QString &name);
QTime readTime(const DataHolder &holder, const QString &name);
QDateTime readStamp(const DataHolder &holder, const QString &name);
// The same, telling nothing apart from a value.
std::optional<int> readOptionalInt(const DataHolder &holder, const QString &name);
std::optional<QDate> readOptionalDate(const DataHolder &holder, const QString &name);
std::optional<QTime> readOptionalTime(const DataHolder &holder, const QString &name);

// The same reads of the column name in the current row of row.
QString readString(DataRow &row, const QString &name);
QString readText(DataRow &row, const QString &name);
int readInt(DataRow &row, const QString &name);
double readFloat(DataRow &row, const QString &name);
bool readBool(DataRow &row, const QString &name, bool defaultValue = false);
QDate readDate(DataRow &row, const QString &name);
QTime readTime(DataRow &row, const QString &name);
QDateTime readStamp(DataRow &row, const QString &name);
std::optional<int> readOptionalInt(DataRow &row, const QString &name);
std::optional<QDate> readOptionalDate(DataRow &row, const QString &name);
std::optional<QTime> readOptionalTime(DataRow &row, const QString &name);

// Writes of optional values: key 0, an empty text and no date go out as null.
void setOptionalKey(MethodParam &param, int key);
void setOptionalString(MethodParam &param, const QString &value);
void setOptionalText(MethodParam &param, const QString &value);
void setOptionalDate(MethodParam &param, const QDate &value);

// value by param's own type: a null QVariant sends null; a date is a QDate or ISO text (an
// invalid one sends null); a bool is true for any value QVariant calls true (1, "1", true).
void setValue(MethodParam &param, const QVariant &value);
