#include "support/RecordDocuments.h"

#include "data/MethodRecord.h"
#include "protocol/DataSet.h"
#include "protocol/ProtocolBuilder.h"
#include "protocol/ProtocolReader.h"

QString HolderValues(const TDataHolder &AHolder) {
    QStringList parts;
    for (const auto &param : AHolder.GetParamList())
        parts << param->GetName() + QLatin1Char('=') +
                     (param->IsNull() ? QStringLiteral("null") : param->AsNative());
    return parts.join(QStringLiteral("; "));
}

QStringList SourceValues(const TDataSource &ASource) {
    QStringList lines;
    if (!ASource.GetParamList().IsEmpty())
        lines << HolderValues(ASource);
    for (const auto &dataSet : ASource.GetDataSetList())
        for (const auto &row : dataSet->GetRowList())
            lines << dataSet->GetName() + QStringLiteral(": ") + HolderValues(*row);
    return lines;
}

std::unique_ptr<TRequest> SentRequest(const TInterface &ACatalogue, TDataRec &ARec, bool &AOk,
                                      QString &AUnset) {
    const std::unique_ptr<TRequest> filled = RequestOf(ACatalogue, ARec.GetMethodName());
    AOk = ARec.DataToRequest(filled.get());
    const TMethodParam *unset = filled->VerifyFilled();
    AUnset = unset ? unset->GetName() : QString();
    std::unique_ptr<TRequest> received = RequestOf(ACatalogue, ARec.GetMethodName());
    TProtocolReader reader;
    reader.ReadEntity(*received, TProtocolBuilder::BuildXML(*filled));
    return received;
}

QStringList SentValues(const TInterface &ACatalogue, TDataRec &ARec) {
    bool ok = false;
    QString unset;
    const auto request = SentRequest(ACatalogue, ARec, ok, unset);
    if (!ok)
        return {QStringLiteral("DataToRequest failed")};
    if (!unset.isEmpty())
        return {QStringLiteral("not set: ") + unset};
    return SourceValues(*request);
}

QStringList FillHolder(TDataHolder &AHolder, const TValues &AValues) {
    QStringList missing;
    for (const auto &param : AHolder.GetParamList()) {
        if (!AValues.contains(param->GetName())) {
            missing << param->GetName();
            param->SetNull();
        } else if (AValues.value(param->GetName()).isNull()) {
            param->SetNull();
        } else {
            param->SetNative(AValues.value(param->GetName()));
        }
    }
    return missing;
}

void FillNulls(TDataHolder &AHolder) {
    for (const auto &param : AHolder.GetParamList())
        param->SetNull();
}

std::unique_ptr<TResponse> ReceivedRows(const TInterface &ACatalogue, const QString &AMethod,
                                        const TValues &AParams, const QList<TValues> &ARows,
                                        QStringList &AMissing, const QString &ADataSet) {
    return ReceivedResponse(ACatalogue, AMethod, [&](TResponse &AResponse) {
        AMissing << FillHolder(AResponse, AParams);
        for (const auto &dataSet : AResponse.GetDataSetList()) {
            if (!ADataSet.isEmpty() && dataSet->GetName() != ADataSet)
                continue;
            for (const TValues &values : ARows) {
                TDataHolder &row = dataSet->AddRow();
                if (values.isEmpty())
                    FillNulls(row);
                else
                    AMissing << FillHolder(row, values);
            }
        }
    });
}
