#include "core/Utf8Text.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTest>

// The quick block scans against the careful character-by-character reading: over any bytes,
// the checked start must be the careful one, and what the decoder takes a start of it,
// decoded alike.
class TestUtf8Text : public QObject {
    Q_OBJECT

private slots:
    void blocksAgreeWithTheCarefulPath_data();
    void blocksAgreeWithTheCarefulPath();
    void neverPassesTheUnitsAsked();
    void stopsBeforeAFaultDeepInLongText_data();
    void stopsBeforeAFaultDeepInLongText();
};

namespace {

// Characters of every length, and bytes that are no character or not where they stand.
const QList<QByteArray> Pieces = {"a",
                                  "<",
                                  "\x7F",
                                  "\xC3\xA1",
                                  "\xC5\xBE",
                                  "\xC2\x80",
                                  "\xDF\xBF",
                                  "\xE2\x82\xAC",
                                  "\xEF\xBB\xBF",
                                  "\xF0\x9F\x98\x80",
                                  "\xF4\x8F\xBF\xBF"};
const QList<QByteArray> Faults = {"\x80",
                                  "\xBF",
                                  "\xC0\xAF",
                                  "\xC1\xBF",
                                  "\xC3",
                                  "\xE2\x82",
                                  "\xED\xA0\x80",
                                  "\xE0\x80\x80",
                                  "\xF0\x80\x80\x80",
                                  "\xF4\x90\x80\x80",
                                  "\xF5\x80\x80\x80",
                                  "\xFF"};

QByteArray randomText(QRandomGenerator &random, int length, int faultPercent, int twoBytePercent) {
    QByteArray text;
    while (text.size() < length) {
        const int roll = static_cast<int>(random.bounded(100));
        if (roll < faultPercent)
            text += Faults.at(random.bounded(Faults.size()));
        else if (roll < faultPercent + twoBytePercent)
            text += Pieces.at(3 + random.bounded(4));
        else if (roll < 97)
            text += Pieces.at(random.bounded(3));
        else
            text += Pieces.at(random.bounded(Pieces.size()));
    }
    return text;
}

// As the message reader decodes: a byte order mark is text like any other.
QString carefullyDecoded(const QByteArray &utf8) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(utf8);
}

// The careful reading itself, one character after another: the longest start of whole,
// allowed characters, ending once it holds units code units.
Utf8Prefix carefulPrefix(const QByteArray &text, qsizetype units) {
    Utf8Prefix prefix;
    while (prefix.units < units && prefix.bytes < text.size()) {
        Utf8Character character;
        qsizetype at = prefix.bytes;
        if (!character.start(static_cast<unsigned char>(text.at(at++))))
            break;
        while (character.missing() > 0 && at < text.size() &&
               character.add(static_cast<unsigned char>(text.at(at))))
            ++at;
        if (character.missing() > 0 || !character.isAllowed())
            break;
        prefix.bytes = at;
        prefix.units += character.units();
    }
    return prefix;
}

void checkAgainstCarefulPath(const QByteArray &text, qsizetype units) {
    QString decoded(std::min(units, text.size()), Qt::Uninitialized);
    const Utf8Prefix quick =
        decodeWellFormedStart(text, units, reinterpret_cast<char16_t *>(decoded.data()));
    decoded.truncate(quick.units);
    const Utf8Prefix careful = carefulPrefix(text, units);
    const Utf8Prefix found = wellFormedPrefix(text, units);
    QCOMPARE(found.bytes, careful.bytes);
    QCOMPARE(found.units, careful.units);
    QCOMPARE(decodeWellFormed(text.first(careful.bytes)),
             carefullyDecoded(text.first(careful.bytes)));
    QVERIFY2(quick.bytes <= careful.bytes, "decoded past what the careful path accepts");
    // Any bytes, malformed ones included, decode as Qt's decoder decodes them.
    QString any(text.size(), Qt::Uninitialized);
    const char16_t *end = decodeUtf8(text, reinterpret_cast<char16_t *>(any.data()));
    any.truncate(end - reinterpret_cast<const char16_t *>(any.constData()));
    QCOMPARE(any, carefullyDecoded(text));
    QVERIFY(quick.units <= units);
    const QByteArray taken = text.first(quick.bytes);
    // Ends between whole characters of the careful path's start.
    QCOMPARE(carefulPrefix(taken, quick.units).bytes, quick.bytes);
    QCOMPARE(decoded, carefullyDecoded(taken));
}

} // namespace

void TestUtf8Text::blocksAgreeWithTheCarefulPath_data() {
    QTest::addColumn<int>("faultPercent");
    QTest::addColumn<int>("twoBytePercent");
    QTest::newRow("well-formed, mostly ASCII") << 0 << 10;
    QTest::newRow("well-formed, mostly two-byte") << 0 << 70;
    QTest::newRow("a rare fault") << 1 << 30;
    QTest::newRow("many faults") << 10 << 30;
}

void TestUtf8Text::blocksAgreeWithTheCarefulPath() {
    QFETCH(int, faultPercent);
    QFETCH(int, twoBytePercent);
    QRandomGenerator random(20261214);
    for (int round = 0; round < 2000; ++round) {
        const QByteArray text = randomText(random, 1 + static_cast<int>(random.bounded(300)),
                                           faultPercent, twoBytePercent);
        const qsizetype units = random.bounded(2) ? text.size() : random.bounded(text.size() + 1);
        checkAgainstCarefulPath(text, units);
        // Every block alignment, for blocks of sixteen and of thirty-two bytes.
        checkAgainstCarefulPath(text.sliced(round % std::min<qsizetype>(32, text.size())), units);
    }
}

void TestUtf8Text::neverPassesTheUnitsAsked() {
    // A block that ends in a character of two units, and as many units asked as fit up to it,
    // for blocks of sixteen and of thirty-two bytes.
    for (const int before : {15, 31}) {
        const QByteArray text = QByteArray(before, 'a') + "\xF0\x9F\x98\x80" + QByteArray(60, 'b');
        for (qsizetype units = 0; units <= 90; ++units)
            checkAgainstCarefulPath(text, units);
    }
}

void TestUtf8Text::stopsBeforeAFaultDeepInLongText_data() {
    QTest::addColumn<QByteArray>("fault");
    for (const QByteArray &fault : Faults)
        QTest::newRow(fault.toHex().constData()) << fault;
}

void TestUtf8Text::stopsBeforeAFaultDeepInLongText() {
    QFETCH(QByteArray, fault);
    const QByteArray good = QStringLiteral("Opakování: sčítání zlomků. ").repeated(8).toUtf8();
    // The fault at each place of a block, after a two-byte character or ASCII.
    for (int shift = 0; shift < 36; ++shift) {
        const QByteArray text = good + QByteArray(shift, 'x') + fault + good;
        const Utf8Prefix checked = wellFormedPrefix(text, text.size());
        QCOMPARE(checked.bytes, good.size() + shift);
        QCOMPARE(checked.units, carefulPrefix(text, text.size()).units);
        QString decoded(text.size(), Qt::Uninitialized);
        const Utf8Prefix quick =
            decodeWellFormedStart(text, text.size(), reinterpret_cast<char16_t *>(decoded.data()));
        QVERIFY(quick.bytes <= good.size() + shift);
        // Most of the good start is decoded quickly where the processor allows.
        if (quick.bytes > 0)
            QVERIFY(quick.bytes > good.size() / 2);
        decoded.truncate(quick.units);
        QCOMPARE(decoded, carefullyDecoded(text.first(quick.bytes)));
    }
}

QTEST_GUILESS_MAIN(TestUtf8Text)
#include "TestUtf8Text.moc"
