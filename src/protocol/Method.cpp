/*
 * Builds a catalogue method with fresh request and response templates, renders it as a catalogue
 * element, and copies it so a single call gets templates of its own.
 */
#include "protocol/Method.h"

#include "protocol/XmlText.h"

namespace {
// "<tag>declarations</tag>", or "<tag/>" when there are none.
QString declarationElement(const QString &tag, const DataAction &action) {
    // asXml(false) renders declarations only, not values; an action without any gives an empty
    // string and so the self-closing form.
    const QString declarations = action.asXml(false);
    if (declarations.isEmpty())
        return QLatin1Char('<') + tag + QStringLiteral("/>");
    return QLatin1Char('<') + tag + QLatin1Char('>') + declarations + QStringLiteral("</") + tag +
           QLatin1Char('>');
}
} // namespace

Method::Method(const QString &name, bool authorized)
    : m_name(name), m_authorized(authorized), m_request(std::make_unique<Request>(name)),
      m_response(std::make_unique<Response>(name)) {}

QString Method::asXml() const {
    // The name is escaped for use in an attribute, and authority is "required" or "free" according
    // to the flag.
    return QStringLiteral("<method name=\"") + xmlEscapedName(m_name) +
           QStringLiteral("\" authority=\"") +
           (m_authorized ? QStringLiteral("required") : QStringLiteral("free")) +
           QStringLiteral("\">") + declarationElement(QStringLiteral("request"), *m_request) +
           declarationElement(QStringLiteral("response"), *m_response) +
           QStringLiteral("</method>");
}

std::unique_ptr<Method> Method::duplicate() const {
    auto copy = std::make_unique<Method>(m_name, m_authorized);
    // The copy's constructor made new templates and duplicateTo fills them from this method's, so
    // the two methods never share a template.
    m_request->duplicateTo(*copy->m_request);
    m_response->duplicateTo(*copy->m_response);
    return copy;
}
