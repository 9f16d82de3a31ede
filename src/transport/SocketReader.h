#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <memory>

class ByteChannel;

// Reads the header lines and the body of a message from a connection, optionally adding
// what it read to a text log, one entry per call.
class TSocketReader {
public:
    explicit TSocketReader(ByteChannel *AClient);

    void SetLog(QStringList *ALog) { FLog = ALog; }

    // The moment by which the message being read must be complete, header and body; a peer
    // that sends slowly cannot stretch a read beyond it. Without one (the default), each
    // wait is limited only by the connection's read time-out.
    void SetDeadline(const QDeadlineTimer &ADeadline) { FDeadline = ADeadline; }

    // The most header lines, and characters in one line, that ReadPrefix takes; more fails
    // with EBrindleException, so that a peer cannot make the reader hold an endless header.
    static constexpr int MaxHeaderLines = 100;
    static constexpr int MaxHeaderLineLength = 4096;

    // The header lines up to the empty line (a lone LF, or the first pair of LFs; a NUL
    // ends the header at once); null when not one line was read.
    std::unique_ptr<QStringList> ReadPrefix();
    // Reads ADataLength UTF-16 code units of UTF-8 text into AData, kept in UTF-8 as it came,
    // and returns how many were read; with ADataLength 0 nothing is read, logged or changed.
    int LongRead(QByteArray &AData, int ADataLength);

private:
    // The next byte, waiting no longer than the deadline allows.
    char NextByte();
    [[noreturn]] void FailDeadline() const;
    // The whole, well-formed characters at the start of the connection's buffer, up to
    // AMaxUnits UTF-16 code units, taken from the buffer and appended to AText, their units
    // added to AUnits; false, with nothing taken, when the buffer starts with a character
    // split across buffers or a malformed one, which ReadCharacter then reads.
    bool TakeBufferedText(QByteArray &AText, qsizetype &AUnits, qsizetype AMaxUnits);
    // One character read byte by byte, checked and appended to AText.
    void ReadCharacter(QByteArray &AText, qsizetype &AUnits);
    // Between characters of a body: wait for input in 10 ms steps, counted against the
    // read time-out.
    void WaitForInput();
    void LogText(const QString &AText);
    void LogText(const QByteArray &AText);

    ByteChannel *FClient;
    QStringList *FLog = nullptr;
    QDeadlineTimer FDeadline{QDeadlineTimer::Forever};
};
