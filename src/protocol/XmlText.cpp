#include "protocol/XmlText.h"

QString XmlEscapedName(const QString &AName) {
    QString result;
    result.reserve(AName.size());
    for (const QChar ch : AName) {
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
