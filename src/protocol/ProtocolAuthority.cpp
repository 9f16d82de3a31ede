/*
 * Loads and checks the token scheme shared by client and server, and builds and reads authority
 * tokens with it. A token is the 32-character plain text (activation key, user and ticket as
 * hexadecimal) base32-encoded over the scheme's alphabet into 52 characters, then substituted with
 * a key that is the scheme's key substituted under a random 4-character salt; the salt follows in
 * clear, giving 56 characters. decode takes the salt from the end, rebuilds the same key and runs
 * the steps backwards. Every routine reads the embedded scheme through defaultValue.
 */
#include "protocol/ProtocolAuthority.h"

#include "core/TextRoutines.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSet>

namespace {

// 32 alphabet characters carry exactly 5 bits each, the unit base32Encode and base32Decode work
// in.
constexpr int AlphabetSize = 32;
constexpr int KeyLength = 16;
constexpr int SaltLength = 4;
constexpr int PlainLength = 32;

const QString EmptyInput = QStringLiteral("Null or empty string or input");
const QString InvalidCharacter = QStringLiteral("Invalid character.");

// Every check in fromJson goes through here, so the first unmet requirement throws
// AuthoritySchemeError and no partly checked scheme is returned.
void require(bool condition, const QString &what) {
    if (!condition)
        throw AuthoritySchemeError(QStringLiteral("Invalid token scheme: %1").arg(what));
}

bool isAsciiLetterOrDigit(QChar ch) {
    const char16_t c = ch.unicode();
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Reads the hexadecimal digits of text as a 32-bit value (longer numbers keep their low 32
// bits); false when text is empty or holds anything but hexadecimal digits.
bool parseHex32(const QString &text, quint32 &givenValue) {
    if (text.isEmpty())
        return false;
    quint32 value = 0;
    for (QChar c : text) {
        const int digit = QStringView(QStringLiteral("0123456789ABCDEF")).indexOf(c.toUpper());
        if (digit < 0)
            return false;
        value = (value << 4) | static_cast<quint32>(digit);
    }
    givenValue = value;
    return true;
}

// Upper-case hexadecimal, padded with '0' to length by padToLength; plainText relies on it for
// fixed-width fields.
QString hex(quint32 value, int length) {
    return padToLength(QStringLiteral("0"), QString::number(value, 16).toUpper(), length);
}

} // namespace

AuthorityScheme AuthorityScheme::fromJson(const QByteArray &json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    require(error.error == QJsonParseError::NoError && document.isObject(), "not a JSON object");
    const QJsonObject object = document.object();

    AuthorityScheme scheme;
    scheme.m_alphabet = object.value("alphabet").toString();
    require(scheme.m_alphabet.size() == AlphabetSize, "the alphabet must have 32 characters");
    QSet<QChar> seen;
    // The set catches a repeated character, so indexOf gives each character one position.
    for (QChar c : scheme.m_alphabet) {
        require(isAsciiLetterOrDigit(c), "the alphabet holds only ASCII letters and digits");
        require(!seen.contains(c), "the alphabet's characters must differ");
        seen.insert(c);
    }

    const QJsonArray rows = object.value("table").toArray();
    require(rows.size() == AlphabetSize, "the table must have 32 rows");
    for (const QJsonValue &value : rows) {
        const QString row = value.toString();
        require(row.size() == AlphabetSize, "every table row must have 32 characters");
        // A row of 32 characters that contains all 32 distinct alphabet characters holds each
        // exactly once, so it is a permutation and unsubstitute can find one position for any
        // alphabet character.
        for (QChar c : scheme.m_alphabet)
            require(row.contains(c), "every table row must be a permutation of the alphabet");
        require(!scheme.m_table.contains(row), "the table rows must differ");
        scheme.m_table.append(row);
    }

    scheme.m_key = object.value("key").toString();
    require(scheme.m_key.size() == KeyLength, "the key must have 16 characters");
    // With every key character in the alphabet, substituting the key under a salt drawn from the
    // alphabet cannot fail with InvalidCharacter.
    for (QChar c : scheme.m_key)
        require(scheme.indexOf(c) >= 0, "the key's characters must be in the alphabet");

    const QJsonValue offset = object.value("offset");
    require(offset.isDouble() && offset.toDouble() == offset.toInt() && offset.toInt() > 0,
            "the offset must be a positive integer");
    scheme.m_offset = offset.toInt();
    return scheme;
}

AuthorityScheme AuthorityScheme::fromFile(const QString &fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw AuthoritySchemeError(QStringLiteral("Cannot read the token scheme '%1': %2")
                                       .arg(fileName, file.errorString()));
    return fromJson(file.readAll());
}

// The function-local static is built on the first call only; a scheme that fails to load throws
// from that call, and every routine below fails with it.
const AuthorityScheme &AuthorityScheme::defaultValue() {
    static const AuthorityScheme scheme = fromFile(QStringLiteral(":/vm_protocol/authority.json"));
    return scheme;
}

// Worked example: one byte is 8 bits, so length is 1 with 3 bits left over, and a random byte is
// appended to complete the second character. The plain text of a token is 32 bytes, 256 bits: 51
// characters and 1 bit over, so 52 characters.
QString base32Encode(const QByteArray &bytes) {
    const AuthorityScheme &scheme = AuthorityScheme::defaultValue();
    const qsizetype bits = 8 * bytes.size();
    QByteArray input = bytes;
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
    // The loop stops at length, so the unused bits of the random byte are never written; a byte is
    // read only when fewer than 5 bits are buffered, and only the low buffered bits of buffer are
    // used, so bits shifted out of the top do not matter.
    while (result.size() < length) {
        if (buffered < 5) {
            buffer = (buffer << 8) | static_cast<quint8>(input.at(next++));
            buffered += 8;
        }
        buffered -= 5;
        result.append(scheme.alphabet().at((buffer >> buffered) & 0x1F));
    }
    return result;
}

// Each character adds 5 bits and a byte is written once 8 are buffered: 52 characters give 260
// bits, so 32 bytes, and the last 4 bits, the random filler, are dropped.
QByteArray base32Decode(const QString &text) {
    const AuthorityScheme &scheme = AuthorityScheme::defaultValue();
    QByteArray result;
    result.reserve(5 * text.size() / 8);
    quint32 buffer = 0;
    int buffered = 0;
    for (QChar c : text) {
        const int index = scheme.indexOf(c);
        buffer = (buffer << 5) | static_cast<quint32>(index < 0 ? 0 : index);
        buffered += 5;
        if (buffered >= 8) {
            buffered -= 8;
            result.append(static_cast<char>((buffer >> buffered) & 0xFF));
        }
    }
    return result;
}

// Character i of text picks the column and key character i mod key length picks the row; with a
// 4-character key, text character 4 uses key character 0 again.
QString substitute(const QString &text, const QString &key) {
    const AuthorityScheme &scheme = AuthorityScheme::defaultValue();
    if (text.isEmpty() || key.isEmpty())
        throw SubstitutionError(EmptyInput);
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int column = scheme.indexOf(text.at(i));
        const int row = scheme.indexOf(key.at(i % key.size()));
        if (column < 0 || row < 0)
            throw SubstitutionError(InvalidCharacter);
        result.append(scheme.table().at(row).at(column));
    }
    return result;
}

QString unsubstitute(const QString &text, const QString &key) {
    const AuthorityScheme &scheme = AuthorityScheme::defaultValue();
    if (text.isEmpty() || key.isEmpty())
        throw SubstitutionError(EmptyInput);
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int row = scheme.indexOf(key.at(i % key.size()));
        // substitute wrote alphabet position column as table[row][column], so the position of the
        // character in that row is the original position; a row is a permutation, so the position
        // is unique.
        const qsizetype column = row < 0 ? -1 : scheme.table().at(row).indexOf(text.at(i));
        if (column < 0)
            throw SubstitutionError(InvalidCharacter);
        result.append(scheme.alphabet().at(column));
    }
    return result;
}

// Four characters drawn from the alphabet with the system generator; encode appends them in clear
// so decode can rebuild the same key.
QString makeSalt() {
    const AuthorityScheme &scheme = AuthorityScheme::defaultValue();
    QString salt;
    for (int i = 0; i < SaltLength; ++i)
        salt.append(scheme.alphabet().at(QRandomGenerator::system()->bounded(127) % AlphabetSize));
    return salt;
}

// Three fields of fixed width, 8 + 8 + 16 = 32 characters: the activation key padded to 8, user
// plus offset in 8 hexadecimal digits, ticket plus offset in 16 digits although the value holds at
// most 8. The addition is unsigned, so it wraps instead of overflowing.
QString ProtocolAuthority::plainText(int user, int ticket, const QString &activationKey) {
    const quint32 offset = static_cast<quint32>(AuthorityScheme::defaultValue().offset());
    return padToLength(QStringLiteral("0"), activationKey, 8) +
           hex(static_cast<quint32>(user) + offset, 8) +
           hex(static_cast<quint32>(ticket) + offset, 16);
}

// The substitution key changes with each salt, so the same user and ticket give a different token
// each time.
QString ProtocolAuthority::encode(int user, int ticket, const QString &activationKey) {
    const QString scrambled = base32Encode(plainText(user, ticket, activationKey).toLatin1());
    const QString salt = makeSalt();
    const QString key = substitute(AuthorityScheme::defaultValue().key(), salt);
    return substitute(scrambled, key) + salt;
}

// A token of 4 characters or fewer leaves an empty body and fails with SubstitutionError from
// unsubstitute, as does any body character outside its row.
QString ProtocolAuthority::decode(const QString &authority) {
    const QString salt = authority.right(SaltLength);
    const QString body = authority.chopped(salt.size());
    const QString key = substitute(AuthorityScheme::defaultValue().key(), salt);
    return QString::fromLatin1(base32Decode(unsubstitute(body, key)));
}

// The first 8 characters, with any padding plainText added kept.
QString ProtocolAuthority::activationKey(const QString &text) {
    return text.size() == PlainLength ? text.left(8) : QString();
}

// Characters 8 to 15; subtracting the offset in 32-bit unsigned arithmetic undoes plainText's
// addition, wrap included, so a negative user reads back as it was written.
int ProtocolAuthority::user(const QString &text) {
    quint32 value = 0;
    if (text.size() != PlainLength || !parseHex32(text.mid(8, 8), value))
        return 0;
    return static_cast<int>(value - static_cast<quint32>(AuthorityScheme::defaultValue().offset()));
}

// Characters 16 to 31, read as 32 bits, so only the low 8 hexadecimal digits of the field count.
int ProtocolAuthority::ticket(const QString &text) {
    quint32 value = 0;
    if (text.size() != PlainLength || !parseHex32(text.mid(16, 16), value))
        return 0;
    return static_cast<int>(value - static_cast<quint32>(AuthorityScheme::defaultValue().offset()));
}
