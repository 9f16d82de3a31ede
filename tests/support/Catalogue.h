#pragma once

#include "protocol/MethodCatalogue.h"
#include "protocol/Request.h"
#include "protocol/Response.h"

#include <QString>

#include <functional>
#include <memory>

// The method catalogue that tarveld offers, from its source file server/catalogue.xml, and
// requests and responses of its methods as the loader prepares them. A missing file or method
// stops the test at once with a message: no test may run against an empty catalogue.

// The catalogue document as tarveld sends it in its INTERFACE answer.
QString ServerCatalogueXml();
// The catalogue read as the client reads the INTERFACE answer.
std::unique_ptr<TInterface> ServerCatalogue();

// Empty request and response of AMethod.
std::unique_ptr<TRequest> RequestOf(const TInterface &ACatalogue, const QString &AMethod);
std::unique_ptr<TResponse> ResponseOf(const TInterface &ACatalogue, const QString &AMethod);

// The response document of AMethod with the values AFill sets.
QString ResponseDocument(const TInterface &ACatalogue, const QString &AMethod,
                         const std::function<void(TResponse &)> &AFill);

// AFill's values as the client reads them back: written as a document and read into a fresh
// response, so null, types and datasets go the real way.
std::unique_ptr<TResponse> ReceivedResponse(const TInterface &ACatalogue, const QString &AMethod,
                                            const std::function<void(TResponse &)> &AFill);
