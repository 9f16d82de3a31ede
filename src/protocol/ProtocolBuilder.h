#pragma once

#include "protocol/MethodCatalogue.h"
#include "protocol/Request.h"
#include "protocol/Response.h"

#include <QString>

// Writes the protocol's documents. Requests close CDATA sections in the form the school's
// server reads; responses and the catalogue are standard XML.
class ProtocolBuilder {
public:
    ProtocolBuilder() = delete;

    // The catalogue request ("INTERFACE" with an empty body).
    static QString buildXML();
    // The catalogue: one method element per method.
    static QString buildXML(const MethodCatalogue &entity);
    // The request document: name, authority (when set) and the request's values.
    static QString buildXML(const Request &entity);
    // The response document: name and the response's values.
    static QString buildXML(const Response &entity);
};
