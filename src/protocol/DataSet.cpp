/*
 * Holds a table whose columns are its own parameters and whose rows arrive either as ReceivedRows
 * or as owned DataHolder rows. Each member that needs holders first calls makeRowHolders, which
 * converts the received rows once and then drops them. rowCount answers from whichever form is
 * present. The cursor m_index indexes m_rows and is used by moveToFirst, row and next.
 */
#include "protocol/DataSet.h"

#include "protocol/XmlText.h"

#include <limits>

DataSet::DataSet(const QString &name) : m_name(name) {}

std::unique_ptr<DataSet> DataSet::createDataSet(const QString &name) {
    return std::make_unique<DataSet>(name);
}

DataHolder &DataSet::addRow() {
    // Converting first puts any received rows ahead of the new row and keeps the two forms from
    // existing side by side.
    makeRowHolders();
    auto row = std::make_unique<DataHolder>();
    DataHolder::duplicateTo(*row);
    DataHolder &result = *row;
    m_rows.add(std::move(row));
    return result;
}

int DataSet::rowCount() const {
    return m_received ? m_received->rowCount() : m_rows.count();
}

const OwningList<DataHolder> &DataSet::rowList() const {
    makeRowHolders();
    return m_rows;
}

void DataSet::setReceivedRows(std::unique_ptr<ReceivedRows> rows) {
    // The received columns must match the column definitions one for one, and only a dataset that
    // holds no rows and has received none before may take them.
    ensure(rows != nullptr && rows->columnCount() == paramList().count() && m_rows.isEmpty() &&
               !m_received,
           QStringLiteral("Received rows for dataset '%1' do not fit").arg(m_name));
    m_received = std::move(rows);
}

void DataSet::makeRowHolders() const {
    if (!m_received)
        return;
    // Moving m_received out first makes every later call return at once. The received rows are
    // freed when this function ends, so any pointer obtained from receivedRows() is invalid after
    // that.
    const std::unique_ptr<ReceivedRows> received = std::move(m_received);
    for (int row = 0; row < received->rowCount(); ++row) {
        auto holder = std::make_unique<DataHolder>();
        DataHolder::duplicateTo(*holder);
        for (int column = 0; column < received->columnCount(); ++column) {
            // Column i of the received rows fills the holder's i-th duplicate, which relies on the
            // count check in setReceivedRows; each value goes in as text through toString.
            MethodParam &param = *holder->paramList().items(column);
            if (received->isNull(row, column))
                param.setNull();
            else
                param.setNative(received->native(row, column).toString());
        }
        m_rows.add(std::move(holder));
    }
}

void DataSet::moveToFirst() {
    makeRowHolders();
    // With no rows the cursor is -1, so endOfDataSet is true at once.
    m_index = m_rows.isEmpty() ? -1 : 0;
}

void DataSet::moveToNext() {
    // Stops at INT_MAX instead of overflowing when called past the end.
    if (m_index < std::numeric_limits<int>::max())
        ++m_index;
}

bool DataSet::endOfDataSet() const {
    makeRowHolders();
    return m_index < 0 || m_index >= m_rows.count();
}

DataHolder *DataSet::row() const {
    // endOfDataSet converts any received rows, so row() also works on a dataset that has just
    // received its rows.
    return endOfDataSet() ? nullptr : m_rows[m_index];
}

DataHolder *DataSet::next() {
    DataHolder *current = row();
    moveToNext();
    return current;
}

void DataSet::duplicateTo(DataSet &dataSet) const {
    DataHolder::duplicateTo(dataSet);
}

MethodParam *DataSet::verifyFilled() const {
    makeRowHolders();
    for (const auto &row : m_rows)
        if (MethodParam *param = row->verifyFilled())
            return param;
    return nullptr;
}

QString DataSet::asXml(bool isValues, SectionStyle style) const {
    QString result =
        QStringLiteral("<dataset name=\"") + xmlEscapedName(m_name) + QStringLiteral("\">");
    // In value mode each row becomes a row element holding its parameters' values; otherwise the
    // column declarations are written once.
    if (isValues) {
        for (const auto &row : rowList())
            result += QStringLiteral("<row>") + row->asXml(true, style) + QStringLiteral("</row>");
    } else {
        result += DataHolder::asXml(false, style);
    }
    return result + QStringLiteral("</dataset>");
}
