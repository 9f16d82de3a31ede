#pragma once

#include "protocol/MethodCatalogue.h"
#include "protocol/Request.h"
#include "protocol/Response.h"

#include <QString>

// Writes the protocol's documents. Requests close CDATA sections in the form the school's
// server reads; responses and the catalogue are standard XML.
class TProtocolBuilder {
public:
    TProtocolBuilder() = delete;

    // The catalogue request ("INTERFACE" with an empty body).
    static QString BuildXML();
    // The catalogue: one method element per method.
    static QString BuildXML(const TInterface &AEntity);
    // The request document: name, authority (when set) and the request's values.
    static QString BuildXML(const TRequest &AEntity);
    // The response document: name and the response's values.
    static QString BuildXML(const TResponse &AEntity);
};
