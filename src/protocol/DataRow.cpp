/*
 * Reads a dataset row by row. The source is fixed at construction from receivedRows: the received
 * values when there are any, else the dataset's row holders. indexOf caches, for each call
 * position within a row, the name asked for and the column index found. A reader that repeats its
 * column order on every row therefore pays for a full lookup only on the first row.
 */
#include "protocol/DataRow.h"

// The received pointer and the row count are taken once. The dataset must not build row holders
// while this walker is in use, because makeRowHolders frees the received rows.
DataRow::DataRow(const DataSet &dataSet)
    : m_dataSet(dataSet), m_received(dataSet.receivedRows()), m_rowCount(dataSet.rowCount()) {}

// m_row stops at m_rowCount, so calls after the end keep returning false; m_asked restarts so that
// the cache positions line up with the new row's calls.
bool DataRow::next() {
    if (m_row < m_rowCount)
        ++m_row;
    m_asked = 0;
    if (m_row >= m_rowCount)
        return false;
    if (!m_received)
        m_holder = m_dataSet.rowList().items(m_row);
    return true;
}

bool DataRow::isAbsent() const {
    return !m_received && m_holder == nullptr;
}

std::optional<NativeValue> DataRow::valued(const QString &name) {
    const int index = indexOf(name);
    if (m_received) {
        // Received values are read by row and column index, while the dataset's column supplies
        // the name and type.
        if (m_received->isNull(m_row, index))
            return std::nullopt;
        const MethodParam &column = *m_dataSet.paramList().items(index);
        return NativeValue(column.name(), column.type(), m_received->native(m_row, index));
    }
    const MethodParam &param = *m_holder->paramList().items(index);
    if (param.isNull() || param.isEmpty())
        return std::nullopt;
    return NativeValue(param.name(), param.type(), param.asNative());
}

const DataHolder &DataRow::names() const {
    return m_received ? static_cast<const DataHolder &>(m_dataSet) : *m_holder;
}

int DataRow::indexOf(const QString &name) {
    if (m_asked < m_askedNames.size()) {
        // Received rows share the dataset's columns, so the very name asked for before (the
        // copy kept keeps its text from being freed and its place reused) needs no
        // comparison.
        const QString &asked = m_askedNames[m_asked];
        if (m_received && name.constData() == asked.constData() && name.size() == asked.size())
            return m_indexes[m_asked++];
    }
    const OwningList<MethodParam> &params = names().paramList();
    if (m_asked < m_askedNames.size()) {
        const int known = m_indexes[m_asked];
        // The remembered index is checked by name against the current parameters, with a bounds
        // check because a holder row may have a different layout.
        if (known < params.count() && params.items(known)->name() == name) {
            ++m_asked;
            return known;
        }
    }
    // param throws MethodParamError for an unknown name before the cache is touched.
    const int found = params.indexOf(&names().param(name));
    // When the reader's order changed, the slot for this position is overwritten; otherwise a new
    // slot is appended.
    if (m_asked < m_askedNames.size()) {
        m_indexes[m_asked] = found;
        m_askedNames[m_asked] = name;
    } else {
        m_indexes.push_back(found);
        m_askedNames.push_back(name);
    }
    ++m_asked;
    return found;
}
