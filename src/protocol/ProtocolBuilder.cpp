#include "protocol/ProtocolBuilder.h"

#include "protocol/XmlText.h"

namespace {
const QString InterfaceName = QStringLiteral("INTERFACE");

QString Document(const QString &AHead, const QString &ABody) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                          "<tarvel version=\"3.1.0\"><head>") +
           AHead + QStringLiteral("</head>") + ABody + QStringLiteral("</tarvel>");
}

QString Element(const QString &ATag, const QString &AText) {
    return QLatin1Char('<') + ATag + QLatin1Char('>') + XmlEscapedName(AText) +
           QStringLiteral("</") + ATag + QLatin1Char('>');
}

QString Body(const QString &AContent) {
    return QStringLiteral("<body>") + AContent + QStringLiteral("</body>");
}
} // namespace

QString TProtocolBuilder::BuildXML() {
    return Document(Element(QStringLiteral("request"), InterfaceName), QStringLiteral("<body/>"));
}

QString TProtocolBuilder::BuildXML(const TInterface &AEntity) {
    QString methods;
    for (const auto &method : AEntity.GetMethodList())
        methods += method->AsXml();
    return Document(Element(QStringLiteral("response"), InterfaceName), Body(methods));
}

QString TProtocolBuilder::BuildXML(const TRequest &AEntity) {
    QString head = Element(QStringLiteral("request"), AEntity.GetName());
    if (!AEntity.GetAuthority().isEmpty())
        head += Element(QStringLiteral("authority"), AEntity.GetAuthority());
    return Document(head, Body(AEntity.AsXml(true, TSectionStyle::Quoted)));
}

QString TProtocolBuilder::BuildXML(const TResponse &AEntity) {
    return Document(Element(QStringLiteral("response"), AEntity.GetName()),
                    Body(AEntity.AsXml(true, TSectionStyle::Standard)));
}
