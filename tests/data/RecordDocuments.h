#pragma once

#include "TestCatalogue.h"
#include "data/MDataRec.h"

#include <QFile>
#include <QMap>
#include <QStringList>

#include <memory>

// Requests and responses of method records against the catalogue that tarveld serves, each
// going through a real document.

// server/catalogue.xml read as the client reads the INTERFACE answer; null when unreadable.
inline std::unique_ptr<TInterface> ServerCatalogue() {
    QFile file(QStringLiteral(VM_SOURCE_DIR "/server/catalogue.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    auto catalogue = std::make_unique<TInterface>();
    TProtocolReader reader;
    reader.ReadEntity(*catalogue, QString::fromUtf8(file.readAll()));
    return catalogue;
}

// "NAME=value; NAME=null; ..." over the parameters of AHolder, in catalogue order.
inline QString HolderValues(const TDataHolder &AHolder) {
    QStringList parts;
    for (const auto &param : AHolder.GetParamList())
        parts << param->GetName() + QLatin1Char('=') +
                     (param->IsNull() ? QStringLiteral("null") : param->AsNative());
    return parts.join(QStringLiteral("; "));
}

// The values of a request or response: its own parameters first (when it has any), then one
// line "DATASET: values" per row of each dataset.
inline QStringList SourceValues(const TDataSource &ASource) {
    QStringList lines;
    if (!ASource.GetParamList().IsEmpty())
        lines << HolderValues(ASource);
    for (const auto &dataSet : ASource.GetDataSetList())
        for (const auto &row : dataSet->GetRowList())
            lines << dataSet->GetName() + QStringLiteral(": ") + HolderValues(*row);
    return lines;
}

// The request ARec fills, as the server reads it: DataToRequest on a fresh request of the
// record's method (its answer in AOk), every parameter checked to be set (AUnset names the
// first that is not), then written as a document and read into another fresh request.
inline std::unique_ptr<TRequest> SentRequest(const TInterface &ACatalogue, TDataRec &ARec,
                                             bool &AOk, QString &AUnset) {
    const std::unique_ptr<TRequest> filled = RequestOf(ACatalogue, ARec.GetMethodName());
    AOk = ARec.DataToRequest(filled.get());
    const TMethodParam *unset = filled->VerifyFilled();
    AUnset = unset ? unset->GetName() : QString();
    std::unique_ptr<TRequest> received = RequestOf(ACatalogue, ARec.GetMethodName());
    TProtocolReader reader;
    reader.ReadEntity(*received, TProtocolBuilder::BuildXML(*filled));
    return received;
}

// Values for the parameters of a holder by name; a null QString stands for a null value.
using TValues = QMap<QString, QString>;

// Sets every parameter of AHolder from AValues (native forms); answers the names that
// AValues lacks, so that a test notices a column it does not cover.
inline QStringList FillHolder(TDataHolder &AHolder, const TValues &AValues) {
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

// Every parameter of AHolder null.
inline void FillNulls(TDataHolder &AHolder) {
    for (const auto &param : AHolder.GetParamList())
        param->SetNull();
}
