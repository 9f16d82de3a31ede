#include "protocol/ProtocolReader.h"

#include "protocol/HealthCode.h"
#include "protocol/ParamMatcher.h"
#include "protocol/ProtocolError.h"

#include <QHash>

#include <pugixml.hpp>

#include <vector>

// Every loop below walks the children of one element of a fixed level of the document
// (root, head, body, method, dataset, row); nothing recurses, so no depth of nesting in a
// received document can exhaust the stack.

namespace {
[[noreturn]] void Fail(int ACode, const QString &AMessage) {
    throw EProtocolException(ACode, AMessage);
}

[[noreturn]] void FailMissingElement(int ACode, const char *AName) {
    Fail(ACode, QStringLiteral("Missing element '%1'").arg(QLatin1String(AName)));
}

[[noreturn]] void FailMissingAttribute(int ACode, const char *AAttribute, const char *AElement) {
    Fail(ACode, QStringLiteral("Missing attribute '%1' in element '%2'")
                    .arg(QLatin1String(AAttribute), QLatin1String(AElement)));
}

QString Attribute(const pugi::xml_node &ANode, const char *AName) {
    return QString::fromUtf8(ANode.attribute(AName).value());
}

bool SameText(const QString &AText, const char *AExpected) {
    return AText.compare(QLatin1String(AExpected), Qt::CaseInsensitive) == 0;
}

// The pieces of an element's text, in order, each handed to AAppend as UTF-8: the text kept
// as its value (as a C string), then its text and CDATA children (as views). A request's
// writer closes each CDATA section with a double quote that is not part of the value; it is
// dropped.
template <typename TAppend>
void ForEachTextPiece(const pugi::xml_node &AElement, bool AQuotedSections, TAppend AAppend) {
    AAppend(AElement.value());
    for (pugi::xml_node child = AElement.first_child(); child; child = child.next_sibling()) {
        const pugi::xml_node_type type = child.type();
        if (type != pugi::node_pcdata && type != pugi::node_cdata)
            continue;
        QByteArrayView value(child.value());
        if (type == pugi::node_cdata && AQuotedSections && value.endsWith('"'))
            value.chop(1);
        AAppend(value);
    }
}

QString ElementText(const pugi::xml_node &AElement, bool AQuotedSections) {
    QByteArray text;
    ForEachTextPiece(AElement, AQuotedSections, [&](auto APiece) { text.append(APiece); });
    return QString::fromUtf8(text);
}

// Column or parameter declarations: the "param" children of AElement.
void ReadColumns(TDataHolder &AHolder, const pugi::xml_node &AElement) {
    for (pugi::xml_node child = AElement.first_child(); child; child = child.next_sibling()) {
        if (!IsElementNamed(child, "param"))
            continue;
        const QString name = Attribute(child, "name");
        if (name.isEmpty())
            FailMissingAttribute(XML_PARAM_NAME_MISSING, "name", "param");
        const QString typeName = Attribute(child, "type");
        if (typeName.isEmpty())
            FailMissingAttribute(XML_PARAM_TYPE_MISSING, "type", "param");
        const TMethodParamType type = TypeFromName(typeName);
        if (type == mptNone)
            Fail(XML_ILLEGAL_PARAM_TYPE,
                 QStringLiteral("Invalid parameter type '%1' of parameter '%2'")
                     .arg(typeName, name));
        AHolder.AddParam(std::make_unique<TMethodParam>(name, type));
    }
}

// A request or response template: parameters, then datasets with their columns.
void ReadDeclarations(TDataSource &ATemplate, const pugi::xml_node &AElement) {
    ReadColumns(ATemplate, AElement);
    for (pugi::xml_node child = AElement.first_child(); child; child = child.next_sibling()) {
        if (!IsElementNamed(child, "dataset"))
            continue;
        const QString name = Attribute(child, "name");
        if (name.isEmpty())
            FailMissingAttribute(XML_DATASET_NAME_MISSING, "name", "dataset");
        auto dataSet = TDataSet::CreateDataSet(name);
        ReadColumns(*dataSet, child);
        ATemplate.AddDataSet(std::move(dataSet));
    }
}

void ReadCatalogue(TInterface &AInterface, const pugi::xml_node &ABody) {
    for (pugi::xml_node child = ABody.first_child(); child; child = child.next_sibling()) {
        if (!IsElementNamed(child, "method"))
            continue;
        const QString name = Attribute(child, "name");
        if (name.isEmpty())
            FailMissingAttribute(XML_METHOD_NAME_MISSING, "name", "method");
        const bool required = SameText(Attribute(child, "authority"), "required");
        TMethod *method = AInterface.RegisterMethod(name, required);
        if (const pugi::xml_node request = child.child("request"))
            ReadDeclarations(method->GetRequest(), request);
        if (const pugi::xml_node response = child.child("response"))
            ReadDeclarations(method->GetResponse(), response);
    }
}

// Fills every parameter of AHolder from its element among the children of AElement.
void ReadParams(TDataHolder &AHolder, const pugi::xml_node &AElement, bool AQuotedSections) {
    TParamMatcher matcher(AHolder.GetParamList());
    const std::vector<TParamMatcher::TMatch> &elements = matcher.Match(AElement);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        TMethodParam &param = *AHolder.GetParamList().Items(static_cast<int>(i));
        if (elements[i].Null)
            param.SetNull();
        else
            param.SetNative(ElementText(elements[i].Element, AQuotedSections));
    }
}

// The "row" children of AElement, each checked and read as a row of ADataSet. The columns
// are resolved once for all rows. ADocumentSize, the document's size in bytes, bounds the
// code units of the rows' texts.
void ReadRows(TDataSet &ADataSet, const pugi::xml_node &AElement, bool AQuotedSections,
              qsizetype ADocumentSize) {
    TParamMatcher columns(ADataSet.GetParamList());
    auto rows = std::make_unique<TReceivedRows>(ADataSet.GetParamList().Count());
    rows->ReserveTexts(ADocumentSize);
    for (pugi::xml_node row = AElement.first_child(); row; row = row.next_sibling()) {
        if (!IsElementNamed(row, "row"))
            continue;
        rows->AddRow();
        for (const TParamMatcher::TMatch &match : columns.Match(row)) {
            if (match.Null) {
                rows->AddNull();
                continue;
            }
            rows->AddText();
            ForEachTextPiece(match.Element, AQuotedSections,
                             [&](auto APiece) { rows->AppendToText(APiece); });
        }
    }
    rows->Squeeze();
    ADataSet.SetReceivedRows(std::move(rows));
}

void ReadValues(TDataSource &AEntity, const pugi::xml_node &ABody, bool AQuotedSections,
                qsizetype ADocumentSize) {
    ReadParams(AEntity, ABody, AQuotedSections);
    if (AEntity.GetDataSetList().IsEmpty())
        return;
    QHash<QString, pugi::xml_node> dataSetElements;
    for (pugi::xml_node child = ABody.first_child(); child; child = child.next_sibling()) {
        const pugi::xml_attribute name = child.attribute("name");
        if (!name || !IsElementNamed(child, "dataset"))
            continue;
        const QString key = QString::fromUtf8(name.value()).toCaseFolded();
        if (!dataSetElements.contains(key))
            dataSetElements.insert(key, child);
    }
    for (const auto &dataSet : AEntity.GetDataSetList()) {
        const auto found = dataSetElements.constFind(dataSet->GetName().toCaseFolded());
        if (found == dataSetElements.cend())
            Fail(XML_MISSING_NODE_WITH_NAME,
                 QStringLiteral("Element '%1' named '%2' not found")
                     .arg(QStringLiteral("dataset"), dataSet->GetName()));
        ReadRows(*dataSet, found.value(), AQuotedSections, ADocumentSize);
    }
}
} // namespace

TProtocolReader::TProtocolReader() = default;
TProtocolReader::~TProtocolReader() = default;

void TProtocolReader::ReadEntity(TInterface &AEntity, const QString &AXmlStr) {
    ReadEntity(AEntity, AXmlStr.toUtf8());
}

void TProtocolReader::ReadEntity(TInterface &AEntity, const QByteArray &AXmlUtf8) {
    const pugi::xml_node body = ReadEnvelope(AXmlUtf8);
    if (FAction == INTERFACE_RESPONSE)
        ReadCatalogue(AEntity, body);
    else if (FAction != INTERFACE_REQUEST)
        FailMismatch("TInterface");
}

void TProtocolReader::ReadEntity(TRequest &AEntity, const QString &AXmlStr) {
    ReadEntity(AEntity, AXmlStr.toUtf8());
}

void TProtocolReader::ReadEntity(TRequest &AEntity, const QByteArray &AXmlUtf8) {
    const pugi::xml_node body = ReadEnvelope(AXmlUtf8);
    if (FAction == DATA_REQUEST) {
        AEntity.SetAuthority(FAuthority);
        ReadValues(AEntity, body, true, AXmlUtf8.size());
    } else if (FAction != INTERFACE_REQUEST) {
        FailMismatch("TRequest");
    }
}

void TProtocolReader::ReadEntity(TResponse &AEntity, const QString &AXmlStr) {
    ReadEntity(AEntity, AXmlStr.toUtf8());
}

void TProtocolReader::ReadEntity(TResponse &AEntity, const QByteArray &AXmlUtf8) {
    const pugi::xml_node body = ReadEnvelope(AXmlUtf8);
    if (FAction == DATA_RESPONSE)
        ReadValues(AEntity, body, false, AXmlUtf8.size());
    else if (FAction != INTERFACE_REQUEST)
        FailMismatch("TResponse");
}

void TProtocolReader::FailMismatch(const char *AClassName) const {
    Fail(PROTOCOL_ENTITY_MISMATCH, QStringLiteral("Entity mismatch, expecting '%1' but found '%2'")
                                       .arg(QLatin1String(AClassName))
                                       .arg(static_cast<int>(FAction)));
}

pugi::xml_node TProtocolReader::ReadEnvelope(const QByteArray &AXmlUtf8) {
    FInterfaceVersion = 0;
    FAction = ACTION_NONE;
    FMethod.clear();
    FAuthority.clear();
    FDocument = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result parsed =
        FDocument->load_buffer(AXmlUtf8.constData(), static_cast<std::size_t>(AXmlUtf8.size()),
                               ProtocolParseOptions, pugi::encoding_utf8);
    if (!parsed)
        Fail(XML_ERROR, QStringLiteral("EXmlParseError: %1 at offset %2")
                            .arg(QString::fromUtf8(parsed.description()))
                            .arg(parsed.offset));
    int rootElements = 0;
    for (pugi::xml_node child = FDocument->first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            ++rootElements;
    if (rootElements > 1)
        Fail(XML_ERROR, QStringLiteral("EXmlParseError: More than one root element"));

    const pugi::xml_node root = FDocument->document_element();
    if (!IsElementNamed(root, "tarvel"))
        FailMissingElement(XML_ROOT_NODE_MISSING, "tarvel");
    const pugi::xml_attribute version = root.attribute("version");
    if (!version)
        FailMissingElement(XML_MISSING_NODE, "version");
    if (!*version.value())
        FailMissingAttribute(XML_VERSION_MISSING, "version", "tarvel");
    FInterfaceVersion = 3;

    const pugi::xml_node head = root.child("head");
    if (!head)
        FailMissingElement(XML_MISSING_NODE, "head");
    ReadHead(head);

    const pugi::xml_node body = root.child("body");
    if (!body)
        FailMissingElement(XML_MISSING_NODE, "body");
    if (FAction == ACTION_NONE)
        Fail(XML_ACTION_NODE_MISSING, QStringLiteral("Missing element 'request' or 'response'"));
    if (FMethod.isEmpty())
        Fail(XML_METHOD_NAME_MISSING,
             QStringLiteral("Method name not specified in 'request' or 'response'"));
    return body;
}

void TProtocolReader::ReadHead(const pugi::xml_node &AHead) {
    // With several request or response elements the last one counts; it also tells whether
    // the head's texts come from a request's writer.
    pugi::xml_node action;
    pugi::xml_node authority;
    for (pugi::xml_node child = AHead.first_child(); child; child = child.next_sibling()) {
        if (IsElementNamed(child, "request") || IsElementNamed(child, "response"))
            action = child;
        else if (IsElementNamed(child, "authority"))
            authority = child;
    }
    const bool isRequest = action && IsElementNamed(action, "request");
    if (authority)
        FAuthority = ElementText(authority, isRequest);
    if (!action)
        return;
    FMethod = ElementText(action, isRequest);
    const bool isInterface = SameText(FMethod, "INTERFACE");
    if (isRequest)
        FAction = isInterface ? INTERFACE_REQUEST : DATA_REQUEST;
    else
        FAction = isInterface ? INTERFACE_RESPONSE : DATA_RESPONSE;
}
