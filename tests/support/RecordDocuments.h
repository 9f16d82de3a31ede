#pragma once

#include "support/Catalogue.h"

#include <QMap>
#include <QStringList>

#include <memory>

class TDataHolder;
class TDataRec;
class TDataSource;

// Requests and responses of method records against the catalogue that tarveld serves, each
// going through a real document.

// "NAME=value; NAME=null; ..." over the parameters of AHolder, in catalogue order.
QString HolderValues(const TDataHolder &AHolder);

// The values of a request or response: its own parameters first (when it has any), then one
// line "DATASET: values" per row of each dataset.
QStringList SourceValues(const TDataSource &ASource);

// The request ARec fills, as the server reads it: DataToRequest on a fresh request of the
// record's method (its answer in AOk), every parameter checked to be set (AUnset names the
// first that is not), then written as a document and read into another fresh request.
std::unique_ptr<TRequest> SentRequest(const TInterface &ACatalogue, TDataRec &ARec, bool &AOk,
                                      QString &AUnset);

// The values of the request ARec sends (see SourceValues), or one line saying why there is
// none: "DataToRequest failed", or "not set: NAME" for a parameter left unset.
QStringList SentValues(const TInterface &ACatalogue, TDataRec &ARec);

// Values for the parameters of a holder by name; a null QString stands for a null value.
using TValues = QMap<QString, QString>;

// Sets every parameter of AHolder from AValues (native forms); answers the names that
// AValues lacks, so that a test notices a column it does not cover.
QStringList FillHolder(TDataHolder &AHolder, const TValues &AValues);

// Every parameter of AHolder null.
void FillNulls(TDataHolder &AHolder);

// The response of AMethod as the client receives it: AParams in its own parameters, ARows in
// the dataset ADataSet (empty: in each of its datasets), an empty row standing for a row of
// nulls. The names of parameters that the values lack are added to AMissing.
std::unique_ptr<TResponse> ReceivedRows(const TInterface &ACatalogue, const QString &AMethod,
                                        const TValues &AParams, const QList<TValues> &ARows,
                                        QStringList &AMissing, const QString &ADataSet = {});
