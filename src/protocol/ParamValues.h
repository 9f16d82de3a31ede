#pragma once

#include "protocol/DataHolder.h"
#include "protocol/MethodParam.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>

class TDataRow;

// Null-safe reads and writes of parameters, the one set that the client's records, tarveld's
// handlers and the tests share.

// Reads of the parameter AName of AHolder: a null parameter, or one that never got a value,
// reads as nothing (0, 0.0, ADefault, empty text, no date or time); anything else as the typed
// value. A missing parameter or a value of another type fails as TMethodParam and TDataHolder
// do.
QString ReadString(const TDataHolder &AHolder, const QString &AName);
QString ReadText(const TDataHolder &AHolder, const QString &AName);
int ReadInt(const TDataHolder &AHolder, const QString &AName);
double ReadFloat(const TDataHolder &AHolder, const QString &AName);
bool ReadBool(const TDataHolder &AHolder, const QString &AName, bool ADefault = false);
QDate ReadDate(const TDataHolder &AHolder, const QString &AName);
QTime ReadTime(const TDataHolder &AHolder, const QString &AName);
QDateTime ReadStamp(const TDataHolder &AHolder, const QString &AName);
// The same, telling nothing apart from a value.
std::optional<int> ReadOptionalInt(const TDataHolder &AHolder, const QString &AName);
std::optional<QDate> ReadOptionalDate(const TDataHolder &AHolder, const QString &AName);
std::optional<QTime> ReadOptionalTime(const TDataHolder &AHolder, const QString &AName);

// The same reads of the column AName in the current row of ARow.
QString ReadString(TDataRow &ARow, const QString &AName);
QString ReadText(TDataRow &ARow, const QString &AName);
int ReadInt(TDataRow &ARow, const QString &AName);
double ReadFloat(TDataRow &ARow, const QString &AName);
bool ReadBool(TDataRow &ARow, const QString &AName, bool ADefault = false);
QDate ReadDate(TDataRow &ARow, const QString &AName);
QTime ReadTime(TDataRow &ARow, const QString &AName);
QDateTime ReadStamp(TDataRow &ARow, const QString &AName);
std::optional<int> ReadOptionalInt(TDataRow &ARow, const QString &AName);
std::optional<QDate> ReadOptionalDate(TDataRow &ARow, const QString &AName);
std::optional<QTime> ReadOptionalTime(TDataRow &ARow, const QString &AName);

// Writes of optional values: key 0, an empty text and no date go out as null.
void SetOptionalKey(TMethodParam &AParam, int AKey);
void SetOptionalString(TMethodParam &AParam, const QString &AValue);
void SetOptionalText(TMethodParam &AParam, const QString &AValue);
void SetOptionalDate(TMethodParam &AParam, const QDate &AValue);

// AValue by AParam's own type: a null QVariant sends null; a date is a QDate or ISO text (an
// invalid one sends null); a bool is true for any value QVariant calls true (1, "1", true).
void SetValue(TMethodParam &AParam, const QVariant &AValue);
