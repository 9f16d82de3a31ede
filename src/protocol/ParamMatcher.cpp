#include "protocol/ParamMatcher.h"

#include "protocol/HealthCode.h"
#include "protocol/ProtocolError.h"

#include <pugixml.hpp>

namespace {

bool IsAscii(const QString &AText) {
    for (const QChar ch : AText)
        if (ch.unicode() >= 0x80)
            return false;
    return true;
}

bool IsAscii(const char *AText) {
    for (; *AText; ++AText)
        if (static_cast<unsigned char>(*AText) >= 0x80)
            return false;
    return true;
}

// Whether AText equals ALower (lower-case ASCII) with its ASCII letters taken in lower case.
bool EqualsAsciiLower(const char *AText, const char *ALower) {
    for (;; ++AText, ++ALower) {
        char c = *AText;
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != *ALower)
            return false;
        if (c == 0)
            return true;
    }
}

// Whether a "null" attribute's value (null when there is none) says "null" without regard to
// case: ASCII by its letters, any other text by Unicode case folding.
bool SaysNull(const char *AValue) {
    // Most values carry no such attribute.
    if (!AValue)
        return false;
    if (EqualsAsciiLower(AValue, "null"))
        return true;
    return !IsAscii(AValue) &&
           QString::fromUtf8(AValue).compare(QLatin1String("null"), Qt::CaseInsensitive) == 0;
}

// Whether the attribute name AName is AExpected; inline, for the two names every value has.
bool NameIs(const char *AName, const char *AExpected) {
    while (*AExpected && *AName == *AExpected) {
        ++AName;
        ++AExpected;
    }
    return *AName == *AExpected;
}

} // namespace

bool IsElementNamed(const pugi::xml_node &ANode, const char *ALowerName) {
    // Only elements have names; an empty name is no element's.
    return EqualsAsciiLower(ANode.name(), ALowerName);
}

TParamMatcher::TParamMatcher(const TExList<TMethodParam> &AParams) {
    for (const auto &param : AParams) {
        const QString folded = param->GetName().toCaseFolded();
        int index = 0;
        while (index < static_cast<int>(FNames.size()) && FNames[index].Folded != folded)
            ++index;
        if (index == static_cast<int>(FNames.size()))
            FNames.push_back({folded, IsAscii(folded) ? folded.toLatin1() : QByteArray()});
        FNameOfParam.push_back(index);
        FParamNames.push_back(param->GetName());
    }
    FFirst.resize(FNames.size());
    FElements.resize(FParamNames.size());
}

TParamMatcher::~TParamMatcher() = default;

const std::vector<TParamMatcher::TMatch> &TParamMatcher::Match(const pugi::xml_node &AElement) {
    if (FParamNames.empty())
        return FElements;
    FChildren.clear();
    std::fill(FFirst.begin(), FFirst.end(), -1);
    int firstWithoutName = -1;
    for (pugi::xml_node child = AElement.first_child(); child; child = child.next_sibling()) {
        if (!IsElementNamed(child, "param"))
            continue;
        const int position = static_cast<int>(FChildren.size());
        // The first attribute of each name counts, as a lookup by name finds it.
        const char *name = nullptr;
        const char *null = nullptr;
        for (pugi::xml_attribute attribute = child.first_attribute(); attribute;
             attribute = attribute.next_attribute()) {
            const char *attributeName = attribute.name();
            if (!name && NameIs(attributeName, "name"))
                name = attribute.value();
            else if (!null && NameIs(attributeName, "null"))
                null = attribute.value();
        }
        FChildren.push_back({child, SaysNull(null)});
        if (!name) {
            if (firstWithoutName < 0)
                firstWithoutName = position;
            continue;
        }
        // Rows mostly list their values in the columns' order, with ASCII names.
        const bool guessed = position < static_cast<int>(FNames.size()) &&
                             !FNames[position].AsciiLower.isEmpty() &&
                             EqualsAsciiLower(name, FNames[position].AsciiLower.constData());
        const int index = guessed ? position : NameOf(name);
        if (index >= 0 && FFirst[index] < 0)
            FFirst[index] = position;
    }
    for (std::size_t i = 0; i < FParamNames.size(); ++i) {
        const int position = FFirst[FNameOfParam[i]];
        // The search meets a nameless element before it reaches the match.
        if (firstWithoutName >= 0 && (position < 0 || firstWithoutName < position))
            throw EProtocolException(XML_MISSING_NODE, QStringLiteral("Missing element 'name'"));
        if (position < 0)
            throw EProtocolException(
                XML_MISSING_NODE_WITH_NAME,
                QStringLiteral("Element 'param' named '%1' not found").arg(FParamNames[i]));
        FElements[i] = FChildren[position];
    }
    return FElements;
}

int TParamMatcher::NameOf(const char *AText) const {
    const int count = static_cast<int>(FNames.size());
    const bool ascii = IsAscii(AText);
    QString folded;
    for (int index = 0; index < count; ++index) {
        const TName &name = FNames[index];
        if (ascii && !name.AsciiLower.isEmpty()) {
            if (EqualsAsciiLower(AText, name.AsciiLower.constData()))
                return index;
            continue;
        }
        if (folded.isNull())
            folded = QString::fromUtf8(AText).toCaseFolded();
        if (folded == name.Folded)
            return index;
    }
    return -1;
}
