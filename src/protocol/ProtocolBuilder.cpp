/*
 * Writes the protocol's documents as text by concatenation: each one is the fixed XML declaration
 * and "tarvel" root with its version, a head naming the request or response, and a body holding
 * the entity's own XML.
 */
#include "protocol/ProtocolBuilder.h"

#include "protocol/XmlText.h"

namespace {
const QString InterfaceName = QStringLiteral("INTERFACE");

QString document(const QString &head, const QString &body) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                          "<tarvel version=\"3.1.0\"><head>") +
           head + QStringLiteral("</head>") + body + QStringLiteral("</tarvel>");
}

// Only the text is escaped; tag is written as it is and must be a fixed element name.
QString element(const QString &tag, const QString &text) {
    return QLatin1Char('<') + tag + QLatin1Char('>') + xmlEscapedName(text) + QStringLiteral("</") +
           tag + QLatin1Char('>');
}

QString body(const QString &content) {
    return QStringLiteral("<body>") + content + QStringLiteral("</body>");
}
} // namespace

QString ProtocolBuilder::buildXML() {
    return document(element(QStringLiteral("request"), InterfaceName), QStringLiteral("<body/>"));
}

QString ProtocolBuilder::buildXML(const MethodCatalogue &entity) {
    QString methods;
    for (const auto &method : entity.methodList())
        methods += method->asXml();
    return document(element(QStringLiteral("response"), InterfaceName), body(methods));
}

// The authority element is left out when empty, and the reader sets no authority without one.
QString ProtocolBuilder::buildXML(const Request &entity) {
    QString head = element(QStringLiteral("request"), entity.name());
    if (!entity.authority().isEmpty())
        head += element(QStringLiteral("authority"), entity.authority());
    // Requests use the quoted CDATA style, which ProtocolReader strips when it reads a request.
    return document(head, body(entity.asXml(true, SectionStyle::Quoted)));
}

QString ProtocolBuilder::buildXML(const Response &entity) {
    return document(element(QStringLiteral("response"), entity.name()),
                    body(entity.asXml(true, SectionStyle::Standard)));
}
