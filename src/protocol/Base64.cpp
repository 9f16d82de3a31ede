/*
 * Encodes to base64 in CR LF lines of 68 characters, then 64 after that (17 and 16 groups of
 * four). Decodes by keeping only alphabet characters before handing them to
 * QByteArray::fromBase64.
 */
#include "protocol/Base64.h"

namespace {
constexpr int FirstLineGroups = 17;
constexpr int LaterLineGroups = 16;

bool isBase64Char(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
           ch == '+' || ch == '/';
}
} // namespace

QString encodeBase64Lines(const QByteArray &data) {
    const QByteArray plain = data.toBase64();
    const qsizetype groups = plain.size() / 4;
    QByteArray result;
    // Room for one CR LF per possible line, which is a slight overestimate.
    result.reserve(plain.size() + (groups / LaterLineGroups + 1) * 2);
    for (qsizetype group = 0; group < groups; ++group) {
        result.append(plain.constData() + group * 4, 4);
        const qsizetype written = group + 1;
        // The first break falls after group 17 and the next after groups 33, 49 and so on; written
        // < groups keeps a break off the end, so exactly 17 groups give one line with no CR LF.
        const bool lineFull =
            written >= FirstLineGroups && (written - FirstLineGroups) % LaterLineGroups == 0;
        if (lineFull && written < groups)
            result.append("\r\n");
    }
    return QString::fromLatin1(result);
}

QByteArray decodeBase64Lenient(const QString &text) {
    QByteArray alphabetOnly;
    alphabetOnly.reserve(text.size());
    for (const QChar ch : text) {
        const char c = ch.toLatin1();
        // The code-point test keeps any non-ASCII character from slipping through as its Latin-1
        // byte.
        if (ch.unicode() < 0x80 && isBase64Char(c))
            alphabetOnly.append(c);
    }
    return QByteArray::fromBase64(alphabetOnly);
}
