#include "protocol/Base64.h"

namespace {
constexpr int FirstLineGroups = 17;
constexpr int LaterLineGroups = 16;

bool IsBase64Char(char AChar) {
    return (AChar >= 'A' && AChar <= 'Z') || (AChar >= 'a' && AChar <= 'z') ||
           (AChar >= '0' && AChar <= '9') || AChar == '+' || AChar == '/';
}
} // namespace

QString EncodeBase64Lines(const QByteArray &AData) {
    const QByteArray plain = AData.toBase64();
    const qsizetype groups = plain.size() / 4;
    QByteArray result;
    result.reserve(plain.size() + (groups / LaterLineGroups + 1) * 2);
    for (qsizetype group = 0; group < groups; ++group) {
        result.append(plain.constData() + group * 4, 4);
        const qsizetype written = group + 1;
        const bool lineFull =
            written >= FirstLineGroups && (written - FirstLineGroups) % LaterLineGroups == 0;
        if (lineFull && written < groups)
            result.append("\r\n");
    }
    return QString::fromLatin1(result);
}

QByteArray DecodeBase64Lenient(const QString &AText) {
    QByteArray alphabetOnly;
    alphabetOnly.reserve(AText.size());
    for (const QChar ch : AText) {
        const char c = ch.toLatin1();
        if (ch.unicode() < 0x80 && IsBase64Char(c))
            alphabetOnly.append(c);
    }
    return QByteArray::fromBase64(alphabetOnly);
}
