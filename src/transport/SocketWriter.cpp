#include "transport/SocketWriter.h"

#include "transport/ByteChannel.h"
#include "transport/TextLines.h"

#include <QCoreApplication>

TSocketWriter::TSocketWriter(ByteChannel *AClient) : FClient(AClient) {}

void TSocketWriter::WritePrefix(const QString &AEntry) {
    const QString text = AEntry + QLatin1Char('\n');
    FClient->write(text.toUtf8());
    LogText(text);
}

void TSocketWriter::WritePrefixNull() {
    const QString text(QLatin1Char('\n'));
    FClient->write(text.toUtf8());
    LogText(text);
}

void TSocketWriter::LongWrite(const QString &AData) {
    qsizetype start = 0;
    while (start < AData.size()) {
        qsizetype length = std::min<qsizetype>(MaxPieceLength, AData.size() - start);
        // A character outside the BMP stays whole: cut before its surrogate pair.
        if (start + length < AData.size() && AData.at(start + length - 1).isHighSurrogate() &&
            AData.at(start + length).isLowSurrogate())
            --length;
        const QString piece = AData.mid(start, length);
        FClient->write(piece.toUtf8());
        LogText(piece);
        start += length;
    }
}

void TSocketWriter::Flush() {
    FClient->flush();
}

// The log shows the message as sent, line by line; each write goes on after the last line.
void TSocketWriter::LogText(const QString &AText) {
    if (!FLog)
        return;
    *FLog = splitTextLines(joinTextLines(*FLog) + AText);
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}
