#pragma once

#include "support/Catalogue.h"

#include <QMap>
#include <QStringList>

#include <memory>

class DataHolder;
class MethodRecord;
class DataSource;

// Requests and responses of method records against the catalogue that tarveld serves, each
// going through a real document.

// "NAME=value; NAME=null; ..." over the parameters of holder, in catalogue order.
QString holderValues(const DataHolder &holder);

// The values of a request or response: its own parameters first (when it has any), then one
// line "DATASET: values" per row of each dataset.
QStringList sourceValues(const DataSource &source);

// The request ARec fills, as the server reads it: dataToRequest on a fresh request of the
// record's method (its answer in ok), every parameter checked to be set (unset names the
// first that is not), then written as a document and read into another fresh request.
std::unique_ptr<Request> sentRequest(const MethodCatalogue &catalogue, MethodRecord &methodRecord,
                                     bool &ok, QString &unset);

// The values of the request ARec sends (see sourceValues), or one line saying why there is
// none: "dataToRequest failed", or "not set: NAME" for a parameter left unset.
QStringList sentValues(const MethodCatalogue &catalogue, MethodRecord &methodRecord);

// Values for the parameters of a holder by name; a null QString stands for a null value.
using ValueSet = QMap<QString, QString>;

// Sets every parameter of holder from values (native forms); answers the names that
// values lacks, so that a test notices a column it does not cover.
QStringList fillHolder(DataHolder &holder, const ValueSet &values);

// Every parameter of holder null.
void fillNulls(DataHolder &holder);

// The response of method as the client receives it: params in its own parameters, rows in
// the dataset dataSet (empty: in each of its datasets), an empty row standing for a row of
// nulls. The names of parameters that the values lack are added to missing.
std::unique_ptr<Response> receivedRows(const MethodCatalogue &catalogue, const QString &method,
                                       const ValueSet &params, const QList<ValueSet> &rows,
                                       QStringList &missing, const QString &dataSet = {});
