#pragma once

#include "protocol/DataHolder.h"
#include "protocol/DataSet.h"

// Parameters plus an ordered list of datasets, both owned.
class DataSource : public DataHolder {
public:
    DataSource() = default;

    // Appends dataSet, which the source then owns; returns the source.
    DataSource &addDataSet(std::unique_ptr<DataSet> dataSet);
    // The first dataset named exactly name; MethodParamError when there is none.
    DataSet &dataSet(const QString &name) const;
    const OwningList<DataSet> &dataSetList() const { return m_dataSets; }

    // Empty duplicates of the parameters, then per dataset a new one with the same name and
    // duplicated columns (no rows), appended to dataSource in order.
    void duplicateTo(DataSource &dataSource) const;

    // The datasets first, in order, then the source's own parameters.
    MethodParam *verifyFilled() const override;
    // Own parameters' elements, then each dataset's fragment.
    QString asXml(bool isValues, SectionStyle style = SectionStyle::Quoted) const override;

private:
    OwningList<DataSet> m_dataSets;
};
