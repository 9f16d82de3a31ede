#pragma once

#include "protocol/MethodCatalogue.h"
#include "protocol/Request.h"
#include "protocol/Response.h"

#include <QString>

#include <memory>

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

// What a document is.
enum ProtocolAction {
    ACTION_NONE,
    DATA_REQUEST,
    DATA_RESPONSE,
    INTERFACE_REQUEST,
    INTERFACE_RESPONSE,
};

// Reads one document into a catalogue, a request or a response, checking it; every defect
// is an ProtocolError with its health code. One reader serves one document.
class ProtocolReader {
public:
    ProtocolReader();
    ~ProtocolReader();
    ProtocolReader(const ProtocolReader &) = delete;
    ProtocolReader &operator=(const ProtocolReader &) = delete;

    // entity must suit the document: a catalogue for the catalogue, a duplicate of the
    // method's template for a request or response (a catalogue request reads nothing).
    void readEntity(MethodCatalogue &entity, const QString &xmlStr);
    void readEntity(Request &entity, const QString &xmlStr);
    void readEntity(Response &entity, const QString &xmlStr);
    // The same from the document's UTF-8 text, as it came from the connection.
    void readEntity(MethodCatalogue &entity, const QByteArray &xmlUtf8);
    void readEntity(Request &entity, const QByteArray &xmlUtf8);
    void readEntity(Response &entity, const QByteArray &xmlUtf8);

    ProtocolAction action() const { return m_action; }
    int interfaceVersion() const { return m_interfaceVersion; }
    // The method named in the head, and its authority token (empty when none).
    const QString &method() const { return m_method; }
    const QString &authority() const { return m_authority; }

private:
    // Parses the document and checks root, head and body; returns the body.
    pugi::xml_node readEnvelope(const QByteArray &xmlUtf8);
    void readHead(const pugi::xml_node &head);
    [[noreturn]] void failMismatch(const char *className) const;

    std::unique_ptr<pugi::xml_document> m_document;
    int m_interfaceVersion = 0;
    ProtocolAction m_action = ACTION_NONE;
    QString m_method;
    QString m_authority;
};
