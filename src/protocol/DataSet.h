#pragma once

#include "protocol/DataHolder.h"
#include "protocol/ReceivedRows.h"

// A named table: its own parameters are the column definitions; each row is a holder with
// a fresh duplicate of every column. A cursor walks the rows. Rows read from a document are
// kept as received values until they are asked for as holders.
class DataSet : public DataHolder {
public:
    explicit DataSet(const QString &name);
    static std::unique_ptr<DataSet> createDataSet(const QString &name);

    const QString &name() const { return m_name; }

    // A new row of never-set duplicates of the columns, appended; the cursor stays put.
    DataHolder &addRow();
    int rowCount() const;
    const OwningList<DataHolder> &rowList() const;

    // The rows read from a document, for a dataset that holds no rows yet.
    void setReceivedRows(std::unique_ptr<ReceivedRows> rows);
    // The rows read from a document while none was asked for as a holder; else null.
    const ReceivedRows *receivedRows() const { return m_received.get(); }

    // Cursor := 0 when there are rows, else -1.
    void moveToFirst();
    void reset() { moveToFirst(); }
    void moveToNext();
    bool endOfDataSet() const;
    // The row at the cursor; null at the end.
    DataHolder *row() const;
    // The row at the cursor (null at the end), then moveToNext.
    DataHolder *next();

    // Copies the column definitions (empty duplicates) into dataSet, no rows.
    void duplicateTo(DataSet &dataSet) const;

    // The first never-set parameter of the first row that has one; columns are not looked at.
    MethodParam *verifyFilled() const override;
    QString asXml(bool isValues, SectionStyle style = SectionStyle::Quoted) const override;

private:
    // Turns received rows into holders, for the callers that work with holders.
    void makeRowHolders() const;

    QString m_name;
    mutable OwningList<DataHolder> m_rows;
    mutable std::unique_ptr<ReceivedRows> m_received;
    int m_index = -1;
};
