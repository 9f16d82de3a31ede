#pragma once

#include "transport/ByteChannel.h"
#include "transport/SocketErrors.h"

#include <QByteArray>
#include <QList>

#include <algorithm>

// A ByteChannel over memory: reads come from a fixed input, writes are recorded one by one.
// At the end of the input the peer is either gone (reads fail as a closed connection) or
// silent (checks for data find none, so waits run into the read time-out). With a buffer
// size, the input is handed out as a connection's buffer would hold it, in pieces of that
// many bytes, so that characters can be split between two buffers.
class MemoryChannel : public ByteChannel {
public:
    enum class End { Closed, Silent };

    explicit MemoryChannel(const QByteArray &input = QByteArray(), End end = End::Closed,
                           qsizetype bufferSize = 0)
        : m_input(input), m_end(end), m_bufferSize(bufferSize) {}

    char readByte() override {
        if (m_position >= m_input.size()) {
            if (m_end == End::Closed)
                throw SocketClosed(QStringLiteral("The connection was closed by the peer."));
            throw SocketTimeout(QStringLiteral("Read timed out."));
        }
        return m_input.at(m_position++);
    }
    bool inputBufferIsEmpty() const override { return m_position >= m_input.size(); }
    QByteArrayView bufferedInput() const override {
        const QByteArrayView rest = QByteArrayView(m_input).sliced(m_position);
        if (m_bufferSize <= 0)
            return rest;
        return rest.first(std::min(rest.size(), m_bufferSize - m_position % m_bufferSize));
    }
    void consumeBuffered(qsizetype count) override { m_position += count; }
    bool checkForData(int milliseconds) override {
        m_checkedMs += milliseconds;
        return !inputBufferIsEmpty() || m_end == End::Closed;
    }
    int readTimeout() const override { return m_readTimeout; }
    void setReadTimeout(int milliseconds) { m_readTimeout = milliseconds; }

    void write(const QByteArray &data) override {
        m_writes.append(data);
        m_pending.append(data);
    }
    void flush() override {
        m_sent.append(m_pending);
        m_pending.clear();
        ++m_flushes;
    }

    QByteArray remainingInput() const { return m_input.mid(m_position); }
    // Everything written, flushed or not.
    QByteArray written() const { return m_writes.join(); }
    const QByteArray &sent() const { return m_sent; }
    const QList<QByteArray> &writes() const { return m_writes; }
    int flushes() const { return m_flushes; }
    int checkedMs() const { return m_checkedMs; }

private:
    QByteArray m_input;
    qsizetype m_position = 0;
    End m_end;
    qsizetype m_bufferSize;
    int m_readTimeout = 20000;
    QList<QByteArray> m_writes;
    QByteArray m_pending;
    QByteArray m_sent;
    int m_flushes = 0;
    int m_checkedMs = 0;
};
