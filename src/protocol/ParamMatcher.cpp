#include "protocol/ParamMatcher.h"

#include "protocol/HealthCode.h"
#include "protocol/ProtocolError.h"

#include <pugixml.hpp>

namespace {

bool isAscii(const QString &text) {
    for (const QChar ch : text)
        if (ch.unicode() >= 0x80)
            return false;
    return true;
}

bool isAscii(const char *text) {
    for (; *text; ++text)
        if (static_cast<unsigned char>(*text) >= 0x80)
            return false;
    return true;
}

// Whether text equals lower (lower-case ASCII) with its ASCII letters taken in lower case.
bool equalsAsciiLower(const char *text, const char *lower) {
    for (;; ++text, ++lower) {
        char c = *text;
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != *lower)
            return false;
        if (c == 0)
            return true;
    }
}

// Whether a "null" attribute's value (null when there is none) says "null" without regard to
// case: ASCII by its letters, any other text by Unicode case folding.
bool saysNull(const char *value) {
    // Most values carry no such attribute.
    if (!value)
        return false;
    if (equalsAsciiLower(value, "null"))
        return true;
    return !isAscii(value) &&
           QString::fromUtf8(value).compare(QLatin1String("null"), Qt::CaseInsensitive) == 0;
}

// Whether the attribute name name is expected; inline, for the two names every value has.
bool nameIs(const char *name, const char *expected) {
    while (*expected && *name == *expected) {
        ++name;
        ++expected;
    }
    return *name == *expected;
}

} // namespace

bool isElementNamed(const pugi::xml_node &node, const char *lowerName) {
    // Only elements have names; an empty name is no element's.
    return equalsAsciiLower(node.name(), lowerName);
}

ParamMatcher::ParamMatcher(const OwningList<MethodParam> &params) {
    for (const auto &param : params) {
        const QString folded = param->name().toCaseFolded();
        int index = 0;
        while (index < static_cast<int>(m_names.size()) && m_names[index].folded != folded)
            ++index;
        if (index == static_cast<int>(m_names.size()))
            m_names.push_back({folded, isAscii(folded) ? folded.toLatin1() : QByteArray()});
        m_nameOfParam.push_back(index);
        m_paramNames.push_back(param->name());
    }
    m_first.resize(m_names.size());
    m_elements.resize(m_paramNames.size());
}

ParamMatcher::~ParamMatcher() = default;

const std::vector<ParamMatcher::Match> &ParamMatcher::match(const pugi::xml_node &element) {
    if (m_paramNames.empty())
        return m_elements;
    m_children.clear();
    std::fill(m_first.begin(), m_first.end(), -1);
    int firstWithoutName = -1;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (!isElementNamed(child, "param"))
            continue;
        const int position = static_cast<int>(m_children.size());
        // The first attribute of each name counts, as a lookup by name finds it.
        const char *name = nullptr;
        const char *null = nullptr;
        for (pugi::xml_attribute attribute = child.first_attribute(); attribute;
             attribute = attribute.next_attribute()) {
            const char *attributeName = attribute.name();
            if (!name && nameIs(attributeName, "name"))
                name = attribute.value();
            else if (!null && nameIs(attributeName, "null"))
                null = attribute.value();
        }
        m_children.push_back({child, saysNull(null)});
        if (!name) {
            if (firstWithoutName < 0)
                firstWithoutName = position;
            continue;
        }
        // Rows mostly list their values in the columns' order, with ASCII names.
        const bool guessed = position < static_cast<int>(m_names.size()) &&
                             !m_names[position].asciiLower.isEmpty() &&
                             equalsAsciiLower(name, m_names[position].asciiLower.constData());
        const int index = guessed ? position : nameOf(name);
        if (index >= 0 && m_first[index] < 0)
            m_first[index] = position;
    }
    for (std::size_t i = 0; i < m_paramNames.size(); ++i) {
        const int position = m_first[m_nameOfParam[i]];
        // The search meets a nameless element before it reaches the match.
        if (firstWithoutName >= 0 && (position < 0 || firstWithoutName < position))
            throw ProtocolError(XML_MISSING_NODE, QStringLiteral("Missing element 'name'"));
        if (position < 0)
            throw ProtocolError(
                XML_MISSING_NODE_WITH_NAME,
                QStringLiteral("Element 'param' named '%1' not found").arg(m_paramNames[i]));
        m_elements[i] = m_children[position];
    }
    return m_elements;
}

int ParamMatcher::nameOf(const char *text) const {
    const int count = static_cast<int>(m_names.size());
    const bool ascii = isAscii(text);
    QString folded;
    for (int index = 0; index < count; ++index) {
        const NameEntry &name = m_names[index];
        if (ascii && !name.asciiLower.isEmpty()) {
            if (equalsAsciiLower(text, name.asciiLower.constData()))
                return index;
            continue;
        }
        if (folded.isNull())
            folded = QString::fromUtf8(text).toCaseFolded();
        if (folded == name.folded)
            return index;
    }
    return -1;
}
