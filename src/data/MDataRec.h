#pragma once

#include "core/MExClasses.h"
#include "protocol/MDataSource.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <memory>

class TRequest;
class TResponse;

// One server method as the program sees it: the record knows the method's name, fills the
// method's request from its fields and reads the response back into them. The loader runs
// records; the base does nothing and succeeds.
class TDataRec {
public:
    TDataRec() = default;
    virtual ~TDataRec() = default;
    TDataRec(const TDataRec &) = delete;
    TDataRec &operator=(const TDataRec &) = delete;

    // The method's name as the server's catalogue lists it.
    virtual QString GetMethodName() const;
    // Back to the empty state: results cleared (and, for a few records, inputs too).
    virtual bool InitData();
    // False for no request; otherwise fills it and answers true (false only when a row of a
    // request dataset cannot be written).
    virtual bool DataToRequest(TRequest *ARequest);
    // False for no response, or when a dataset holds an unreadable row.
    virtual bool ResponseToData(TResponse *AResponse);
};

// Writing parameters the way every record does.

// An optional key: 0 goes out as null, any other value as the number.
void SetOptionalKey(TMethodParam &AParam, int AKey);
// An optional text: empty goes out as null.
void SetOptionalString(TMethodParam &AParam, const QString &AValue);
// An optional date: no date (a null QDate) goes out as null.
void SetOptionalDate(TMethodParam &AParam, const QDate &AValue);

// Null-guarded reads of the parameter AName of AHolder: a null value reads as the empty value
// (0, 0.0, false, empty text, no date or time), anything else as the typed value. A missing
// parameter or a value of another type fails as TMethodParam and TDataHolder do. An unguarded
// read is the parameter's own typed getter.
QString ReadString(const TDataHolder &AHolder, const QString &AName);
int ReadInt(const TDataHolder &AHolder, const QString &AName);
double ReadFloat(const TDataHolder &AHolder, const QString &AName);
bool ReadBool(const TDataHolder &AHolder, const QString &AName);
QDate ReadDate(const TDataHolder &AHolder, const QString &AName);
QTime ReadTime(const TDataHolder &AHolder, const QString &AName);
QDateTime ReadStamp(const TDataHolder &AHolder, const QString &AName);
QString ReadText(const TDataHolder &AHolder, const QString &AName);

// Reads the dataset AName of ASource into AList: the list is emptied first (its items freed),
// then every row, first to last, gives one new item, filled by AReadRow(row, item) and
// appended. A missing dataset fails as TDataSource::GetDataSet does; an absent row ends the
// reading with false and keeps the items read so far.
template <typename TItem, typename TReadRow>
bool ReadDataSet(const TDataSource &ASource, const QString &AName, TExList<TItem> &AList,
                 TReadRow AReadRow) {
    TDataSet &dataSet = ASource.GetDataSet(AName);
    AList.Clear();
    dataSet.MoveToFirst();
    while (!dataSet.EndOfDataSet()) {
        const TDataHolder *row = dataSet.Next();
        if (row == nullptr)
            return false;
        auto item = std::make_unique<TItem>();
        AReadRow(*row, *item);
        AList.Add(std::move(item));
    }
    return true;
}

// Writes AList into the request dataset AName of ARequest: one new row per item, in list
// order, filled by AWriteRow(item, row). An absent item cannot be written: false, and the rows
// written so far stay.
template <typename TItem, typename TWriteRow>
bool WriteDataSet(TDataSource &ARequest, const QString &AName, const TExList<TItem> &AList,
                  TWriteRow AWriteRow) {
    TDataSet &dataSet = ARequest.GetDataSet(AName);
    for (const auto &item : AList) {
        if (item == nullptr)
            return false;
        AWriteRow(static_cast<const TItem &>(*item), dataSet.AddRow());
    }
    return true;
}
