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
QString serverCatalogueXml();
// The catalogue read as the client reads the INTERFACE answer.
std::unique_ptr<MethodCatalogue> serverCatalogue();

// Empty request and response of method.
std::unique_ptr<Request> requestOf(const MethodCatalogue &catalogue, const QString &method);
std::unique_ptr<Response> responseOf(const MethodCatalogue &catalogue, const QString &method);

// The response document of method with the values fill sets.
QString responseDocument(const MethodCatalogue &catalogue, const QString &method,
                         const std::function<void(Response &)> &fill);

// fill's values as the client reads them back: written as a document and read into a fresh
// response, so null, types and datasets go the real way.
std::unique_ptr<Response> receivedResponse(const MethodCatalogue &catalogue, const QString &method,
                                           const std::function<void(Response &)> &fill);
