/*
 * Reads one framed message from a ByteChannel. ReadPrefix collects the ASCII header lines up to an
 * empty line or a NUL byte, and LongRead then decodes a body of a given number of UTF-16 code
 * units. The body is taken from the channel's buffer in blocks where possible, and one character
 * is read byte by byte when no whole well-formed character starts the buffer. Waits are bounded
 * both by the channel's read timeout and by FDeadline, and whatever was read, also on failure,
 * goes to FLog when one is set.
 */
#include "transport/MSocketReader.h"

#include "core/MMessages.h"
#include "transport/ByteChannel.h"
#include "transport/MBrindle.h"
#include "transport/MTransportResStrings.h"
#include "transport/SocketErrors.h"
#include "transport/TextLines.h"
#include "transport/Utf8Text.h"

#include <QCoreApplication>

#include <limits>

namespace {

// One poll of WaitForInput; the time-out there is counted in these steps rather than measured by a
// clock.
constexpr int WaitStepMs = 10;
// The size comes from the peer: a body is reserved room for at most this many code units
// (8 MB) at once, and grows beyond that only as its text arrives.
constexpr int MaxReservedUnits = 4 * 1024 * 1024;

// Thrown wherever the bytes do not form one allowed UTF-8 character.
[[noreturn]] void failMalformed() {
    throw EBrindleException(GetResString(&rsNeplatnyText));
}

} // namespace

TSocketReader::TSocketReader(ByteChannel *AClient) : FClient(AClient) {}

std::unique_ptr<QStringList> TSocketReader::ReadPrefix() {
    QStringList lines;
    QString current;
    // True right after a line feed, so a second line feed in a row (an empty line) ends the
    // header.
    bool afterLineFeed = false;
    try {
        for (;;) {
            const char c = NextByte();
            // A NUL byte ends the header just as an empty line does.
            if (c == '\0')
                break;
            if (c == '\n') {
                if (afterLineFeed)
                    break;
                afterLineFeed = true;
                // current is empty here only when the very first byte is a line feed; that line is
                // not kept.
                if (!current.isEmpty()) {
                    // Both limits are checked before anything is added, so at most MaxHeaderLines
                    // lines of at most MaxHeaderLineLength characters are ever held.
                    if (lines.size() >= MaxHeaderLines)
                        throw EBrindleException(
                            GetResStringFmt(&rsHlavickaDlouha, {MaxHeaderLines}));
                    lines.append(current);
                }
                current.clear();
                continue;
            }
            afterLineFeed = false;
            if (current.size() >= MaxHeaderLineLength)
                throw EBrindleException(
                    GetResStringFmt(&rsRadekHlavickyDlouhy, {MaxHeaderLineLength}));
            // Header lines are ASCII; any other byte reads as '?'.
            current.append(static_cast<unsigned char>(c) < 0x80 ? QLatin1Char(c)
                                                                : QLatin1Char('?'));
        }
    } catch (...) {
        // The lines collected so far are logged before the error goes on, so a broken header still
        // shows in the log.
        LogText(joinTextLines(lines));
        throw;
    }
    LogText(joinTextLines(lines));
    // No lines means the peer sent only line feeds or a NUL; the caller gets null instead of an
    // empty list.
    if (lines.isEmpty())
        return nullptr;
    // Through the text form, so that a CR ending a line goes (leaving an empty line).
    return std::make_unique<QStringList>(splitTextLines(joinTextLines(lines)));
}

// Collects code units until ADataLength is reached, waiting for input before each step, and
// returns the count collected; 0 or less reads nothing.
int TSocketReader::LongRead(QString &AData, int ADataLength) {
    if (ADataLength <= 0)
        return 0;
    QString text;
    // Example: a header announcing 10 000 000 units reserves only 4 194 304 now; the rest grows as
    // text arrives.
    text.reserve(std::min(ADataLength, MaxReservedUnits));
    try {
        while (text.size() < ADataLength) {
            WaitForInput();
            // When nothing could be taken from the buffer, ReadCharacter reads the next character
            // byte by byte, waiting for its missing bytes or failing on a malformed one.
            if (!TakeBufferedText(text, ADataLength - text.size()))
                ReadCharacter(text);
        }
    } catch (...) {
        // The partial body is logged before the error goes on.
        LogText(text);
        throw;
    }
    LogText(text);
    // AData is assigned only on success; after a throw it keeps its old content.
    AData = text;
    return static_cast<int>(text.size());
}

// Tries three ways, cheapest first, to take at most AUnits code units from the buffer, and
// consumes exactly the bytes it decoded; false means nothing was taken and nothing consumed.
bool TSocketReader::TakeBufferedText(QString &AText, qsizetype AUnits) {
    const QByteArrayView buffered = FClient->bufferedInput();
    if (TakeDecodedStart(AText, buffered, AUnits))
        return true;
    if (TakeWellFormedBlock(AText, buffered, AUnits))
        return true;
    // Last resort: the longest well-formed start of the buffer within AUnits, decoded with
    // FDecoder.
    const Utf8Prefix prefix = wellFormedPrefix(buffered, AUnits);
    if (prefix.bytes == 0)
        return false;
    AppendDecoded(AText, buffered.first(prefix.bytes), prefix.units);
    FClient->consumeBuffered(prefix.bytes);
    return true;
}

// Returns at once when bytes are buffered; otherwise it polls in WaitStepMs steps, so a 30000 ms
// read timeout fails after 3000 empty polls, and FDeadline is checked between polls.
void TSocketReader::WaitForInput() {
    if (!FClient->inputBufferIsEmpty())
        return;
    const int timeout = FClient->readTimeout();
    int waited = 0;
    while (!FClient->checkForData(WaitStepMs)) {
        waited += WaitStepMs;
        if (timeout > 0 && waited >= timeout)
            throw ESocketTimeout(GetResStringFmt(&rsCekaniNaData, {timeout}));
        if (FDeadline.hasExpired())
            FailDeadline();
    }
}

// With a deadline set, each wait for a byte lasts only the time still left, clamped to the int
// range that checkForData takes; without one, readByte waits up to readTimeout() itself.
char TSocketReader::NextByte() {
    if (!FDeadline.isForever()) {
        while (FClient->inputBufferIsEmpty()) {
            const qint64 remaining = FDeadline.remainingTime();
            if (remaining <= 0 || !FClient->checkForData(static_cast<int>(std::min<qint64>(
                                      remaining, std::numeric_limits<int>::max()))))
                FailDeadline();
        }
    }
    return FClient->readByte();
}

void TSocketReader::FailDeadline() const {
    throw ESocketTimeout(GetResString(&rsZpravaNedosla));
}

// Sizes AText to the largest possible result first (never more units than bytes), lets the decoder
// write straight into it, then trims to the units written; when no bytes were decoded AText is
// back at its old size.
bool TSocketReader::TakeDecodedStart(QString &AText, QByteArrayView ABuffered, qsizetype AUnits) {
    const qsizetype start = AText.size();
    AText.resize(start + std::min(AUnits, ABuffered.size()));
    const Utf8Prefix decoded = decodeWellFormedStart(
        ABuffered, AUnits, reinterpret_cast<char16_t *>(AText.data() + start));
    AText.resize(start + decoded.units);
    if (decoded.bytes == 0)
        return false;
    FClient->consumeBuffered(decoded.bytes);
    return true;
}

bool TSocketReader::TakeWellFormedBlock(QString &AText, QByteArrayView ABuffered,
                                        qsizetype AUnits) {
    // A character never takes fewer bytes than code units, so the block cannot pass AUnits.
    const QByteArrayView block =
        ABuffered.first(wholeCharactersEnd(ABuffered.first(std::min(ABuffered.size(), AUnits))));
    // Empty when no whole character lies within the first AUnits bytes.
    if (block.isEmpty())
        return false;
    const qsizetype start = AText.size();
    AText.resize(start + block.size());
    // Reset so that no state from an earlier block can carry into this one.
    FDecoder.resetState();
    const QChar *end = FDecoder.appendToBuffer(AText.data() + start, block);
    // On a decoding error AText is restored and nothing is consumed, leaving the prefix scan in
    // TakeBufferedText to try.
    if (FDecoder.hasError()) {
        AText.resize(start);
        return false;
    }
    // The decoder returns the end of what it wrote, fewer units than bytes whenever multi-byte
    // characters occur.
    AText.resize(end - AText.constData());
    FClient->consumeBuffered(block.size());
    return true;
}

// Reads each byte through NextByte, so the deadline applies inside a character as well; four bytes
// hold the longest UTF-8 character.
void TSocketReader::ReadCharacter(QString &AText) {
    char bytes[4];
    bytes[0] = NextByte();
    Utf8Character character;
    if (!character.start(static_cast<unsigned char>(bytes[0])))
        failMalformed();
    int length = 1;
    while (character.missing() > 0) {
        bytes[length] = NextByte();
        if (!character.add(static_cast<unsigned char>(bytes[length++])))
            failMalformed();
    }
    if (!character.isAllowed())
        failMalformed();
    AppendDecoded(AText, QByteArrayView(bytes, length), character.units());
}

// AUnits must be the exact count that AUtf8 decodes to, because the text is sized to it beforehand
// and is not trimmed afterwards.
void TSocketReader::AppendDecoded(QString &AText, QByteArrayView AUtf8, qsizetype AUnits) {
    const qsizetype start = AText.size();
    AText.resize(start + AUnits);
    FDecoder.appendToBuffer(AText.data() + start, AUtf8);
}

// Pending events are processed after each append so the log can update during a blocking read;
// this only happens when a Qt application object exists.
void TSocketReader::LogText(const QString &AText) {
    if (!FLog)
        return;
    FLog->append(AText);
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}
