#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <memory>

class ByteChannel;

// Reads the header lines and the body of a message from a connection, optionally adding
// what it read to a text log, one entry per call.
class SocketReader {
public:
    explicit SocketReader(ByteChannel *client);

    void setLog(QStringList *log) { m_log = log; }

    // The moment by which the message being read must be complete, header and body; a peer
    // that sends slowly cannot stretch a read beyond it. Without one (the default), each
    // wait is limited only by the connection's read time-out.
    void setDeadline(const QDeadlineTimer &deadline) { m_deadline = deadline; }

    // The most header lines, and characters in one line, that readPrefix takes; more fails
    // with FramingError, so that a peer cannot make the reader hold an endless header.
    static constexpr int MaxHeaderLines = 100;
    static constexpr int MaxHeaderLineLength = 4096;

    // The header lines up to the empty line (a lone LF, or the first pair of LFs; a NUL
    // ends the header at once); null when not one line was read.
    std::unique_ptr<QStringList> readPrefix();
    // Reads dataLength UTF-16 code units of UTF-8 text into data, kept in UTF-8 as it came,
    // and returns how many were read; with dataLength 0 nothing is read, logged or changed.
    int longRead(QByteArray &data, int dataLength);

private:
    // The next byte, waiting no longer than the deadline allows.
    char nextByte();
    [[noreturn]] void failDeadline() const;
    // The whole, well-formed characters at the start of the connection's buffer, up to
    // maxUnits UTF-16 code units, taken from the buffer and appended to text, their units
    // added to units; false, with nothing taken, when the buffer starts with a character
    // split across buffers or a malformed one, which readCharacter then reads.
    bool takeBufferedText(QByteArray &text, qsizetype &units, qsizetype maxUnits);
    // One character read byte by byte, checked and appended to text.
    void readCharacter(QByteArray &text, qsizetype &units);
    // Between characters of a body: wait for input in 10 ms steps, counted against the
    // read time-out.
    void waitForInput();
    void logText(const QString &text);
    void logText(const QByteArray &text);

    ByteChannel *m_client;
    QStringList *m_log = nullptr;
    QDeadlineTimer m_deadline{QDeadlineTimer::Forever};
};
