/*
 * Turns requests and responses into text lines and fills them from maps of names to values.
 * sentRequest and receivedRows pass a filled request or response through ProtocolBuilder and
 * ProtocolReader into a fresh one. Tests therefore compare what comes out of that round trip, not
 * the object that was filled.
 */
#include "support/RecordDocuments.h"

#include "data/MethodRecord.h"
#include "protocol/DataSet.h"
#include "protocol/ProtocolBuilder.h"
#include "protocol/ProtocolReader.h"

QString holderValues(const DataHolder &holder) {
    QStringList parts;
    for (const auto &param : holder.paramList())
        parts << param->name() + QLatin1Char('=') +
                     (param->isNull() ? QStringLiteral("null") : param->asNative());
    return parts.join(QStringLiteral("; "));
}

QStringList sourceValues(const DataSource &source) {
    QStringList lines;
    // A source without its own parameters adds no empty first line, so its lines are only dataset
    // rows.
    if (!source.paramList().isEmpty())
        lines << holderValues(source);
    for (const auto &dataSet : source.dataSetList())
        for (const auto &row : dataSet->rowList())
            lines << dataSet->name() + QStringLiteral(": ") + holderValues(*row);
    return lines;
}

std::unique_ptr<Request> sentRequest(const MethodCatalogue &catalogue, MethodRecord &methodRecord,
                                     bool &ok, QString &givenUnset) {
    const std::unique_ptr<Request> filled = requestOf(catalogue, methodRecord.methodName());
    ok = methodRecord.dataToRequest(filled.get());
    // The check runs on the filled request before the round trip; the returned request is produced
    // even when a parameter is unset.
    const MethodParam *unset = filled->verifyFilled();
    givenUnset = unset ? unset->name() : QString();
    std::unique_ptr<Request> received = requestOf(catalogue, methodRecord.methodName());
    ProtocolReader reader;
    reader.readEntity(*received, ProtocolBuilder::buildXML(*filled));
    return received;
}

QStringList sentValues(const MethodCatalogue &catalogue, MethodRecord &methodRecord) {
    bool ok = false;
    QString unset;
    const auto request = sentRequest(catalogue, methodRecord, ok, unset);
    // A dataToRequest failure is reported ahead of an unset parameter; either replaces all values
    // with one line.
    if (!ok)
        return {QStringLiteral("DataToRequest failed")};
    if (!unset.isEmpty())
        return {QStringLiteral("not set: ") + unset};
    return sourceValues(*request);
}

QStringList fillHolder(DataHolder &holder, const ValueSet &values) {
    QStringList missing;
    for (const auto &param : holder.paramList()) {
        // A parameter absent from values is nulled and reported as missing; one present with a
        // null QString is nulled without a report. Keys that no parameter uses are ignored.
        if (!values.contains(param->name())) {
            missing << param->name();
            param->setNull();
        } else if (values.value(param->name()).isNull()) {
            param->setNull();
        } else {
            param->setNative(values.value(param->name()));
        }
    }
    return missing;
}

void fillNulls(DataHolder &holder) {
    for (const auto &param : holder.paramList())
        param->setNull();
}

std::unique_ptr<Response> receivedRows(const MethodCatalogue &catalogue, const QString &method,
                                       const ValueSet &params, const QList<ValueSet> &rows,
                                       QStringList &missing, const QString &givenDataSet) {
    return receivedResponse(catalogue, method, [&](Response &response) {
        missing << fillHolder(response, params);
        for (const auto &dataSet : response.dataSetList()) {
            // An empty givenDataSet puts the same rows into every dataset of the response.
            if (!givenDataSet.isEmpty() && dataSet->name() != givenDataSet)
                continue;
            for (const ValueSet &values : rows) {
                DataHolder &row = dataSet->addRow();
                // An empty ValueSet gives a row of nulls without reporting its parameters as
                // missing.
                if (values.isEmpty())
                    fillNulls(row);
                else
                    missing << fillHolder(row, values);
            }
        }
    });
}
