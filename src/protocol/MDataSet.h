#pragma once

#include "protocol/MDataHolder.h"

// A named table: its own parameters are the column definitions; each row is a holder with
// a fresh duplicate of every column. A cursor walks the rows.
class TDataSet : public TDataHolder {
public:
    explicit TDataSet(const QString &AName);
    static std::unique_ptr<TDataSet> CreateDataSet(const QString &AName);

    const QString &GetName() const { return FName; }

    // A new row of never-set duplicates of the columns, appended; the cursor stays put.
    TDataHolder &AddRow();
    int GetRowCount() const { return FRows.Count(); }
    const TExList<TDataHolder> &GetRowList() const { return FRows; }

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
    QString FName;
    TExList<TDataHolder> FRows;
    int FIndex = -1;
};
