#pragma once

#include <QString>
#include <QStringList>

class ByteChannel;

// Writes header lines and bodies of messages to a connection, optionally copying what
// passes into a text log.
class TSocketWriter {
public:
    // The pieces a body is cut into, in UTF-16 code units.
    static constexpr int MaxPieceLength = 2048;

    explicit TSocketWriter(ByteChannel *AClient);

    void SetLog(QStringList *ALog) { FLog = ALog; }

    // AEntry and one LF, UTF-8 encoded.
    void WritePrefix(const QString &AEntry);
    // The empty line that ends the header.
    void WritePrefixNull();
    // The body, UTF-8 encoded, in pieces of at most MaxPieceLength code units.
    void LongWrite(const QString &AData);
    void Flush();

private:
    void LogText(const QString &AText);

    ByteChannel *FClient;
    QStringList *FLog = nullptr;
};
