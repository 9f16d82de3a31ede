#pragma once

#include "protocol/DataSet.h"
#include "protocol/NativeValue.h"

#include <optional>
#include <vector>

// Walks the rows of a dataset, reading values by column name. A reader asks for the same
// columns in the same order on every row, so a name is looked up on the first row and found
// at the position remembered for it afterwards (checked by name, looked up again when it
// differs). Rows read from a document are read as they were received.
class DataRow {
public:
    explicit DataRow(const DataSet &dataSet);
    DataRow(const DataRow &) = delete;
    DataRow &operator=(const DataRow &) = delete;

    // Moves to the next row, the first one on the first call; false after the last.
    bool next();
    // True when the dataset's list holds no row at this place.
    bool isAbsent() const;
    // The value of the column name in the current row; nothing when it is null or was never
    // set. A name that the row lacks fails as DataHolder::param does.
    std::optional<NativeValue> valued(const QString &name);

private:
    // Where the parameters of the current row are named: the columns for received rows,
    // else the row's own holder.
    const DataHolder &names() const;
    int indexOf(const QString &name);

    const DataSet &m_dataSet;
    const ReceivedRows *m_received;
    const DataHolder *m_holder = nullptr;
    int m_rowCount;
    int m_row = -1;
    // Each name asked for on a row, in the order asked, and its index.
    std::vector<QString> m_askedNames;
    std::vector<int> m_indexes;
    std::size_t m_asked = 0;
};
