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
enum TProtocolAction {
    ACTION_NONE,
    DATA_REQUEST,
    DATA_RESPONSE,
    INTERFACE_REQUEST,
    INTERFACE_RESPONSE,
};

// Reads one document into a catalogue, a request or a response, checking it; every defect
// is an EProtocolException with its health code. One reader serves one document.
class TProtocolReader {
public:
    TProtocolReader();
    ~TProtocolReader();
    TProtocolReader(const TProtocolReader &) = delete;
    TProtocolReader &operator=(const TProtocolReader &) = delete;

    // AEntity must suit the document: a catalogue for the catalogue, a duplicate of the
    // method's template for a request or response (a catalogue request reads nothing).
    void ReadEntity(TInterface &AEntity, const QString &AXmlStr);
    void ReadEntity(TRequest &AEntity, const QString &AXmlStr);
    void ReadEntity(TResponse &AEntity, const QString &AXmlStr);
    // The same from the document's UTF-8 text, as it came from the connection.
    void ReadEntity(TInterface &AEntity, const QByteArray &AXmlUtf8);
    void ReadEntity(TRequest &AEntity, const QByteArray &AXmlUtf8);
    void ReadEntity(TResponse &AEntity, const QByteArray &AXmlUtf8);

    TProtocolAction GetAction() const { return FAction; }
    int GetInterfaceVersion() const { return FInterfaceVersion; }
    // The method named in the head, and its authority token (empty when none).
    const QString &GetMethod() const { return FMethod; }
    const QString &GetAuthority() const { return FAuthority; }

private:
    // Parses the document and checks root, head and body; returns the body.
    pugi::xml_node ReadEnvelope(const QByteArray &AXmlUtf8);
    void ReadHead(const pugi::xml_node &AHead);
    [[noreturn]] void FailMismatch(const char *AClassName) const;

    std::unique_ptr<pugi::xml_document> FDocument;
    int FInterfaceVersion = 0;
    TProtocolAction FAction = ACTION_NONE;
    QString FMethod;
    QString FAuthority;
};
