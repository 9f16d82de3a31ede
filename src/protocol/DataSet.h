#pragma once

#include "protocol/DataHolder.h"
#include "protocol/ReceivedRows.h"

// A named table: its own parameters are the column definitions; each row is a holder with
// a fresh duplicate of every column. A cursor walks the rows. Rows read from a document are
// kept as received values until they are asked for as holders.
class TDataSet : public TDataHolder {
public:
    explicit TDataSet(const QString &AName);
    static std::unique_ptr<TDataSet> CreateDataSet(const QString &AName);

    const QString &GetName() const { return FName; }

    // A new row of never-set duplicates of the columns, appended; the cursor stays put.
    TDataHolder &AddRow();
    int GetRowCount() const;
    const TExList<TDataHolder> &GetRowList() const;

    // The rows read from a document, for a dataset that holds no rows yet.
    void SetReceivedRows(std::unique_ptr<TReceivedRows> ARows);
    // The rows read from a document while none was asked for as a holder; else null.
    const TReceivedRows *GetReceivedRows() const { return FReceived.get(); }

    // Cursor := 0 when there are rows, else -1.
    void MoveToFirst();
    void Reset() { MoveToFirst(); }
    void MoveToNext();
    bool EndOfDataSet() const;
    // The row at the cursor; null at the end.
    TDataHolder *GetRow() const;
    // The row at the cursor (null at the end), then MoveToNext.
    TDataHolder *Next();

    // Copies the column definitions (empty duplicates) into ADataSet, no rows.
    void DuplicateTo(TDataSet &ADataSet) const;

    // The first never-set parameter of the first row that has one; columns are not looked at.
    TMethodParam *VerifyFilled() const override;
    QString AsXml(bool AIsValues, TSectionStyle AStyle = TSectionStyle::Quoted) const override;

private:
    // Turns received rows into holders, for the callers that work with holders.
    void MakeRowHolders() const;

    QString FName;
    mutable TExList<TDataHolder> FRows;
    mutable std::unique_ptr<TReceivedRows> FReceived;
    int FIndex = -1;
};
