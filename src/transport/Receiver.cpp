/*
 * Reads one framed message through a SocketReader and checks its header. The first line must name
 * the protocol and carry either a health code (answers) or a method (requests), and the
 * Content-Size field gives the body length in UTF-16 code units. receiveUtf8 reads the prefix,
 * parses the first line and the fields into the members the getters return, rejects a body over
 * m_maxBodySize before reading any of it, and then reads the body. receive decodes those same
 * bytes to a QString.
 */
#include "transport/Receiver.h"

#include "core/TextRoutines.h"
#include "core/Utf8Text.h"
#include "transport/SocketReader.h"

namespace {

// Words separated by blanks (any character up to the space); a stretch in double quotes is
// one word, with "" standing for one quote inside it.
QStringList splitWords(const QString &line) {
    QStringList words;
    qsizetype i = 0;
    const qsizetype size = line.size();
    // Every control character and the space count as blanks.
    const auto isBlank = [&](qsizetype at) { return line.at(at).unicode() <= ' '; };
    while (i < size && isBlank(i))
        ++i;
    while (i < size) {
        QString word;
        // A quoted word ends at its closing quote even when letters follow, so "a"b gives two
        // words, a and b; an unclosed quote runs to the end of the line.
        if (line.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < size) {
                if (line.at(i) == QLatin1Char('"')) {
                    // Example: "say ""hi""" becomes the single word say "hi".
                    if (i + 1 < size && line.at(i + 1) == QLatin1Char('"')) {
                        word += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                word += line.at(i++);
            }
        } else {
            const qsizetype start = i;
            while (i < size && !isBlank(i))
                ++i;
            word = line.mid(start, i - start);
        }
        words.append(word);
        while (i < size && isBlank(i))
            ++i;
    }
    return words;
}

} // namespace

Receiver::Receiver(bool isRequest) : m_isRequest(isRequest) {}

QString Receiver::receive(SocketReader *reader) {
    return decodeWellFormed(receiveUtf8(reader));
}

QByteArray Receiver::receiveUtf8(SocketReader *reader) {
    ensure(reader != nullptr, QStringLiteral("No reader (null)"));
    const std::unique_ptr<QStringList> lines = reader->readPrefix();
    // Null means the peer sent only line feeds or a NUL before any header line.
    if (!lines)
        throw FramingError(QStringLiteral("No data received"));
    // Sets m_healthCode or m_method as a side effect, before the fields are read.
    m_protocolVersion = m_isRequest ? parseRequestLine(*lines) : parseAnswerLine(*lines);
    const int size = parseHeaderFields(*lines);
    // A size of zero or less gives an empty body without reading further.
    if (size <= 0)
        return QByteArray();
    // Example: with m_maxBodySize 1000, a Content-Size of 1001 throws MessageTooLarge carrying
    // 1001.
    if (m_maxBodySize > 0 && size > m_maxBodySize)
        throw MessageTooLarge(QStringLiteral("Message body of %1 characters is larger than "
                                             "the limit of %2")
                                  .arg(size)
                                  .arg(m_maxBodySize),
                              size);
    QByteArray body;
    const int count = reader->longRead(body, size);
    // Any other count is reported with both numbers, e.g. "(512/1024)".
    if (count != size)
        throw FramingError(QStringLiteral("Unexpected end of data (%1/%2)")
                               .arg(QString::number(count), QString::number(size)));
    return body;
}

int Receiver::parseAnswerLine(const QStringList &lines) {
    if (lines.isEmpty())
        throw FramingError(QStringLiteral("Missing protocol header"));
    const QStringList words = splitWords(lines.first());
    // The second word must be decimal; "BRINDLE/1 100 OK_SUCCESS" sets m_healthCode to 100, and
    // the third word is not checked.
    if (words.size() < 2 || !parseDecimal(words.at(1), m_healthCode))
        throw FramingError(QStringLiteral("Invalid protocol header"));
    return parseProtocol(words.first());
}

int Receiver::parseRequestLine(const QStringList &lines) {
    if (lines.isEmpty())
        throw FramingError(QStringLiteral("Missing protocol header"));
    const QStringList words = splitWords(lines.first());
    if (words.size() < 2)
        throw FramingError(QStringLiteral("Invalid protocol header"));
    m_method = words.at(1);
    return parseProtocol(words.first());
}

// Only the name is checked; any version is accepted and recorded as 0.
int Receiver::parseProtocol(const QString &word) {
    // Takes the text before the first slash, so "brindle/2" passes and "BRINDLEX/1" fails.
    const QString name = word.section(QLatin1Char('/'), 0, 0);
    if (name.compare(FramingProtocolName, Qt::CaseInsensitive) != 0)
        throw FramingError(QStringLiteral("Invalid protocol name"));
    return 0;
}

int Receiver::parseHeaderFields(const QStringList &lines) {
    const HeaderFields fields = parseHeaderLines(lines);
    const QString sizeText = fields.value(QStringLiteral("Content-Size"));
    int size = 0;
    // The body size must parse as a decimal number, or the message fails with the text quoted.
    if (!parseDecimal(sizeText, size))
        throw FramingError(QStringLiteral("Invalid message size '%1'").arg(sizeText));
    // Only a request reads Connection: "keep" in any case, with blanks around it, sets keep-alive,
    // and any other value or none clears it.
    if (m_isRequest)
        m_keepAlive = fields.value(QStringLiteral("Connection"))
                          .trimmed()
                          .compare(QLatin1String("keep"), Qt::CaseInsensitive) == 0;
    // The peer fields are overwritten on every message and become empty when absent.
    m_peerType = fields.value(QStringLiteral("Peer-type"));
    m_peerOS = fields.value(QStringLiteral("Peer-OS"));
    return size;
}
