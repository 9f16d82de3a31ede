#pragma once

#include "core/OwningList.h"
#include "protocol/DataRow.h"
#include "protocol/DataSource.h"
#include "protocol/ParamValues.h"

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

// Reads the dataset AName of ASource into AList: the list is emptied first (its items freed),
// then every row, first to last, gives one new item, filled by AReadRow(row, item) and
// appended. A missing dataset fails as TDataSource::GetDataSet does; an absent row ends the
// reading with false and keeps the items read so far.
template <typename TItem, typename TReadRow>
bool ReadDataSet(const TDataSource &ASource, const QString &AName, TExList<TItem> &AList,
                 TReadRow AReadRow) {
    TDataRow row(ASource.GetDataSet(AName));
    AList.Clear();
    while (row.Next()) {
        if (row.IsAbsent())
            return false;
        auto item = std::make_unique<TItem>();
        AReadRow(row, *item);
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
