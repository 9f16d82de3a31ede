/*
 * Reads received protocol documents into a catalogue, a request or a response. Each readEntity
 * first calls readEnvelope, which resets the reader, parses into m_document, checks root, head and
 * body and records action, method and authority from the head; the entity's own read then walks
 * the body. Nodes stay valid only while m_document holds that document, so the next read replaces
 * them. Every failure throws ProtocolError with a health code, and request texts drop the quote
 * that closes each CDATA section.
 */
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
[[noreturn]] void fail(int code, const QString &message) {
    throw ProtocolError(code, message);
}

[[noreturn]] void failMissingElement(int code, const char *name) {
    fail(code, QStringLiteral("Missing element '%1'").arg(QLatin1String(name)));
}

[[noreturn]] void failMissingAttribute(int code, const char *attribute, const char *element) {
    fail(code, QStringLiteral("Missing attribute '%1' in element '%2'")
                   .arg(QLatin1String(attribute), QLatin1String(element)));
}

// pugixml gives an empty string for a missing attribute, so callers treat a missing and an empty
// attribute alike.
QString attribute(const pugi::xml_node &node, const char *name) {
    return QString::fromUtf8(node.attribute(name).value());
}

bool sameText(const QString &text, const char *expected) {
    return text.compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

// The pieces of an element's text, in order, each handed to append as UTF-8: the text kept
// as its value (as a C string), then its text and CDATA children (as views). A request's
// writer closes each CDATA section with a double quote that is not part of the value; it is
// dropped.
template <typename TAppend>
void forEachTextPiece(const pugi::xml_node &element, bool quotedSections, TAppend append) {
    // With parse_embed_pcdata the first text of the element is its value; it is empty when there
    // is none.
    append(element.value());
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        const pugi::xml_node_type type = child.type();
        if (type != pugi::node_pcdata && type != pugi::node_cdata)
            continue;
        QByteArrayView value(child.value());
        // Only a CDATA section of a request loses one trailing quote: CDATA abc" reads abc, while
        // a quote at the end of ordinary text is kept.
        if (type == pugi::node_cdata && quotedSections && value.endsWith('"'))
            value.chop(1);
        append(value);
    }
}

// The pieces are joined as bytes and decoded once, so the result is the same however the text is
// split into nodes.
QString elementText(const pugi::xml_node &element, bool quotedSections) {
    QByteArray text;
    forEachTextPiece(element, quotedSections, [&](auto piece) { text.append(piece); });
    return QString::fromUtf8(text);
}

// Column or parameter declarations: the "param" children of element.
void readColumns(DataHolder &holder, const pugi::xml_node &element) {
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (!isElementNamed(child, "param"))
            continue;
        const QString name = attribute(child, "name");
        if (name.isEmpty())
            failMissingAttribute(XML_PARAM_NAME_MISSING, "name", "param");
        const QString typeName = attribute(child, "type");
        if (typeName.isEmpty())
            failMissingAttribute(XML_PARAM_TYPE_MISSING, "type", "param");
        const ParamType type = typeFromName(typeName);
        if (type == mptNone)
            fail(XML_ILLEGAL_PARAM_TYPE,
                 QStringLiteral("Invalid parameter type '%1' of parameter '%2'")
                     .arg(typeName, name));
        holder.addParam(std::make_unique<MethodParam>(name, type));
    }
}

// A request or response template: parameters, then datasets with their columns.
void readDeclarations(DataSource &templateText, const pugi::xml_node &element) {
    // Parameters come before datasets; each dataset's own "param" children become its columns.
    readColumns(templateText, element);
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (!isElementNamed(child, "dataset"))
            continue;
        const QString name = attribute(child, "name");
        if (name.isEmpty())
            failMissingAttribute(XML_DATASET_NAME_MISSING, "name", "dataset");
        auto dataSet = DataSet::createDataSet(name);
        readColumns(*dataSet, child);
        templateText.addDataSet(std::move(dataSet));
    }
}

void readCatalogue(MethodCatalogue &catalogue, const pugi::xml_node &body) {
    for (pugi::xml_node child = body.first_child(); child; child = child.next_sibling()) {
        if (!isElementNamed(child, "method"))
            continue;
        const QString name = attribute(child, "name");
        if (name.isEmpty())
            failMissingAttribute(XML_METHOD_NAME_MISSING, "name", "method");
        // Authority is required only when the attribute equals "required" without regard to case;
        // a missing attribute means not required.
        const bool required = sameText(attribute(child, "authority"), "required");
        Method *method = catalogue.registerMethod(name, required);
        if (const pugi::xml_node request = child.child("request"))
            readDeclarations(method->request(), request);
        if (const pugi::xml_node response = child.child("response"))
            readDeclarations(method->response(), response);
    }
}

// Fills every parameter of holder from its element among the children of element.
void readParams(DataHolder &holder, const pugi::xml_node &element, bool quotedSections) {
    // The matcher fails with 501 or 502 before any parameter is filled; its results come in the
    // parameters' order, so index i names parameter i.
    ParamMatcher matcher(holder.paramList());
    const std::vector<ParamMatcher::Match> &elements = matcher.match(element);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        MethodParam &param = *holder.paramList().items(static_cast<int>(i));
        // A null attribute wins: the element's text is then not read.
        if (elements[i].null)
            param.setNull();
        else
            param.setNative(elementText(elements[i].element, quotedSections));
    }
}

// The "row" children of element, each checked and read as a row of dataSet. The columns
// are resolved once for all rows. documentSize, the document's size in bytes, bounds the
// code units of the rows' texts.
void readRows(DataSet &dataSet, const pugi::xml_node &element, bool quotedSections,
              qsizetype documentSize) {
    // The columns are matched once per dataset and reused for every row; texts go straight into
    // ReceivedRows piece by piece, with no QString per cell.
    ParamMatcher columns(dataSet.paramList());
    auto rows = std::make_unique<ReceivedRows>(dataSet.paramList().count());
    rows->reserveTexts(documentSize);
    for (pugi::xml_node row = element.first_child(); row; row = row.next_sibling()) {
        if (!isElementNamed(row, "row"))
            continue;
        rows->addRow();
        // One entry per column in column order for each row, so every row adds exactly as many
        // cells as the dataset has columns.
        for (const ParamMatcher::Match &match : columns.match(row)) {
            if (match.null) {
                rows->addNull();
                continue;
            }
            rows->addText();
            forEachTextPiece(match.element, quotedSections,
                             [&](auto piece) { rows->appendToText(piece); });
        }
    }
    rows->squeeze();
    dataSet.setReceivedRows(std::move(rows));
}

void readValues(DataSource &entity, const pugi::xml_node &body, bool quotedSections,
                qsizetype documentSize) {
    readParams(entity, body, quotedSections);
    if (entity.dataSetList().isEmpty())
        return;
    // Maps each case-folded dataset name to its first element; later elements of the same name and
    // elements without a name are ignored. It is built only when the entity declares datasets.
    QHash<QString, pugi::xml_node> dataSetElements;
    for (pugi::xml_node child = body.first_child(); child; child = child.next_sibling()) {
        const pugi::xml_attribute name = child.attribute("name");
        if (!name || !isElementNamed(child, "dataset"))
            continue;
        const QString key = QString::fromUtf8(name.value()).toCaseFolded();
        if (!dataSetElements.contains(key))
            dataSetElements.insert(key, child);
    }
    // Every declared dataset must have an element, else the read fails; dataset elements that
    // match no declaration are ignored.
    for (const auto &dataSet : entity.dataSetList()) {
        const auto found = dataSetElements.constFind(dataSet->name().toCaseFolded());
        if (found == dataSetElements.cend())
            fail(XML_MISSING_NODE_WITH_NAME, QStringLiteral("Element '%1' named '%2' not found")
                                                 .arg(QStringLiteral("dataset"), dataSet->name()));
        readRows(*dataSet, found.value(), quotedSections, documentSize);
    }
}
} // namespace

ProtocolReader::ProtocolReader() = default;
ProtocolReader::~ProtocolReader() = default;

// The QString forms convert to UTF-8 and read through the byte-array forms.
void ProtocolReader::readEntity(MethodCatalogue &entity, const QString &xmlStr) {
    readEntity(entity, xmlStr.toUtf8());
}

void ProtocolReader::readEntity(MethodCatalogue &entity, const QByteArray &xmlUtf8) {
    const pugi::xml_node body = readEnvelope(xmlUtf8);
    // An interface request is accepted and leaves the catalogue untouched; a data request or
    // response fails as a mismatch.
    if (m_action == INTERFACE_RESPONSE)
        readCatalogue(entity, body);
    else if (m_action != INTERFACE_REQUEST)
        failMismatch("TInterface");
}

void ProtocolReader::readEntity(Request &entity, const QString &xmlStr) {
    readEntity(entity, xmlStr.toUtf8());
}

void ProtocolReader::readEntity(Request &entity, const QByteArray &xmlUtf8) {
    const pugi::xml_node body = readEnvelope(xmlUtf8);
    // The authority is set before the values are read; a failure among the values still leaves it
    // set.
    if (m_action == DATA_REQUEST) {
        entity.setAuthority(m_authority);
        readValues(entity, body, true, xmlUtf8.size());
    } else if (m_action != INTERFACE_REQUEST) {
        failMismatch("TRequest");
    }
}

void ProtocolReader::readEntity(Response &entity, const QString &xmlStr) {
    readEntity(entity, xmlStr.toUtf8());
}

void ProtocolReader::readEntity(Response &entity, const QByteArray &xmlUtf8) {
    const pugi::xml_node body = readEnvelope(xmlUtf8);
    if (m_action == DATA_RESPONSE)
        readValues(entity, body, false, xmlUtf8.size());
    else if (m_action != INTERFACE_REQUEST)
        failMismatch("TResponse");
}

// The message gives the action as its number.
void ProtocolReader::failMismatch(const char *className) const {
    fail(PROTOCOL_ENTITY_MISMATCH, QStringLiteral("Entity mismatch, expecting '%1' but found '%2'")
                                       .arg(QLatin1String(className))
                                       .arg(static_cast<int>(m_action)));
}

// State is cleared before parsing, so a failed read leaves no method, action or authority from an
// earlier one; the new document frees the old one and its nodes.
pugi::xml_node ProtocolReader::readEnvelope(const QByteArray &xmlUtf8) {
    m_interfaceVersion = 0;
    m_action = ACTION_NONE;
    m_method.clear();
    m_authority.clear();
    m_document = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result parsed =
        m_document->load_buffer(xmlUtf8.constData(), static_cast<std::size_t>(xmlUtf8.size()),
                                ProtocolParseOptions, pugi::encoding_utf8);
    if (!parsed)
        fail(XML_ERROR, QStringLiteral("EXmlParseError: %1 at offset %2")
                            .arg(QString::fromUtf8(parsed.description()))
                            .arg(parsed.offset));
    // The count rejects a document with more than one top-level element.
    int rootElements = 0;
    for (pugi::xml_node child = m_document->first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            ++rootElements;
    if (rootElements > 1)
        fail(XML_ERROR, QStringLiteral("EXmlParseError: More than one root element"));

    const pugi::xml_node root = m_document->document_element();
    if (!isElementNamed(root, "tarvel"))
        failMissingElement(XML_ROOT_NODE_MISSING, "tarvel");
    // A missing version attribute fails with XML_MISSING_NODE, an empty one with
    // XML_VERSION_MISSING; its value is not checked further and the version is recorded as 3.
    const pugi::xml_attribute version = root.attribute("version");
    if (!version)
        failMissingElement(XML_MISSING_NODE, "version");
    if (!*version.value())
        failMissingAttribute(XML_VERSION_MISSING, "version", "tarvel");
    m_interfaceVersion = 3;

    const pugi::xml_node head = root.child("head");
    if (!head)
        failMissingElement(XML_MISSING_NODE, "head");
    readHead(head);

    const pugi::xml_node body = root.child("body");
    if (!body)
        failMissingElement(XML_MISSING_NODE, "body");
    // These checks follow the body lookup, so a missing body is reported before a missing action
    // or method.
    if (m_action == ACTION_NONE)
        fail(XML_ACTION_NODE_MISSING, QStringLiteral("Missing element 'request' or 'response'"));
    if (m_method.isEmpty())
        fail(XML_METHOD_NAME_MISSING,
             QStringLiteral("Method name not specified in 'request' or 'response'"));
    return body;
}

void ProtocolReader::readHead(const pugi::xml_node &head) {
    // With several request or response elements the last one counts; it also tells whether
    // the head's texts come from a request's writer.
    pugi::xml_node action;
    pugi::xml_node authority;
    for (pugi::xml_node child = head.first_child(); child; child = child.next_sibling()) {
        if (isElementNamed(child, "request") || isElementNamed(child, "response"))
            action = child;
        else if (isElementNamed(child, "authority"))
            authority = child;
    }
    // The authority's text is read with the last action's style, even when the authority element
    // comes before that action.
    const bool isRequest = action && isElementNamed(action, "request");
    if (authority)
        m_authority = elementText(authority, isRequest);
    if (!action)
        return;
    m_method = elementText(action, isRequest);
    // "INTERFACE" in any case selects the interface actions; any other name is a data action.
    const bool isInterface = sameText(m_method, "INTERFACE");
    if (isRequest)
        m_action = isInterface ? INTERFACE_REQUEST : DATA_REQUEST;
    else
        m_action = isInterface ? INTERFACE_RESPONSE : DATA_RESPONSE;
}
