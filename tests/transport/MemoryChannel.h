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
        : FInput(input), FEnd(end), FBufferSize(bufferSize) {}

    char readByte() override {
        if (FPosition >= FInput.size()) {
            if (FEnd == End::Closed)
                throw ESocketClosed(QStringLiteral("The connection was closed by the peer."));
            throw ESocketTimeout(QStringLiteral("Read timed out."));
        }
        return FInput.at(FPosition++);
    }
    bool inputBufferIsEmpty() const override { return FPosition >= FInput.size(); }
    QByteArrayView bufferedInput() const override {
        const QByteArrayView rest = QByteArrayView(FInput).sliced(FPosition);
        if (FBufferSize <= 0)
            return rest;
        return rest.first(std::min(rest.size(), FBufferSize - FPosition % FBufferSize));
    }
    void consumeBuffered(qsizetype count) override { FPosition += count; }
    bool checkForData(int milliseconds) override {
        FCheckedMs += milliseconds;
        return !inputBufferIsEmpty() || FEnd == End::Closed;
    }
    int readTimeout() const override { return FReadTimeout; }
    void setReadTimeout(int milliseconds) { FReadTimeout = milliseconds; }

    void write(const QByteArray &data) override {
        FWrites.append(data);
        FPending.append(data);
    }
    void flush() override {
        FSent.append(FPending);
        FPending.clear();
        ++FFlushes;
    }

    QByteArray remainingInput() const { return FInput.mid(FPosition); }
    // Everything written, flushed or not.
    QByteArray written() const { return FWrites.join(); }
    const QByteArray &sent() const { return FSent; }
    const QList<QByteArray> &writes() const { return FWrites; }
    int flushes() const { return FFlushes; }
    int checkedMs() const { return FCheckedMs; }

private:
    QByteArray FInput;
    qsizetype FPosition = 0;
    End FEnd;
    qsizetype FBufferSize;
    int FReadTimeout = 20000;
    QList<QByteArray> FWrites;
    QByteArray FPending;
    QByteArray FSent;
    int FFlushes = 0;
    int FCheckedMs = 0;
};
