#pragma once

#include "core/OwningList.h"
#include "protocol/MethodParam.h"

#include <QByteArray>
#include <QString>

#include <vector>

#include <pugixml.hpp>

// How the protocol's documents are parsed. Carriage returns are kept as they are (no
// end-of-line normalisation), so that a value is read back exactly as it was written; a
// blank-only value keeps its blanks. An element's text that comes first is kept as the
// element's own value rather than as a child node: a value costs no node of its own, and
// reading it no walk.
constexpr unsigned ProtocolParseOptions = (pugi::parse_default & ~pugi::parse_eol) |
                                          pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;
// Declarations, processing instructions and document types are not kept, so that in a parsed
// document only elements have names.
static_assert((ProtocolParseOptions &
               (pugi::parse_declaration | pugi::parse_pi | pugi::parse_doctype)) == 0);

// Whether node, of a document parsed with ProtocolParseOptions, is an element named
// lowerName (lower-case ASCII, not empty) without regard to case, as the protocol compares
// element names.
bool isElementNamed(const pugi::xml_node &node, const char *lowerName);

// Finds, for every parameter of a holder (or column of a dataset), the element among the
// "param" children of an element that carries its value: the first one whose "name" equals
// the parameter's name without regard to case. The names are prepared once, so that the
// rows of a dataset cost no case folding: ASCII names are compared byte by byte, others by
// Unicode case folding. An element costs time in proportion to its children times the
// holder's names, whatever a hostile document holds.
class ParamMatcher {
public:
    explicit ParamMatcher(const OwningList<MethodParam> &params);
    ~ParamMatcher();
    ParamMatcher(const ParamMatcher &) = delete;
    ParamMatcher &operator=(const ParamMatcher &) = delete;

    // A parameter's element, and whether its "null" attribute says "null" without regard to
    // case (found on the same walk through the element's attributes as its name).
    struct Match {
        pugi::xml_node element;
        bool null;
    };

    // The element of every parameter of element, in the parameters' order. Checked in that
    // order: a nameless "param" child met before a parameter's element fails with 501, a
    // missing element with 502 (ProtocolError).
    const std::vector<Match> &match(const pugi::xml_node &element);

private:
    // Parameters whose names fold to the same text share one name, and so one element.
    struct NameEntry {
        QString folded;
        // The name in lower case when it is ASCII; else empty.
        QByteArray asciiLower;
    };

    // The index of the name that text (UTF-8) matches; -1 for none.
    int nameOf(const char *text) const;

    std::vector<NameEntry> m_names;
    // Per parameter: its name's index, and its own name for the messages.
    std::vector<int> m_nameOfParam;
    std::vector<QString> m_paramNames;
    // Per row: the "param" children, the first position of each name, the result.
    std::vector<Match> m_children;
    std::vector<int> m_first;
    std::vector<Match> m_elements;
};
