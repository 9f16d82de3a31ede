#pragma once

#include "core/MExClasses.h"
#include "protocol/MMethodParam.h"

#include <QByteArray>
#include <QString>

#include <vector>

#include <pugixml.hpp>

// Whether ANode is an element named ALowerName (lower-case ASCII) without regard to case, as
// the protocol compares element names.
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

    // A parameter's element, and the value of its "null" attribute (null when it has none),
    // found on the same walk through the element's attributes as its name.
    struct TMatch {
        pugi::xml_node Element;
        const char *Null;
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

    // The index of the name that AText (UTF-8) matches, trying AGuess first; -1 for none.
    int NameOf(const char *AText, int AGuess) const;

    std::vector<TName> FNames;
    // Per parameter: its name's index, and its own name for the messages.
    std::vector<int> FNameOfParam;
    std::vector<QString> FParamNames;
    // Per row: the "param" children, the first position of each name, the result.
    std::vector<TMatch> FChildren;
    std::vector<int> FFirst;
    std::vector<TMatch> FElements;
};
