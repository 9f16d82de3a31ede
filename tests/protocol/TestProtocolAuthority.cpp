/*
 * Checks the token scheme and the token codec built on it. The scheme is loaded from a JSON file,
 * and a malformed one is refused. The base32 layer fills out a partial last character with random
 * bits. A keyed substitution goes through the scheme's 32-row table. ProtocolAuthority builds a
 * 32-character plain text and a 56-character token from it. The helpers allInAlphabet and
 * fromRfcAlphabet read the one default scheme, so expected characters come from its alphabet and
 * table rather than literals. Tests that involve random output repeat the encode and check only
 * what stays fixed.
 */
#include "protocol/ProtocolAuthority.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QtTest>

#include <functional>
#include <limits>

namespace {

const AuthorityScheme &scheme() {
    return AuthorityScheme::defaultValue();
}

// Returns true for empty text. indexOf gives a negative value for a character outside the
// alphabet, which ends the check at once.
bool allInAlphabet(const QString &text) {
    for (QChar c : text)
        if (scheme().indexOf(c) < 0)
            return false;
    return true;
}

// The text of RFC 4648 base32 over its own alphabet, carried over into the scheme's alphabet
// character by character (same 5-bit values).
QString fromRfcAlphabet(const QString &rfcText) {
    // A character's position in this string is its 5-bit value, so the RFC letter at position 12
    // becomes the scheme letter at position 12.
    const QString rfc = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ234567");
    QString result;
    for (QChar c : rfcText)
        result.append(scheme().alphabet().at(rfc.indexOf(c)));
    return result;
}

QJsonObject demoObject() {
    // An unreadable file stops the whole run with qFatal rather than failing one test, because the
    // data-driven tests below build on this object. A document that is not valid JSON yields an
    // empty object.
    QFile file(QStringLiteral(VM_AUTHORITY_FILE));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the token scheme file");
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

class TestProtocolAuthority : public QObject {
    Q_OBJECT

private slots:
    // The compiled-in default must match the JSON file field for field. Of the table, only the row
    // count of 32 and the first row are compared.
    void embeddedSchemeIsTheConfiguredFile() {
        const QJsonObject demo = demoObject();
        QCOMPARE(scheme().alphabet(), demo.value("alphabet").toString());
        QCOMPARE(scheme().key(), demo.value("key").toString());
        QCOMPARE(scheme().offset(), demo.value("offset").toInt());
        QCOMPARE(scheme().table().size(), 32);
        QCOMPARE(scheme().table().first(), demo.value("table").toArray().first().toString());
    }

    // Each row replaces one field of the demo scheme and leaves the rest valid, so each row hits
    // one refusal rule. The rules are: 32 distinct letters, with a letter like Ž refused; 32
    // distinct rows, each a permutation of the alphabet; a key of 16 alphabet characters; and an
    // offset that is a positive whole number, not text.
    void malformedSchemesAreRefused_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QJsonValue>("value");
        const QJsonObject demo = demoObject();
        const QString alphabet = demo.value("alphabet").toString();
        QJsonArray rows = demo.value("table").toArray();

        QTest::newRow("short alphabet") << "alphabet" << QJsonValue(alphabet.left(31));
        QTest::newRow("repeated letter")
            << "alphabet" << QJsonValue(alphabet.left(31) + alphabet[0]);
        QTest::newRow("non-ASCII letter") << "alphabet" << QJsonValue(alphabet.left(31) + u'Ž');
        QJsonArray shortTable = rows;
        shortTable.removeLast();
        QTest::newRow("31 rows") << "table" << QJsonValue(shortTable);
        QJsonArray repeatedRow = rows;
        repeatedRow[1] = rows[0];
        QTest::newRow("equal rows") << "table" << QJsonValue(repeatedRow);
        QJsonArray notPermutation = rows;
        // Row 5 becomes 32 copies of the first letter: it has the right length but is not a
        // permutation.
        notPermutation[5] = QString(32, alphabet[0]);
        QTest::newRow("row not a permutation") << "table" << QJsonValue(notPermutation);
        QTest::newRow("key of 15") << "key" << QJsonValue(QString(15, alphabet[0]));
        QTest::newRow("key outside alphabet") << "key" << QJsonValue(QString(16, u'!'));
        QTest::newRow("zero offset") << "offset" << QJsonValue(0);
        QTest::newRow("fractional offset") << "offset" << QJsonValue(2.5);
        QTest::newRow("offset as text") << "offset" << QJsonValue("7");
    }
    void malformedSchemesAreRefused() {
        QFETCH(QString, field);
        QFETCH(QJsonValue, value);
        QJsonObject object = demoObject();
        // Parsing the untouched object first shows that the exception below comes from the one
        // replaced field.
        QVERIFY(AuthorityScheme::fromJson(QJsonDocument(object).toJson()).offset() > 0);
        object[field] = value;
        QVERIFY_THROWS_EXCEPTION(AuthoritySchemeError,
                                 AuthorityScheme::fromJson(QJsonDocument(object).toJson()));
    }

    // A missing file and a JSON document whose top level is an array are both reported as
    // AuthoritySchemeError.
    void unreadableSchemeFileIsReported() {
        QVERIFY_THROWS_EXCEPTION(AuthoritySchemeError, AuthorityScheme::fromFile(QStringLiteral(
                                                           VM_SOURCE_DIR "/none.json")));
        QVERIFY_THROWS_EXCEPTION(AuthoritySchemeError, AuthorityScheme::fromJson("[1, 2]"));
    }

    void base32FollowsTheRfcBitLayout_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("rfc");
        // Whole groups of 5 bytes need no random completion, so the text is fixed.
        QTest::newRow("fooba") << QByteArray("fooba") << "MZXW6YTB";
        // 10 bytes are 80 bits, which is exactly 16 characters.
        QTest::newRow("10 bytes") << QByteArray("foobarbazq") << "MZXW6YTBOJRGC6TR";
        // Five 0xFF bytes give eight characters of value 31, which is '7' in the RFC alphabet.
        QTest::newRow("all ones") << QByteArray(5, '\xFF') << "77777777";
        QTest::newRow("empty") << QByteArray() << "";
    }
    // Both directions are checked against the RFC text carried over into the scheme alphabet.
    void base32FollowsTheRfcBitLayout() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, rfc);
        QCOMPARE(base32Encode(bytes), fromRfcAlphabet(rfc));
        QCOMPARE(base32Decode(fromRfcAlphabet(rfc)), bytes);
    }

    void base32CompletesAPartialCharacterWithARandomByte() {
        // "f" is 01100 110(xx): the first character is fixed, the second starts with 110.
        for (int i = 0; i < 20; ++i) {
            const QString text = base32Encode(QByteArray("f"));
            QCOMPARE(text.size(), 2);
            QCOMPARE(text.at(0), scheme().alphabet().at(0b01100));
            // Shifting right by 2 drops the two random low bits and leaves the byte's last three
            // bits.
            QCOMPARE(scheme().indexOf(text.at(1)) >> 2, 0b110);
            QCOMPARE(base32Decode(text), QByteArray("f"));
        }
        // 32 bytes are 256 bits: 51 whole characters plus 1 bit, so 52 characters. The values
        // i*37+11 wrap modulo 256 and give varied bit patterns.
        QByteArray bytes(32, '\0');
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i * 37 + 11);
        const QString text = base32Encode(bytes);
        QCOMPARE(text.size(), 52);
        QCOMPARE(base32Decode(text), bytes);
    }

    // A character outside the alphabet decodes as value 0, like the alphabet's first character.
    // Eight of them give 40 zero bits, which is five zero bytes.
    void base32DecodeTreatsForeignCharactersAsZeroBits() {
        const QString zero = scheme().alphabet().left(1);
        QCOMPARE(base32Decode(QStringLiteral("!!!!!!!!")), base32Decode(zero.repeated(8)));
        QCOMPARE(base32Decode(QStringLiteral("!!!!!!!!")), QByteArray(5, '\0'));
    }

    void substitutionIsInvertible() {
        // 39 characters, more than the 16-character key, so the key repeats past index 15.
        const QString text = scheme().alphabet() + scheme().alphabet().left(7);
        const QString key = scheme().key();
        const QString scrambled = substitute(text, key);
        QCOMPARE(scrambled.size(), text.size());
        // Only checks that at least one character changed.
        QVERIFY(scrambled != text);
        QVERIFY(allInAlphabet(scrambled));
        QCOMPARE(unsubstitute(scrambled, key), text);
        // Character i goes through the row of key character i mod 16.
        const int row = scheme().indexOf(key.at(20 % 16));
        // Index 20 uses key character 4. That character's alphabet index picks the row, and the
        // plain character's index picks the column.
        QCOMPARE(scrambled.at(20), scheme().table().at(row).at(scheme().indexOf(text.at(20))));
    }

    // substitute and unsubstitute must both throw SubstitutionError with these messages: one for
    // empty text or key, one for a character outside the alphabet in either argument.
    void substitutionFailures_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        const QString valid = scheme().alphabet().left(5);
        QTest::newRow("empty text") << "" << valid << "Null or empty string or input";
        QTest::newRow("empty key") << valid << ""
                                   << "Null or empty string or input";
        QTest::newRow("foreign text") << valid + "-" << valid << "Invalid character.";
        QTest::newRow("foreign key") << valid << "-" + valid << "Invalid character.";
    }
    void substitutionFailures() {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, message);
        for (const auto &routine :
             {std::function<QString()>([&] { return substitute(text, key); }),
              std::function<QString()>([&] { return unsubstitute(text, key); })}) {
            try {
                // Reaching QFAIL means the routine returned instead of throwing.
                routine();
                QFAIL("no exception");
            } catch (const SubstitutionError &e) {
                QCOMPARE(e.message(), message);
            }
        }
    }

    // makeSalt gives random output, so fifty draws are each checked for length 4 and alphabet
    // membership.
    void saltIsFourAlphabetCharacters() {
        for (int i = 0; i < 50; ++i) {
            const QString salt = makeSalt();
            QCOMPARE(salt.size(), 4);
            QVERIFY(allInAlphabet(salt));
        }
    }

    // The plain text is 32 characters. The key comes first, left-padded with '0' or cut to 8
    // characters. Then user plus offset as 8 uppercase hex digits, then ticket plus offset as 16.
    // For the negative ticket, -1 - offset + offset is -1, whose 32-bit pattern FFFFFFFF is
    // written as 00000000FFFFFFFF.
    void plainTextLayout_data() {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("ticket");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("keyField");
        QTest::addColumn<quint32>("userWritten");
        QTest::addColumn<quint32>("ticketWritten");
        const int offset = scheme().offset();
        QTest::newRow("short key padded")
            << 1 << 2 << "ABCDE"
            << "000ABCDE" << quint32(1 + offset) << quint32(2 + offset);
        QTest::newRow("long key cut") << 1 << 2 << "ABCDEFGHIJKL"
                                      << "ABCDEFGH" << quint32(1 + offset) << quint32(2 + offset);
        QTest::newRow("empty key") << 0 << 0 << ""
                                   << "00000000" << quint32(offset) << quint32(offset);
        // User 255 - offset plus the offset is 255, so the user field is expected as 000000FF.
        QTest::newRow("255 written as FF") << 255 - offset << 9 << "KEY"
                                           << "00000KEY" << 255u << quint32(9 + offset);
        QTest::newRow("negative ticket") << 5 << -1 - offset << "K"
                                         << "0000000K" << quint32(5 + offset) << 0xFFFFFFFFu;
        // Ticket plus offset wraps around in 32 bits and is written as that bit pattern.
        QTest::newRow("ticket wraps past the largest")
            << 5 << std::numeric_limits<int>::max() << "K"
            << "0000000K" << quint32(5 + offset)
            << quint32(std::numeric_limits<int>::max()) + quint32(offset);
    }
    void plainTextLayout() {
        QFETCH(int, user);
        QFETCH(int, ticket);
        QFETCH(QString, key);
        QFETCH(QString, keyField);
        QFETCH(quint32, userWritten);
        QFETCH(quint32, ticketWritten);
        const QString plain = ProtocolAuthority::plainText(user, ticket, key);
        QCOMPARE(plain.size(), 32);
        QCOMPARE(plain.left(8), keyField);
        // The expected hex is rebuilt from the unsigned written values, so each field is compared
        // with leading '0' padding.
        QCOMPARE(plain.mid(8, 8),
                 QString::number(userWritten, 16).toUpper().rightJustified(8, '0'));
        QCOMPARE(plain.mid(16),
                 QString::number(ticketWritten, 16).toUpper().rightJustified(16, '0'));
    }

    // Every row must survive encode then decode with user and ticket recovered exactly, negative
    // values and int extremes included. The key comes back only as its padded or cut 8-character
    // field.
    void tokenRoundTrip_data() {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("ticket");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("keyField");
        constexpr int max = std::numeric_limits<int>::max();
        QTest::newRow("ordinary") << 12 << 123456 << "DEMO7077"
                                  << "DEMO7077";
        QTest::newRow("short key") << 1 << 1 << "AB12C"
                                   << "000AB12C";
        QTest::newRow("long key") << 77 << 99 << "ABCDEFGHIJKL"
                                  << "ABCDEFGH";
        QTest::newRow("zeros") << 0 << 0 << ""
                               << "00000000";
        QTest::newRow("largest ticket") << 3 << max - 9215 - scheme().offset() << "KEY"
                                        << "00000KEY";
        QTest::newRow("negative") << -5 << -123456 << "KEY"
                                  << "00000KEY";
        // The ticket plus offset wraps in 32 bits, as in plainTextLayout, yet the ticket getter
        // still returns the original int.
        QTest::newRow("extremes") << std::numeric_limits<int>::min() << max << "KEY"
                                  << "00000KEY";
    }
    void tokenRoundTrip() {
        QFETCH(int, user);
        QFETCH(int, ticket);
        QFETCH(QString, key);
        QFETCH(QString, keyField);
        const QString token = ProtocolAuthority::encode(user, ticket, key);
        QCOMPARE(token.size(), 56);
        QVERIFY(allInAlphabet(token));
        // decode returns the plain text, not the fields; the getters below parse each field out of
        // it.
        const QString plain = ProtocolAuthority::decode(token);
        QCOMPARE(plain, ProtocolAuthority::plainText(user, ticket, key));
        QCOMPARE(ProtocolAuthority::activationKey(plain), keyField);
        QCOMPARE(ProtocolAuthority::user(plain), user);
        QCOMPARE(ProtocolAuthority::ticket(plain), ticket);
    }

    // Four encodings of one input must not all be equal, while each decodes to the same plain
    // text, so encode adds material that decode discards.
    void encodingsOfTheSameInputDiffer() {
        QSet<QString> tokens;
        for (int i = 0; i < 4; ++i) {
            const QString token = ProtocolAuthority::encode(5, 77, "DEMO7077");
            QCOMPARE(ProtocolAuthority::decode(token),
                     ProtocolAuthority::plainText(5, 77, "DEMO7077"));
            tokens.insert(token);
        }
        QVERIFY(tokens.size() > 1);
    }

    // Texts of any length other than 32 give an empty key and zero user and ticket. In a
    // 32-character text, a blank in the user field or non-hex ticket digits gives zero for that
    // field.
    void fieldsOfTextsThatAreNotPlainTexts() {
        for (const QString &text : {QString(), QString(31, u'0'), QString(33, u'0')}) {
            QCOMPARE(ProtocolAuthority::activationKey(text), QString());
            QCOMPARE(ProtocolAuthority::user(text), 0);
            QCOMPARE(ProtocolAuthority::ticket(text), 0);
        }
        const QString notHex =
            QStringLiteral("ABCDEFGH") + QStringLiteral("0000 0FF") + QString(16, u'x');
        QCOMPARE(ProtocolAuthority::user(notHex), 0);
        QCOMPARE(ProtocolAuthority::ticket(notHex), 0);
    }

    // decode refuses empty text, a 4-character prefix, and a token with a foreign character in its
    // first or last position, each with SubstitutionError.
    void decodeRefusesWhatIsNoToken() {
        const QString token = ProtocolAuthority::encode(1, 2, "K");
        QVERIFY_THROWS_EXCEPTION(SubstitutionError, ProtocolAuthority::decode(QString()));
        QVERIFY_THROWS_EXCEPTION(SubstitutionError, ProtocolAuthority::decode(token.left(4)));
        QVERIFY_THROWS_EXCEPTION(SubstitutionError, ProtocolAuthority::decode("!" + token.mid(1)));
        QVERIFY_THROWS_EXCEPTION(SubstitutionError,
                                 ProtocolAuthority::decode(token.chopped(1) + "!"));
    }
};

QTEST_GUILESS_MAIN(TestProtocolAuthority)
#include "TestProtocolAuthority.moc"
