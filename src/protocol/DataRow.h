#pragma once

#include "protocol/DataSet.h"
#include "protocol/NativeValue.h"

#include <optional>
#include <vector>

// Walks the rows of a dataset, reading values by column name. A reader asks for the same
// columns in the same order on every row, so a name is looked up on the first row and found
// at the position remembered for it afterwards (checked by name, looked up again when it
// differs). Rows read from a document are read as they were received.
class TDataRow {
public:
    explicit TDataRow(const TDataSet &ADataSet);
    TDataRow(const TDataRow &) = delete;
    TDataRow &operator=(const TDataRow &) = delete;

    // Moves to the next row, the first one on the first call; false after the last.
    bool Next();
    // True when the dataset's list holds no row at this place.
    bool IsAbsent() const;
    // The value of the column AName in the current row; nothing when it is null or was never
    // set. A name that the row lacks fails as TDataHolder::GetParam does.
    std::optional<TNativeValue> Valued(const QString &AName);

private:
    // Where the parameters of the current row are named: the columns for received rows,
    // else the row's own holder.
    const TDataHolder &Names() const;
    int IndexOf(const QString &AName);

    const TDataSet &FDataSet;
    const TReceivedRows *FReceived;
    const TDataHolder *FHolder = nullptr;
    int FRowCount;
    int FRow = -1;
    // Each name asked for on a row, in the order asked, and its index.
    std::vector<QString> FAskedNames;
    std::vector<int> FIndexes;
    std::size_t FAsked = 0;
};
