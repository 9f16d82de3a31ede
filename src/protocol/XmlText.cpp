/*
 * Escapes a name for use in an XML document, one character at a time.
 */
#include "protocol/XmlText.h"

QString xmlEscapedName(const QString &name) {
    QString result;
    // Reserving the name's length covers a name needing no entity; each entity only makes the
    // result longer.
    result.reserve(name.size());
    for (const QChar ch : name) {
        switch (ch.unicode()) {
        case '&':
            result += QStringLiteral("&amp;");
            break;
        case '<':
            result += QStringLiteral("&lt;");
            break;
        case '>':
            result += QStringLiteral("&gt;");
            break;
        case '"':
            result += QStringLiteral("&quot;");
            break;
        default:
            result += ch;
        }
    }
    return result;
}
