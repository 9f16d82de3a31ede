#pragma once

#include "protocol/DataHolder.h"
#include "protocol/DataSet.h"

// Parameters plus an ordered list of datasets, both owned.
class TDataSource : public TDataHolder {
public:
    TDataSource() = default;

    // Appends ADataSet, which the source then owns; returns the source.
    TDataSource &AddDataSet(std::unique_ptr<TDataSet> ADataSet);
    // The first dataset named exactly AName; EMethodParamException when there is none.
    TDataSet &GetDataSet(const QString &AName) const;
    const TExList<TDataSet> &GetDataSetList() const { return FDataSets; }

    // Empty duplicates of the parameters, then per dataset a new one with the same name and
    // duplicated columns (no rows), appended to ADataSource in order.
    void DuplicateTo(TDataSource &ADataSource) const;

    // The datasets first, in order, then the source's own parameters.
    TMethodParam *VerifyFilled() const override;
    // Own parameters' elements, then each dataset's fragment.
    QString AsXml(bool AIsValues, TSectionStyle AStyle = TSectionStyle::Quoted) const override;

private:
    TExList<TDataSet> FDataSets;
};
