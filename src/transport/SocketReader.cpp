/*
 * Reads one framed message from a ByteChannel. readPrefix gathers the ASCII header lines up to an
 * empty line or a NUL byte, and longRead then collects a body of a given number of UTF-16 code
 * units, keeping it as checked UTF-8 bytes rather than decoding it. Well-formed runs are copied
 * straight from the channel's buffer; when none begins it, one character is read byte by byte.
 * Waits are bounded by the channel's read timeout and by m_deadline, and all text read, also on
 * failure, is logged to m_log when set.
 */
#include "transport/SocketReader.h"

#include "core/Messages.h"
#include "core/Utf8Text.h"
#include "transport/ByteChannel.h"
#include "transport/MessageFraming.h"
#include "transport/SocketErrors.h"
#include "transport/TextLines.h"
#include "transport/TransportTexts.h"

#include <QCoreApplication>

#include <limits>

namespace {

// One poll of waitForInput; the time-out there is counted in these steps.
constexpr int WaitStepMs = 10;
// The size comes from the peer: a body is reserved room for at most this many bytes at once,
// and grows beyond that only as its text arrives.
constexpr int MaxReservedBytes = 8 * 1024 * 1024;

// Thrown when the bytes do not form one allowed UTF-8 character.
[[noreturn]] void failMalformed() {
    throw FramingError(uiText(&textInvalidText));
}

} // namespace

SocketReader::SocketReader(ByteChannel *client) : m_client(client) {}

std::unique_ptr<QStringList> SocketReader::readPrefix() {
    QStringList lines;
    QString current;
    bool afterLineFeed = false;
    try {
        for (;;) {
            const char c = nextByte();
            if (c == '\0')
                break;
            // Two line feeds in a row end the header; a single one ends a line, which is kept only
            // when it is not empty.
            if (c == '\n') {
                if (afterLineFeed)
                    break;
                afterLineFeed = true;
                if (!current.isEmpty()) {
                    // Both limits are checked before adding, which caps the memory a header from
                    // the peer can take.
                    if (lines.size() >= MaxHeaderLines)
                        throw FramingError(resStringFmt(&textHeaderLong, {MaxHeaderLines}));
                    lines.append(current);
                }
                current.clear();
                continue;
            }
            afterLineFeed = false;
            if (current.size() >= MaxHeaderLineLength)
                throw FramingError(resStringFmt(&textRowHeaderLong, {MaxHeaderLineLength}));
            // Header lines are ASCII; any other byte reads as '?'.
            current.append(static_cast<unsigned char>(c) < 0x80 ? QLatin1Char(c)
                                                                : QLatin1Char('?'));
        }
    } catch (...) {
        logText(joinTextLines(lines));
        throw;
    }
    // The header is logged whether or not it held any line.
    logText(joinTextLines(lines));
    if (lines.isEmpty())
        return nullptr;
    // Through the text form, so that a CR ending a line goes (leaving an empty line).
    return std::make_unique<QStringList>(splitTextLines(joinTextLines(lines)));
}

int SocketReader::longRead(QByteArray &data, int dataLength) {
    if (dataLength <= 0)
        return 0;
    // A code unit takes up to three bytes: room for the longest text at once, so that the
    // body is never moved while it arrives (the room not written to costs no memory).
    QByteArray text;
    // Example: 1000 units reserve 3000 bytes, while 5 000 000 units would ask for 15 000 000 and
    // get 8 388 608.
    text.reserve(std::min<qsizetype>(3 * qsizetype(dataLength), MaxReservedBytes));
    qsizetype units = 0;
    try {
        // units counts UTF-16 code units taken, because dataLength is in code units while text
        // holds bytes.
        while (units < dataLength) {
            waitForInput();
            if (!takeBufferedText(text, units, dataLength - units))
                readCharacter(text, units);
        }
    } catch (...) {
        logText(text);
        throw;
    }
    logText(text);
    // data is assigned only on success; after a throw it keeps its old content.
    data = text;
    return static_cast<int>(units);
}

bool SocketReader::takeBufferedText(QByteArray &text, qsizetype &units, qsizetype maxUnits) {
    const QByteArrayView buffered = m_client->bufferedInput();
    // maxUnits caps the prefix in code units; the bytes are copied unchanged because they were
    // found well formed.
    const Utf8Prefix prefix = wellFormedPrefix(buffered, maxUnits);
    if (prefix.bytes == 0)
        return false;
    text.append(buffered.first(prefix.bytes));
    units += prefix.units;
    m_client->consumeBuffered(prefix.bytes);
    return true;
}

// Returns at once when bytes are buffered; otherwise it polls in WaitStepMs steps, so a 5000 ms
// timeout fails after 500 empty polls, and m_deadline is checked between polls.
void SocketReader::waitForInput() {
    if (!m_client->inputBufferIsEmpty())
        return;
    const int timeout = m_client->readTimeout();
    int waited = 0;
    while (!m_client->checkForData(WaitStepMs)) {
        waited += WaitStepMs;
        if (timeout > 0 && waited >= timeout)
            throw SocketTimeout(resStringFmt(&textWaitingNaData, {timeout}));
        if (m_deadline.hasExpired())
            failDeadline();
    }
}

// With a deadline set, each wait lasts only the time still left, clamped to the int range of
// checkForData; without one, readByte waits up to readTimeout() itself.
char SocketReader::nextByte() {
    if (!m_deadline.isForever()) {
        while (m_client->inputBufferIsEmpty()) {
            const qint64 remaining = m_deadline.remainingTime();
            if (remaining <= 0 || !m_client->checkForData(static_cast<int>(std::min<qint64>(
                                      remaining, std::numeric_limits<int>::max()))))
                failDeadline();
        }
    }
    return m_client->readByte();
}

void SocketReader::failDeadline() const {
    throw SocketTimeout(uiText(&textMessageNotArrived));
}

// Each byte comes through nextByte, so the deadline applies inside a character; four bytes hold
// the longest UTF-8 character.
void SocketReader::readCharacter(QByteArray &text, qsizetype &units) {
    char bytes[4];
    bytes[0] = nextByte();
    Utf8Character character;
    if (!character.start(static_cast<unsigned char>(bytes[0])))
        failMalformed();
    int length = 1;
    while (character.missing() > 0) {
        bytes[length] = nextByte();
        if (!character.add(static_cast<unsigned char>(bytes[length++])))
            failMalformed();
    }
    if (!character.isAllowed())
        failMalformed();
    // The bytes were checked as one allowed character, so they are appended unchanged and units
    // grows by that character's code units.
    text.append(bytes, length);
    units += character.units();
}

// Decodes only when a log is set, so a body read without logging is never converted.
void SocketReader::logText(const QByteArray &text) {
    if (m_log)
        logText(decodeWellFormed(text));
}

// Pending events are processed after each append so the log can update during a blocking read;
// this only happens when a Qt application object exists.
void SocketReader::logText(const QString &text) {
    if (!m_log)
        return;
    m_log->append(text);
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}
