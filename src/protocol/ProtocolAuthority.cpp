#include "protocol/ProtocolAuthority.h"

#include "core/TextRoutines.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSet>

namespace {

constexpr int AlphabetSize = 32;
constexpr int KeyLength = 16;
constexpr int SaltLength = 4;
constexpr int PlainLength = 32;

const QString EmptyInput = QStringLiteral("Null or empty string or input");
const QString InvalidCharacter = QStringLiteral("Invalid character.");

void Require(bool ACondition, const QString &AWhat) {
    if (!ACondition)
        throw EAuthoritySchemeException(QStringLiteral("Invalid token scheme: %1").arg(AWhat));
}

bool IsAsciiLetterOrDigit(QChar AChar) {
    const char16_t c = AChar.unicode();
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Reads the hexadecimal digits of AText as a 32-bit value (longer numbers keep their low 32
// bits); false when AText is empty or holds anything but hexadecimal digits.
bool ParseHex32(const QString &AText, quint32 &AValue) {
    if (AText.isEmpty())
        return false;
    quint32 value = 0;
    for (QChar c : AText) {
        const int digit = QStringView(QStringLiteral("0123456789ABCDEF")).indexOf(c.toUpper());
        if (digit < 0)
            return false;
        value = (value << 4) | static_cast<quint32>(digit);
    }
    AValue = value;
    return true;
}

QString Hex(quint32 AValue, int ALength) {
    return PadToLength(QStringLiteral("0"), QString::number(AValue, 16).toUpper(), ALength);
}

} // namespace

TAuthorityScheme TAuthorityScheme::FromJson(const QByteArray &AJson) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(AJson, &error);
    Require(error.error == QJsonParseError::NoError && document.isObject(), "not a JSON object");
    const QJsonObject object = document.object();

    TAuthorityScheme scheme;
    scheme.FAlphabet = object.value("alphabet").toString();
    Require(scheme.FAlphabet.size() == AlphabetSize, "the alphabet must have 32 characters");
    QSet<QChar> seen;
    for (QChar c : scheme.FAlphabet) {
        Require(IsAsciiLetterOrDigit(c), "the alphabet holds only ASCII letters and digits");
        Require(!seen.contains(c), "the alphabet's characters must differ");
        seen.insert(c);
    }

    const QJsonArray rows = object.value("table").toArray();
    Require(rows.size() == AlphabetSize, "the table must have 32 rows");
    for (const QJsonValue &value : rows) {
        const QString row = value.toString();
        Require(row.size() == AlphabetSize, "every table row must have 32 characters");
        for (QChar c : scheme.FAlphabet)
            Require(row.contains(c), "every table row must be a permutation of the alphabet");
        Require(!scheme.FTable.contains(row), "the table rows must differ");
        scheme.FTable.append(row);
    }

    scheme.FKey = object.value("key").toString();
    Require(scheme.FKey.size() == KeyLength, "the key must have 16 characters");
    for (QChar c : scheme.FKey)
        Require(scheme.IndexOf(c) >= 0, "the key's characters must be in the alphabet");

    const QJsonValue offset = object.value("offset");
    Require(offset.isDouble() && offset.toDouble() == offset.toInt() && offset.toInt() > 0,
            "the offset must be a positive integer");
    scheme.FOffset = offset.toInt();
    return scheme;
}

TAuthorityScheme TAuthorityScheme::FromFile(const QString &AFileName) {
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EAuthoritySchemeException(QStringLiteral("Cannot read the token scheme '%1': %2")
                                            .arg(AFileName, file.errorString()));
    return FromJson(file.readAll());
}

const TAuthorityScheme &TAuthorityScheme::Default() {
    static const TAuthorityScheme scheme = FromFile(QStringLiteral(":/vm_protocol/authority.json"));
    return scheme;
}

QString Base32Encode(const QByteArray &ABytes) {
    const TAuthorityScheme &scheme = TAuthorityScheme::Default();
    const qsizetype bits = 8 * ABytes.size();
    QByteArray input = ABytes;
    qsizetype length = bits / 5;
    if (bits % 5 != 0) {
        input.append(static_cast<char>(QRandomGenerator::system()->bounded(255)));
        ++length;
    }

    QString result;
    result.reserve(length);
    quint32 buffer = 0;
    int buffered = 0;
    qsizetype next = 0;
    while (result.size() < length) {
        if (buffered < 5) {
            buffer = (buffer << 8) | static_cast<quint8>(input.at(next++));
            buffered += 8;
        }
        buffered -= 5;
        result.append(scheme.Alphabet().at((buffer >> buffered) & 0x1F));
    }
    return result;
}

QByteArray Base32Decode(const QString &AText) {
    const TAuthorityScheme &scheme = TAuthorityScheme::Default();
    QByteArray result;
    result.reserve(5 * AText.size() / 8);
    quint32 buffer = 0;
    int buffered = 0;
    for (QChar c : AText) {
        const int index = scheme.IndexOf(c);
        buffer = (buffer << 5) | static_cast<quint32>(index < 0 ? 0 : index);
        buffered += 5;
        if (buffered >= 8) {
            buffered -= 8;
            result.append(static_cast<char>((buffer >> buffered) & 0xFF));
        }
    }
    return result;
}

QString Substitute(const QString &AText, const QString &AKey) {
    const TAuthorityScheme &scheme = TAuthorityScheme::Default();
    if (AText.isEmpty() || AKey.isEmpty())
        throw EPellowException(EmptyInput);
    QString result;
    result.reserve(AText.size());
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const int column = scheme.IndexOf(AText.at(i));
        const int row = scheme.IndexOf(AKey.at(i % AKey.size()));
        if (column < 0 || row < 0)
            throw EPellowException(InvalidCharacter);
        result.append(scheme.Table().at(row).at(column));
    }
    return result;
}

QString Unsubstitute(const QString &AText, const QString &AKey) {
    const TAuthorityScheme &scheme = TAuthorityScheme::Default();
    if (AText.isEmpty() || AKey.isEmpty())
        throw EPellowException(EmptyInput);
    QString result;
    result.reserve(AText.size());
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const int row = scheme.IndexOf(AKey.at(i % AKey.size()));
        const qsizetype column = row < 0 ? -1 : scheme.Table().at(row).indexOf(AText.at(i));
        if (column < 0)
            throw EPellowException(InvalidCharacter);
        result.append(scheme.Alphabet().at(column));
    }
    return result;
}

QString MakeSalt() {
    const TAuthorityScheme &scheme = TAuthorityScheme::Default();
    QString salt;
    for (int i = 0; i < SaltLength; ++i)
        salt.append(scheme.Alphabet().at(QRandomGenerator::system()->bounded(127) % AlphabetSize));
    return salt;
}

QString TProtocolAuthority::PlainText(int AUser, int ATicket, const QString &AActivationKey) {
    const quint32 offset = static_cast<quint32>(TAuthorityScheme::Default().Offset());
    return PadToLength(QStringLiteral("0"), AActivationKey, 8) +
           Hex(static_cast<quint32>(AUser) + offset, 8) +
           Hex(static_cast<quint32>(ATicket) + offset, 16);
}

QString TProtocolAuthority::Encode(int AUser, int ATicket, const QString &AActivationKey) {
    const QString scrambled = Base32Encode(PlainText(AUser, ATicket, AActivationKey).toLatin1());
    const QString salt = MakeSalt();
    const QString key = Substitute(TAuthorityScheme::Default().Key(), salt);
    return Substitute(scrambled, key) + salt;
}

QString TProtocolAuthority::Decode(const QString &AAuthority) {
    const QString salt = AAuthority.right(SaltLength);
    const QString body = AAuthority.chopped(salt.size());
    const QString key = Substitute(TAuthorityScheme::Default().Key(), salt);
    return QString::fromLatin1(Base32Decode(Unsubstitute(body, key)));
}

QString TProtocolAuthority::GetActivationKey(const QString &AText) {
    return AText.size() == PlainLength ? AText.left(8) : QString();
}

int TProtocolAuthority::GetUser(const QString &AText) {
    quint32 value = 0;
    if (AText.size() != PlainLength || !ParseHex32(AText.mid(8, 8), value))
        return 0;
    return static_cast<int>(value - static_cast<quint32>(TAuthorityScheme::Default().Offset()));
}

int TProtocolAuthority::GetTicket(const QString &AText) {
    quint32 value = 0;
    if (AText.size() != PlainLength || !ParseHex32(AText.mid(16, 16), value))
        return 0;
    return static_cast<int>(value - static_cast<quint32>(TAuthorityScheme::Default().Offset()));
}
