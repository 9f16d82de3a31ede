#include "transport/Receiver.h"

#include "core/TextRoutines.h"
#include "core/Utf8Text.h"
#include "transport/SocketReader.h"

namespace {

// Words separated by blanks (any character up to the space); a stretch in double quotes is
// one word, with "" standing for one quote inside it.
QStringList SplitWords(const QString &ALine) {
    QStringList words;
    qsizetype i = 0;
    const qsizetype size = ALine.size();
    const auto isBlank = [&](qsizetype at) { return ALine.at(at).unicode() <= ' '; };
    while (i < size && isBlank(i))
        ++i;
    while (i < size) {
        QString word;
        if (ALine.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < size) {
                if (ALine.at(i) == QLatin1Char('"')) {
                    if (i + 1 < size && ALine.at(i + 1) == QLatin1Char('"')) {
                        word += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                word += ALine.at(i++);
            }
        } else {
            const qsizetype start = i;
            while (i < size && !isBlank(i))
                ++i;
            word = ALine.mid(start, i - start);
        }
        words.append(word);
        while (i < size && isBlank(i))
            ++i;
    }
    return words;
}

} // namespace

TReceiver::TReceiver(bool AIsRequest) : FIsRequest(AIsRequest) {}

QString TReceiver::Receive(TSocketReader *AReader) {
    return decodeWellFormed(ReceiveUtf8(AReader));
}

QByteArray TReceiver::ReceiveUtf8(TSocketReader *AReader) {
    Assert(AReader != nullptr, QStringLiteral("No reader (null)"));
    const std::unique_ptr<QStringList> lines = AReader->ReadPrefix();
    if (!lines)
        throw EBrindleException(QStringLiteral("No data received"));
    FProtocolVersion = FIsRequest ? ParseRequestLine(*lines) : ParseAnswerLine(*lines);
    const int size = ParseHeaderFields(*lines);
    if (size <= 0)
        return QByteArray();
    if (FMaxBodySize > 0 && size > FMaxBodySize)
        throw EMessageTooLarge(QStringLiteral("Message body of %1 characters is larger than "
                                              "the limit of %2")
                                   .arg(size)
                                   .arg(FMaxBodySize),
                               size);
    QByteArray body;
    const int count = AReader->LongRead(body, size);
    if (count != size)
        throw EBrindleException(QStringLiteral("Unexpected end of data (%1/%2)")
                                    .arg(QString::number(count), QString::number(size)));
    return body;
}

int TReceiver::ParseAnswerLine(const QStringList &ALines) {
    if (ALines.isEmpty())
        throw EBrindleException(QStringLiteral("Missing protocol header"));
    const QStringList words = SplitWords(ALines.first());
    if (words.size() < 2 || !ParseDecimal(words.at(1), FHealthCode))
        throw EBrindleException(QStringLiteral("Invalid protocol header"));
    return ParseProtocol(words.first());
}

int TReceiver::ParseRequestLine(const QStringList &ALines) {
    if (ALines.isEmpty())
        throw EBrindleException(QStringLiteral("Missing protocol header"));
    const QStringList words = SplitWords(ALines.first());
    if (words.size() < 2)
        throw EBrindleException(QStringLiteral("Invalid protocol header"));
    FMethod = words.at(1);
    return ParseProtocol(words.first());
}

// Only the name is checked; any version is accepted and recorded as 0.
int TReceiver::ParseProtocol(const QString &AWord) {
    const QString name = AWord.section(QLatin1Char('/'), 0, 0);
    if (name.compare(BrindleProtocolName, Qt::CaseInsensitive) != 0)
        throw EBrindleException(QStringLiteral("Invalid protocol name"));
    return 0;
}

int TReceiver::ParseHeaderFields(const QStringList &ALines) {
    const THeaderFields fields = ParseHeaderLines(ALines);
    const QString sizeText = fields.Value(QStringLiteral("Content-Size"));
    int size = 0;
    if (!ParseDecimal(sizeText, size))
        throw EBrindleException(QStringLiteral("Invalid message size '%1'").arg(sizeText));
    if (FIsRequest)
        FKeepAlive = fields.Value(QStringLiteral("Connection"))
                         .trimmed()
                         .compare(QLatin1String("keep"), Qt::CaseInsensitive) == 0;
    FPeerType = fields.Value(QStringLiteral("Peer-type"));
    FPeerOS = fields.Value(QStringLiteral("Peer-OS"));
    return size;
}
