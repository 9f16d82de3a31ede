#include "transport/SocketWriter.h"

#include "transport/ByteChannel.h"
#include "transport/TextLines.h"

#include <QCoreApplication>

SocketWriter::SocketWriter(ByteChannel *client) : m_client(client) {}

void SocketWriter::writePrefix(const QString &entry) {
    const QString text = entry + QLatin1Char('\n');
    m_client->write(text.toUtf8());
    logText(text);
}

void SocketWriter::writePrefixNull() {
    const QString text(QLatin1Char('\n'));
    m_client->write(text.toUtf8());
    logText(text);
}

void SocketWriter::longWrite(const QString &data) {
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype length = std::min<qsizetype>(MaxPieceLength, data.size() - start);
        // A character outside the BMP stays whole: cut before its surrogate pair.
        if (start + length < data.size() && data.at(start + length - 1).isHighSurrogate() &&
            data.at(start + length).isLowSurrogate())
            --length;
        const QString piece = data.mid(start, length);
        m_client->write(piece.toUtf8());
        logText(piece);
        start += length;
    }
}

void SocketWriter::flush() {
    m_client->flush();
}

// The log shows the message as sent, line by line; each write goes on after the last line.
void SocketWriter::logText(const QString &text) {
    if (!m_log)
        return;
    *m_log = splitTextLines(joinTextLines(*m_log) + text);
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}
