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

constexpr int WaitStepMs = 10;
// The size comes from the peer: a body is reserved room for at most this many bytes at once,
// and grows beyond that only as its text arrives.
constexpr int MaxReservedBytes = 8 * 1024 * 1024;

[[noreturn]] void failMalformed() {
    throw EBrindleException(GetResString(&rsNeplatnyText));
}

} // namespace

TSocketReader::TSocketReader(ByteChannel *AClient) : FClient(AClient) {}

std::unique_ptr<QStringList> TSocketReader::ReadPrefix() {
    QStringList lines;
    QString current;
    bool afterLineFeed = false;
    try {
        for (;;) {
            const char c = NextByte();
            if (c == '\0')
                break;
            if (c == '\n') {
                if (afterLineFeed)
                    break;
                afterLineFeed = true;
                if (!current.isEmpty()) {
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
        LogText(joinTextLines(lines));
        throw;
    }
    LogText(joinTextLines(lines));
    if (lines.isEmpty())
        return nullptr;
    // Through the text form, so that a CR ending a line goes (leaving an empty line).
    return std::make_unique<QStringList>(splitTextLines(joinTextLines(lines)));
}

int TSocketReader::LongRead(QByteArray &AData, int ADataLength) {
    if (ADataLength <= 0)
        return 0;
    // A code unit takes up to three bytes: room for the longest text at once, so that the
    // body is never moved while it arrives (the room not written to costs no memory).
    QByteArray text;
    text.reserve(std::min<qsizetype>(3 * qsizetype(ADataLength), MaxReservedBytes));
    qsizetype units = 0;
    try {
        while (units < ADataLength) {
            WaitForInput();
            if (!TakeBufferedText(text, units, ADataLength - units))
                ReadCharacter(text, units);
        }
    } catch (...) {
        LogText(text);
        throw;
    }
    LogText(text);
    AData = text;
    return static_cast<int>(units);
}

bool TSocketReader::TakeBufferedText(QByteArray &AText, qsizetype &AUnits, qsizetype AMaxUnits) {
    const QByteArrayView buffered = FClient->bufferedInput();
    const Utf8Prefix prefix = wellFormedPrefix(buffered, AMaxUnits);
    if (prefix.bytes == 0)
        return false;
    AText.append(buffered.first(prefix.bytes));
    AUnits += prefix.units;
    FClient->consumeBuffered(prefix.bytes);
    return true;
}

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

void TSocketReader::ReadCharacter(QByteArray &AText, qsizetype &AUnits) {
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
    AText.append(bytes, length);
    AUnits += character.units();
}

void TSocketReader::LogText(const QByteArray &AText) {
    if (FLog)
        LogText(decodeWellFormed(AText));
}

void TSocketReader::LogText(const QString &AText) {
    if (!FLog)
        return;
    FLog->append(AText);
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}
