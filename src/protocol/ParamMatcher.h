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

// Whether ANode, of a document parsed with ProtocolParseOptions, is an element named
// ALowerName (lower-case ASCII, not empty) without regard to case, as the protocol compares
// element names.
bool IsElementNamed(const pugi::xml_node &ANode, const char *ALowerName);

// Finds, for every parameter of a holder (or column of a dataset), the element among the
// "param" children of an element that carries its value: the first one whose "name" equals
// the parameter's name without regard to case. The names are prepared once, so that the
// rows of a dataset cost no case folding: ASCII names are compared byte by byte, others by
// Unicode case folding. An element costs time in proportion to its children times the
// holder's names, whatever a hostile document holds.
class TParamMatcher {
public:
    explicit TParamMatcher(const TExList<TMethodParam> &AParams);
    ~TParamMatcher();
    TParamMatcher(const TParamMatcher &) = delete;
    TParamMatcher &operator=(const TParamMatcher &) = delete;

    // A parameter's element, and whether its "null" attribute says "null" without regard to
    // case (found on the same walk through the element's attributes as its name).
    struct TMatch {
        pugi::xml_node Element;
        bool Null;
    };

    // The element of every parameter of AElement, in the parameters' order. Checked in that
    // order: a nameless "param" child met before a parameter's element fails with 501, a
    // missing element with 502 (EProtocolException).
    const std::vector<TMatch> &Match(const pugi::xml_node &AElement);

private:
    // Parameters whose names fold to the same text share one name, and so one element.
    struct TName {
        QString Folded;
        // The name in lower case when it is ASCII; else empty.
        QByteArray AsciiLower;
    };

    // The index of the name that AText (UTF-8) matches; -1 for none.
    int NameOf(const char *AText) const;

    std::vector<TName> FNames;
    // Per parameter: its name's index, and its own name for the messages.
    std::vector<int> FNameOfParam;
    std::vector<QString> FParamNames;
    // Per row: the "param" children, the first position of each name, the result.
    std::vector<TMatch> FChildren;
    std::vector<int> FFirst;
    std::vector<TMatch> FElements;
};
