/*
 * Tests the message framing over MemoryChannel, with no sockets involved. A Transmitter with a
 * SocketWriter builds requests and answers, and the tests compare the exact bytes, pieces, flushes
 * and log lines that reach the channel. A Receiver with a SocketReader parses answers and
 * requests, reporting health code, method, fields and body. Each test also checks how much input
 * is left unread, so the position after a failure is tested as well. Most receive cases come from
 * a data table and run at several buffer sizes, so that characters and blocks are split at many
 * places.
 */
#include "MemoryChannel.h"

#include "transport/MessageFraming.h"
#include "transport/Receiver.h"
#include "transport/SocketReader.h"
#include "transport/SocketWriter.h"
#include "transport/Transmitter.h"

#include <QtTest>

#include <functional>

namespace {

// Returns the message of an Exception thrown by action, or an empty string when nothing was
// thrown. Other exception types pass through to the test.
QString errorOf(const std::function<void()> &action) {
    try {
        action();
    } catch (const Exception &e) {
        return e.message();
    }
    return QString();
}

// 18 bytes, a line feed and 14 bytes make 33, which is the Content-Size expected below.
const QByteArray Hello = "Client: VM/Windows\nVersion: 3.0.0";

} // namespace

class TestFraming : public QObject {
    Q_OBJECT

private slots:
    void transmitRequest();
    void transmitAnswer_data();
    void transmitAnswer();
    void bodyInPieces();
    void pieceKeepsSurrogatePairWhole();
    void writerLogShowsMessageLineByLine();
    void contractBreaks_data();
    void contractBreaks();
    void receiveAnswer_data();
    void receiveAnswer();
    void receiveRequest();
    void answerModeIgnoresConnection();
    void readerLogEntries();
    void emptyLongReadTouchesNothing();
    void silentPeerTimesOutInBody();
};

// Client-type and Client-version come from the Transmitter itself, not from the body, which names
// a different version. Connection is keep because the last argument is true.
void TestFraming::transmitRequest() {
    MemoryChannel channel;
    SocketWriter writer(&channel);
    Transmitter transmitter(QStringLiteral("Windows peer"),
                            QStringLiteral("Windows 7/2008 server R2"));
    transmitter.performRequest(QString::fromUtf8(Hello), QStringLiteral("HELLO"), true);
    transmitter.transmit(&writer);

    QCOMPARE(channel.sent(), QByteArray("BRINDLE/1 HELLO\n"
                                        "Client-type: VMW\n"
                                        "Client-version: 3.1.2\n"
                                        "Content-Size: 33\n"
                                        "Connection: keep\n"
                                        "Peer-type: Windows peer\n"
                                        "Peer-OS: Windows 7/2008 server R2\n"
                                        "\n") +
                                 Hello);
    // Header and body reach the channel with a single flush.
    QCOMPARE(channel.flushes(), 1);
}

void TestFraming::transmitAnswer_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("peerType");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("expected");

    // Code 100 is written with the name OK_SUCCESS. With an empty peer type, no Peer-type line is
    // written.
    QTest::newRow("success") << 100 << QString() << QStringLiteral("ok")
                             << QByteArray("BRINDLE/1 100 OK_SUCCESS\nContent-Size: 2\n\nok");
    // A code with no name keeps the space after it and ends the line there.
    QTest::newRow("code outside the table")
        << 999 << QString() << QString() << QByteArray("BRINDLE/1 999 \nContent-Size: 0\n\n");
    // Czech letters: six characters, eight bytes; the size counts the characters.
    QTest::newRow("size in UTF-16 units")
        << 203 << QStringLiteral("Server") << QStringLiteral("čtvrtý")
        << QByteArray("BRINDLE/1 203 SRV_AUTHORIZATION_FAILED\nContent-Size: 6\n"
                      "Peer-type: Server\n\n") +
               QStringLiteral("čtvrtý").toUtf8();
}

void TestFraming::transmitAnswer() {
    QFETCH(int, code);
    QFETCH(QString, peerType);
    QFETCH(QString, body);
    QFETCH(QByteArray, expected);

    MemoryChannel channel;
    SocketWriter writer(&channel);
    Transmitter transmitter(peerType, QString());
    transmitter.performResponse(body, code);
    transmitter.transmit(&writer);
    QCOMPARE(channel.sent(), expected);
}

void TestFraming::bodyInPieces() {
    MemoryChannel channel;
    SocketWriter writer(&channel);
    // 5000 units go out as 2048, 2048 and 904, the most a piece can hold, in order.
    writer.longWrite(QString(5000, QLatin1Char('x')));
    QList<qsizetype> sizes;
    for (const QByteArray &piece : channel.writes())
        sizes.append(piece.size());
    QCOMPARE(sizes, (QList<qsizetype>{2048, 2048, 904}));

    // An empty body writes no piece at all; the count stays at 3.
    writer.longWrite(QString());
    QCOMPARE(channel.writes().size(), 3);
}

void TestFraming::pieceKeepsSurrogatePairWhole() {
    // 2047 units and then a surrogate pair: a piece of 2048 would cut the pair in half. The piece
    // therefore ends before it, and the last piece holds the pair and "b".
    const QString body = QString(2047, QLatin1Char('a')) + QStringLiteral("\U0001F600b");
    MemoryChannel channel;
    SocketWriter writer(&channel);
    Transmitter transmitter{QString(), QString()};
    transmitter.performResponse(body, 100);
    transmitter.transmit(&writer);
    QCOMPARE(channel.writes().last(), QStringLiteral("\U0001F600b").toUtf8());

    // The reader counts the pair as two units, as the sender did.
    MemoryChannel input(channel.sent());
    SocketReader reader(&input);
    Receiver receiver(false);
    // Content-Size counts 2047 + 2 + 1 = 2050 units, and reading that many gives back the same
    // text.
    QCOMPARE(receiver.receive(&reader), body);
}

void TestFraming::writerLogShowsMessageLineByLine() {
    MemoryChannel channel;
    SocketWriter writer(&channel);
    QStringList log{QStringLiteral("earlier")};
    writer.setLog(&log);
    Transmitter transmitter(QStringLiteral("Windows peer"), QString());
    transmitter.performRequest(QString(5000, QLatin1Char('x')), QStringLiteral("STOP"), false);
    transmitter.transmit(&writer);

    // Earlier entries stay. Each header line is an entry without its line end, the blank line is
    // an empty entry, and the body appears in the same 2048-unit pieces as written. Connection is
    // close because the request was made with false.
    QCOMPARE(log, (QStringList{
                      QStringLiteral("earlier"), QStringLiteral("BRINDLE/1 STOP"),
                      QStringLiteral("Client-type: VMW"), QStringLiteral("Client-version: 3.1.2"),
                      QStringLiteral("Content-Size: 5000"), QStringLiteral("Connection: close"),
                      QStringLiteral("Peer-type: Windows peer"), QString(),
                      QString(2048, QLatin1Char('x')), QString(2048, QLatin1Char('x')),
                      QString(904, QLatin1Char('x'))}));
}

void TestFraming::contractBreaks_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    // kind 0 is a null writer, kind 1 a request with no method, kind 2 a null reader.
    QTest::newRow("null writer") << 0 << QStringLiteral("No writer (null)");
    QTest::newRow("nothing to transmit") << 1 << QStringLiteral("Uninitialized transmitter.");
    QTest::newRow("null reader") << 2 << QStringLiteral("No reader (null)");
}

void TestFraming::contractBreaks() {
    QFETCH(int, kind);
    QFETCH(QString, message);
    MemoryChannel channel;
    SocketWriter writer(&channel);
    try {
        if (kind == 0) {
            Transmitter transmitter{QString(), QString()};
            transmitter.performRequest(QString(), QStringLiteral("HELLO"), true);
            transmitter.transmit(nullptr);
        } else if (kind == 1) {
            Transmitter transmitter{QString(), QString()};
            transmitter.performRequest(QStringLiteral("body"), QString(), true);
            transmitter.transmit(&writer);
        } else {
            Receiver(false).receive(nullptr);
        }
        // Reached only when no AssertionFailed was thrown.
        QFAIL("no assertion failure");
    } catch (const AssertionFailed &e) {
        QCOMPARE(e.message(), message);
    }
    // Each broken contract must be caught before any byte is written.
    QVERIFY(channel.written().isEmpty());
}

void TestFraming::receiveAnswer_data() {
    // rest is the input left unread after receive, checked for failures too. error is empty for
    // rows that must succeed.
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("rest");
    QTest::addColumn<QString>("error");

    const QByteArray ok = "BRINDLE/1 100 OK_SUCCESS\n";
    const QString none;
    // The message expected for every body that is not valid UTF-8.
    const QString invalidText =
        QStringLiteral("Zpráva obsahuje neplatný text.\nText není v kódování UTF-8.");
    QTest::newRow("minimal answer") << ok + "Content-Size: 0\n\n"
                                    << 100 << none << QByteArray() << none;
    // The protocol name is matched without case, and neither the version nor the reason text is
    // checked.
    QTest::newRow("token without case, any version")
        << QByteArray("brindle/9 100 X\nContent-Size: 0\n\n") << 100 << none << QByteArray()
        << none;
    QTest::newRow("code outside the table")
        << QByteArray("BRINDLE/1 999\nContent-Size: 0\n\n") << 999 << none << QByteArray() << none;
    // Quotes around the code are removed before it is parsed.
    QTest::newRow("quoted words") << QByteArray(
                                         "BRINDLE/1 \"203\" \"SRV AUTH\"\nContent-Size: 0\n\n")
                                  << 203 << none << QByteArray() << none;
    QTest::newRow("first line without a code")
        << QByteArray("BRINDLE/1\nContent-Size: 0\n\n") << 0 << none << QByteArray()
        << QStringLiteral("Invalid protocol header");
    QTest::newRow("code not an integer")
        << QByteArray("BRINDLE/1 1x0 OK\nContent-Size: 0\n\n") << 0 << none << QByteArray()
        << QStringLiteral("Invalid protocol header");
    QTest::newRow("other protocol")
        << QByteArray("OTHER/1 100 OK_SUCCESS\nContent-Size: 0\n\n") << 0 << none << QByteArray()
        << QStringLiteral("Invalid protocol name");
    // With no Content-Size field, the size value is empty, and the error shows it as ''.
    QTest::newRow("no size field")
        << ok + "Peer-type: x\n\n"
        << 0 << none << QByteArray() << QStringLiteral("Invalid message size ''");
    // The raw value keeps its leading blank, as the quotes in the message show.
    QTest::newRow("size not an integer")
        << ok + "Content-Size: abc\n\n"
        << 0 << none << QByteArray() << QStringLiteral("Invalid message size ' abc'");
    // Leading blanks are skipped but a trailing one is not. The body is left unread because the
    // header already failed.
    QTest::newRow("blank after the size")
        << ok + "Content-Size: 3 \n\nabc" << 0 << none << QByteArray("abc")
        << QStringLiteral("Invalid message size ' 3 '");
    QTest::newRow("leading blanks skipped") << ok + "Content-Size:    3\n\nabcd" << 100
                                            << QStringLiteral("abc") << QByteArray("d") << none;
    QTest::newRow("names without case")
        << ok + "content-SIZE: 3\n\nabc" << 100 << QStringLiteral("abc") << QByteArray() << none;
    // A repeated field replaces the earlier value.
    QTest::newRow("later field wins") << ok + "Content-Size: 9\nContent-Size: 3\n\nabc" << 100
                                      << QStringLiteral("abc") << QByteArray() << none;
    // An empty value, and below a line with no colon, erase the earlier size instead of keeping
    // it.
    QTest::newRow("empty value erases")
        << ok + "Content-Size: 3\nContent-Size:\n\nabc" << 0 << none << QByteArray("abc")
        << QStringLiteral("Invalid message size ''");
    QTest::newRow("line without colon erases")
        << ok + "Content-Size: 3\nContent-Size\n\nabc" << 0 << none << QByteArray("abc")
        << QStringLiteral("Invalid message size ''");
    // The value is cut at the next colon, so " 3" is used and "de" stays unread.
    QTest::newRow("value ends at the next colon")
        << ok + "Content-Size: 3: 5\n\nabcde" << 100 << QStringLiteral("abc") << QByteArray("de")
        << none;
    // A negative size reads no body and succeeds with empty text.
    QTest::newRow("negative size reads nothing")
        << ok + "Content-Size: -4\n\nabc" << 100 << none << QByteArray("abc") << none;
    QTest::newRow("CR LF lines, bare LF ends the header")
        << QByteArray("BRINDLE/1 100 OK_SUCCESS\r\nContent-Size: 3\r\n\nabc") << 100
        << QStringLiteral("abc") << QByteArray() << none;
    // A line holding only CR is not blank, so the header runs on through "abc" to the bare LF
    // pair, and the 3 units read are "xyz".
    QTest::newRow("CR LF CR LF does not end the header")
        << QByteArray("BRINDLE/1 100 OK_SUCCESS\r\nContent-Size: 3\r\n\r\nabc\n\nxyz") << 100
        << QStringLiteral("xyz") << QByteArray() << none;
    QTest::newRow("one LF before the first line") << "\n" + ok + "Content-Size: 0\n\n"
                                                  << 100 << none << QByteArray() << none;
    // One leading line feed is skipped. A second makes an empty header, which fails and leaves the
    // real message unread.
    QTest::newRow("two LFs before the first line") << "\n\n" + ok + "Content-Size: 0\n\n"
                                                   << 0 << none << ok + "Content-Size: 0\n\n"
                                                   << QStringLiteral("No data received");
    // 15 bytes of field, a line feed, the NUL and "ab" make 19. The NUL ends the header like a
    // blank line.
    QTest::newRow("NUL ends the header") << ok + QByteArray("Content-Size: 2\n\0ab", 19) << 100
                                         << QStringLiteral("ab") << QByteArray() << none;
    // 20 bytes: the NUL comes before the line feed, so the size line is dropped unfinished and
    // "\n\nab" stays unread.
    QTest::newRow("NUL drops the unfinished line")
        << ok + QByteArray("Content-Size: 2\0\n\nab", 20) << 0 << none << QByteArray("\n\nab")
        << QStringLiteral("Invalid message size ''");
    QTest::newRow("NUL first") << QByteArray(1, '\0') + ok << 0 << none << ok
                               << QStringLiteral("No data received");
    QTest::newRow("non-ASCII header byte")
        << ok + "Content-Size: 1\xC3\xA9\n\nx" << 0 << none << QByteArray("x")
        << QStringLiteral("Invalid message size ' 1?\?'");
    // Six characters are eight UTF-8 bytes. The size counts the six UTF-16 units, so "!" stays
    // unread.
    QTest::newRow("size counts UTF-16 units")
        << ok + "Content-Size: 6\n\n" + QStringLiteral("čtvrtý!").toUtf8() << 100
        << QStringLiteral("čtvrtý") << QByteArray("!") << none;
    // "a" and the pair make 3 units.
    QTest::newRow("pair counts two units") << ok + "Content-Size: 3\n\na\xF0\x9F\x98\x80" << 100
                                           << QStringLiteral("a\U0001F600") << QByteArray() << none;
    // The pair starts at unit 1 and would end at unit 2, past the announced 1, hence "(2/1)".
    QTest::newRow("character across the announced end")
        << ok + "Content-Size: 1\n\n\xF0\x9F\x98\x80" << 0 << none << QByteArray()
        << QStringLiteral("Unexpected end of data (2/1)");
    // C3 needs a continuation byte, and 0x28 is not one.
    QTest::newRow("malformed UTF-8")
        << ok + "Content-Size: 2\n\n\xC3\x28" << 0 << none << QByteArray() << invalidText;
    QTest::newRow("overlong UTF-8")
        << ok + "Content-Size: 1\n\n\xC0\xAF" << 0 << none << QByteArray() << invalidText;
    {
        const QString text =
            QStringLiteral("Opakování: sčítání a odčítání zlomků, úloha č. 7. ").repeated(40);
        // The size is the text's UTF-16 length, so one trailing "x" must remain after the body.
        QTest::newRow("long text of mixed characters")
            << ok + "Content-Size: " + QByteArray::number(text.size()) + "\n\n" + text.toUtf8() +
                   "x"
            << 100 << text << QByteArray("x") << none;
    }
    {
        const QByteArray text = QStringLiteral("Opakování: sčítání a odčítání zlomků, úloha č. 7. ")
                                    .repeated(9)
                                    .toUtf8();
        // The size exceeds what follows. Reading stops right after the bad sequence, so "yz" stays
        // unread, and the rows below check the same stop point.
        QTest::newRow("overlong two bytes deep in long mixed text")
            << ok + "Content-Size: 999\n\n" + text + "\xC0\xAFyz" << 0 << none << QByteArray("yz")
            << invalidText;
        QTest::newRow("lone continuation deep in long mixed text")
            << ok + "Content-Size: 999\n\n" + text + "\x80yz" << 0 << none << QByteArray("yz")
            << invalidText;
    }
    QTest::newRow("malformed after a long ASCII run")
        << ok + "Content-Size: 30\n\nabcdefghijklmnopqrstuvwx\xFFyz" << 0 << none
        << QByteArray("yz") << invalidText;
    // A byte order mark is not dropped: it counts as one unit and appears in the text.
    QTest::newRow("byte order mark kept")
        << ok + "Content-Size: 2\n\n\xEF\xBB\xBF" + "a" << 100
        << QString(QChar(0xFEFF)) + QLatin1Char('a') << QByteArray() << none;
    QTest::newRow("beyond U+10FFFF")
        << ok + "Content-Size: 3\n\nab\xF4\x90\x80\x80" << 0 << none << QByteArray() << invalidText;
    QTest::newRow("overlong in three bytes") << ok + "Content-Size: 2\n\na\xE0\x80\x80"
                                                     "b"
                                             << 0 << none << QByteArray("b") << invalidText;
    QTest::newRow("overlong in four bytes") << ok + "Content-Size: 2\n\na\xF0\x80\x80\x80"
                                                    "b"
                                            << 0 << none << QByteArray("b") << invalidText;
    // ED A0 80 would encode a surrogate, which UTF-8 does not allow.
    QTest::newRow("surrogate code point")
        << ok + "Content-Size: 2\n\na\xED\xA0\x80" << 0 << none << QByteArray() << invalidText;
    // The peer closes after 2 of the 5 announced units.
    QTest::newRow("peer closes inside the body")
        << ok + "Content-Size: 5\n\nab" << 0 << none << QByteArray()
        << QStringLiteral("The connection was closed by the peer.");
    QTest::newRow("peer closes inside the header")
        << QByteArray("BRINDLE/1 100") << 0 << none << QByteArray()
        << QStringLiteral("The connection was closed by the peer.");
}

void TestFraming::receiveAnswer() {
    QFETCH(QByteArray, input);
    QFETCH(int, code);
    QFETCH(QString, body);
    QFETCH(QByteArray, rest);
    QFETCH(QString, error);

    // The whole input in one buffer, in buffers small enough to split every character, and in
    // buffers that cut long text at ever other places of a block.
    for (const qsizetype bufferSize : {0, 1, 2, 3, 37}) {
        // Every row runs at buffer sizes 0, 1, 2, 3 and 37. A size of 0 hands out the whole input
        // at once.
        MemoryChannel channel(input, MemoryChannel::End::Closed, bufferSize);
        SocketReader reader(&channel);
        Receiver receiver(false);
        QString received;
        QCOMPARE(errorOf([&] { received = receiver.receive(&reader); }), error);
        if (error.isEmpty()) {
            QCOMPARE(receiver.healthCode(), code);
            QCOMPARE(received, body);
            // Stays 0 for every successful row, including the one with version 9.
            QCOMPARE(receiver.protocolVersion(), 0);
        }
        // The unread input is compared for failing rows too, so the point where parsing stops is
        // fixed.
        QCOMPARE(channel.remainingInput(), rest);

        // Kept in UTF-8, the body is the same text and the connection is left alike.
        MemoryChannel again(input, MemoryChannel::End::Closed, bufferSize);
        SocketReader againReader(&again);
        QByteArray received8;
        // receiveUtf8 must fail with the same message and stop at the same place as receive.
        QCOMPARE(errorOf([&] { received8 = Receiver(false).receiveUtf8(&againReader); }), error);
        if (error.isEmpty())
            QCOMPARE(received8, body.toUtf8());
        QCOMPARE(again.remainingInput(), rest);
    }
}

void TestFraming::receiveRequest() {
    MemoryChannel channel;
    SocketWriter writer(&channel);
    Transmitter transmitter(QStringLiteral("Windows peer"), QStringLiteral("Windows 8"));
    transmitter.performRequest(QStringLiteral("<tarvel/>"), QStringLiteral("DNES_VYUCUJI"), true);
    transmitter.transmit(&writer);
    transmitter.performRequest(QString(), QStringLiteral("STOP"), false);
    transmitter.transmit(&writer);

    // Two valid requests are followed by two broken ones: the first has no method on its line, the
    // second has method X and no size.
    MemoryChannel input(channel.sent() + "BRINDLE/1\nContent-Size: 0\n\n" +
                        "BRINDLE/1 X\nPeer-OS: Windows: 10\n\n");
    SocketReader reader(&input);
    Receiver first(true);
    QCOMPARE(first.receive(&reader), QStringLiteral("<tarvel/>"));
    QCOMPARE(first.method(), QStringLiteral("DNES_VYUCUJI"));
    QVERIFY(first.keepAlive());
    // Field values are kept raw, with the blank after the colon.
    QCOMPARE(first.peerType(), QStringLiteral(" Windows peer"));
    QCOMPARE(first.peerOS(), QStringLiteral(" Windows 8"));

    Receiver second(true);
    QCOMPARE(second.receive(&reader), QString());
    QCOMPARE(second.method(), QStringLiteral("STOP"));
    QVERIFY(!second.keepAlive());

    Receiver third(true);
    QCOMPARE(errorOf([&] { third.receive(&reader); }), QStringLiteral("Invalid protocol header"));

    Receiver fourth(true);
    // The method is already taken from the request line when the size check fails.
    QCOMPARE(errorOf([&] { fourth.receive(&reader); }), QStringLiteral("Invalid message size ''"));
    QCOMPARE(fourth.method(), QStringLiteral("X"));
    // Field names become lower-case keys, and the value ends at its second colon.
    QCOMPARE(HeaderFields(MessageFraming::parseHeaderLines(
                              {QStringLiteral("X"), QStringLiteral("Peer-OS: Windows: 10")}))
                 .value(QStringLiteral("peer-os")),
             QStringLiteral(" Windows"));
}

void TestFraming::answerModeIgnoresConnection() {
    MemoryChannel channel("BRINDLE/1 100 OK_SUCCESS\nConnection: keep\nContent-Size: 0\n\n");
    SocketReader reader(&channel);
    Receiver receiver(false);
    receiver.receive(&reader);
    // In answer mode, Connection: keep does not set keepAlive, and no method is read.
    QVERIFY(!receiver.keepAlive());
    QCOMPARE(receiver.method(), QString());

    // Not reachable through receive (an empty header is "No data received" first).
    QCOMPARE(errorOf([&] { receiver.parseAnswerLine({}); }),
             QStringLiteral("Missing protocol header"));
    QCOMPARE(errorOf([&] { Receiver(true).parseRequestLine({}); }),
             QStringLiteral("Missing protocol header"));
}

void TestFraming::readerLogEntries() {
    {
        MemoryChannel channel("BRINDLE/1 100 OK_SUCCESS\nContent-Size: 0\n\n");
        SocketReader reader(&channel);
        QStringList log;
        reader.setLog(&log);
        Receiver(false).receive(&reader);
        // The header is logged as one entry with CR LF line ends even though the input used bare
        // LF, and the blank line is left out.
        QCOMPARE(log,
                 QStringList{QStringLiteral("BRINDLE/1 100 OK_SUCCESS\r\nContent-Size: 0\r\n")});
    }
    {
        MemoryChannel channel("BRINDLE/1 100 OK_SUCCESS\nContent-Size: 5\n\nab\ncd");
        SocketReader reader(&channel);
        QStringList log;
        reader.setLog(&log);
        QCOMPARE(Receiver(false).receive(&reader), QStringLiteral("ab\ncd"));
        // The body is a separate entry, with its own line feed kept.
        QCOMPARE(log,
                 (QStringList{QStringLiteral("BRINDLE/1 100 OK_SUCCESS\r\nContent-Size: 5\r\n"),
                              QStringLiteral("ab\ncd")}));
    }
    {
        // What was read before a failure is logged too.
        MemoryChannel channel("BRINDLE/1 100 OK_SUCCESS\nContent-Size: 5\n\nab");
        SocketReader reader(&channel);
        QStringList log;
        reader.setLog(&log);
        QVERIFY_THROWS_EXCEPTION(SocketClosed, Receiver(false).receive(&reader));
        QCOMPARE(log,
                 (QStringList{QStringLiteral("BRINDLE/1 100 OK_SUCCESS\r\nContent-Size: 5\r\n"),
                              QStringLiteral("ab")}));
    }
}

void TestFraming::emptyLongReadTouchesNothing() {
    MemoryChannel channel("abc");
    SocketReader reader(&channel);
    QStringList log;
    reader.setLog(&log);
    QByteArray data("kept");
    // A read of 0 bytes returns 0, leaves the buffer as it was, logs nothing and consumes no
    // input.
    QCOMPARE(reader.longRead(data, 0), 0);
    QCOMPARE(data, QByteArray("kept"));
    QVERIFY(log.isEmpty());
    QCOMPARE(channel.remainingInput(), QByteArray("abc"));
}

void TestFraming::silentPeerTimesOutInBody() {
    MemoryChannel channel("BRINDLE/1 100 OK_SUCCESS\nContent-Size: 5\n\nab",
                          MemoryChannel::End::Silent);
    // With a 50 ms read time-out and 10 ms per check, five checks use it up.
    channel.setReadTimeout(50);
    SocketReader reader(&channel);
    QVERIFY_THROWS_EXCEPTION(SocketTimeout, Receiver(false).receive(&reader));
    // Waited in 10 ms checks until the read time-out was used up.
    QCOMPARE(channel.checkedMs(), 50);
}

// The tests need an event loop but no GUI.
QTEST_GUILESS_MAIN(TestFraming)
#include "TestFraming.moc"
