#include "protocol/DataSource.h"

TDataSource &TDataSource::AddDataSet(std::unique_ptr<TDataSet> ADataSet) {
    Assert(ADataSet != nullptr, QStringLiteral("No dataset (null)"));
    FDataSets.Add(std::move(ADataSet));
    return *this;
}

TDataSet &TDataSource::GetDataSet(const QString &AName) const {
    for (const auto &dataSet : FDataSets)
        if (dataSet->GetName() == AName)
            return *dataSet;
    throw EMethodParamException(QStringLiteral("Dataset '%1' not found").arg(AName));
}

void TDataSource::DuplicateTo(TDataSource &ADataSource) const {
    TDataHolder::DuplicateTo(ADataSource);
    for (const auto &dataSet : FDataSets) {
        auto copy = TDataSet::CreateDataSet(dataSet->GetName());
        dataSet->DuplicateTo(*copy);
        ADataSource.AddDataSet(std::move(copy));
    }
}

TMethodParam *TDataSource::VerifyFilled() const {
    for (const auto &dataSet : FDataSets)
        if (TMethodParam *param = dataSet->VerifyFilled())
            return param;
    return TDataHolder::VerifyFilled();
}

QString TDataSource::AsXml(bool AIsValues, TSectionStyle AStyle) const {
    QString result = TDataHolder::AsXml(AIsValues, AStyle);
    for (const auto &dataSet : FDataSets)
        result += dataSet->AsXml(AIsValues, AStyle);
    return result;
}
