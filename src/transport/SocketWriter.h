#pragma once

#include <QString>
#include <QStringList>

class ByteChannel;

// Writes header lines and bodies of messages to a connection, optionally copying what
// passes into a text log.
class SocketWriter {
public:
    // The pieces a body is cut into, in UTF-16 code units.
    static constexpr int MaxPieceLength = 2048;

    explicit SocketWriter(ByteChannel *client);

    void setLog(QStringList *log) { m_log = log; }

    // entry and one LF, UTF-8 encoded.
    void writePrefix(const QString &entry);
    // The empty line that ends the header.
    void writePrefixNull();
    // The body, UTF-8 encoded, in pieces of at most MaxPieceLength code units.
    void longWrite(const QString &data);
    void flush();

private:
    void logText(const QString &text);

    ByteChannel *m_client;
    QStringList *m_log = nullptr;
};
