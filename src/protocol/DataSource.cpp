/*
 * Extends DataHolder with an owned, ordered list of datasets. Lookup, duplication, the fill check
 * and XML each combine the holder's own parameters with the datasets, taken in list order.
 */
#include "protocol/DataSource.h"

DataSource &DataSource::addDataSet(std::unique_ptr<DataSet> dataSet) {
    // A null dataset throws before anything is added.
    ensure(dataSet != nullptr, QStringLiteral("No dataset (null)"));
    m_dataSets.add(std::move(dataSet));
    return *this;
}

DataSet &DataSource::dataSet(const QString &name) const {
    // The match is exact and case-sensitive, and the earliest of duplicate names wins.
    for (const auto &dataSet : m_dataSets)
        if (dataSet->name() == name)
            return *dataSet;
    throw MethodParamError(QStringLiteral("Dataset '%1' not found").arg(name));
}

void DataSource::duplicateTo(DataSource &dataSource) const {
    DataHolder::duplicateTo(dataSource);
    for (const auto &dataSet : m_dataSets) {
        // Each copy is a new dataset that has only the duplicated columns; rows and cursor are not
        // carried over.
        auto copy = DataSet::createDataSet(dataSet->name());
        dataSet->duplicateTo(*copy);
        dataSource.addDataSet(std::move(copy));
    }
}

MethodParam *DataSource::verifyFilled() const {
    for (const auto &dataSet : m_dataSets)
        if (MethodParam *param = dataSet->verifyFilled())
            return param;
    // The source's own parameters are checked only when no dataset row has a never-set parameter.
    return DataHolder::verifyFilled();
}

QString DataSource::asXml(bool isValues, SectionStyle style) const {
    QString result = DataHolder::asXml(isValues, style);
    for (const auto &dataSet : m_dataSets)
        result += dataSet->asXml(isValues, style);
    return result;
}
