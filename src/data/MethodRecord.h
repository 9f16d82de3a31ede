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

class Request;
class Response;

// One server method as the program sees it: the record knows the method's name, fills the
// method's request from its fields and reads the response back into them. The loader runs
// records; the base does nothing and succeeds.
class MethodRecord {
public:
    MethodRecord() = default;
    virtual ~MethodRecord() = default;
    MethodRecord(const MethodRecord &) = delete;
    MethodRecord &operator=(const MethodRecord &) = delete;

    // The method's name as the server's catalogue lists it.
    virtual QString methodName() const;
    // Back to the empty state: results cleared (and, for a few records, inputs too).
    virtual bool initData();
    // False for no request; otherwise fills it and answers true (false only when a row of a
    // request dataset cannot be written).
    virtual bool dataToRequest(Request *request);
    // False for no response, or when a dataset holds an unreadable row.
    virtual bool responseToData(Response *response);
};

// Reads the dataset name of source into list: the list is emptied first (its items freed),
// then every row, first to last, gives one new item, filled by readRow(row, item) and
// appended. A missing dataset fails as DataSource::dataSet does; an absent row ends the
// reading with false and keeps the items read so far.
template <typename TItem, typename TReadRow>
bool readDataSet(const DataSource &source, const QString &name, OwningList<TItem> &list,
                 TReadRow readRow) {
    DataRow row(source.dataSet(name));
    list.clear();
    while (row.next()) {
        if (row.isAbsent())
            return false;
        auto item = std::make_unique<TItem>();
        readRow(row, *item);
        list.add(std::move(item));
    }
    return true;
}

// Writes list into the request dataset name of request: one new row per item, in list
// order, filled by writeRow(item, row). An absent item cannot be written: false, and the rows
// written so far stay.
template <typename TItem, typename TWriteRow>
bool writeDataSet(DataSource &request, const QString &name, const OwningList<TItem> &list,
                  TWriteRow writeRow) {
    DataSet &dataSet = request.dataSet(name);
    for (const auto &item : list) {
        if (item == nullptr)
            return false;
        writeRow(static_cast<const TItem &>(*item), dataSet.addRow());
    }
    return true;
}
