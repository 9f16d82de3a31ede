#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The byte stream under the message framing: a blocking connection with a read buffer.
// The framing takes header bytes one at a time and body text in blocks straight from the
// buffer; the channel refills its buffer in large reads, so neither costs a system call
// per byte.
class ByteChannel {
public:
    virtual ~ByteChannel() = default;

    // The next byte. Waits up to readTimeout() for data; throws SocketTimeout when none
    // arrives and SocketClosed when the peer has ended the connection.
    virtual char readByte() = 0;
    virtual bool inputBufferIsEmpty() const = 0;
    // The bytes buffered now, to be read without waiting; empty when there are none. Valid
    // until the next call that reads or waits.
    virtual QByteArrayView bufferedInput() const = 0;
    // Takes the first count bytes of bufferedInput() as read.
    virtual void consumeBuffered(qsizetype count) = 0;
    // Waits up to the given time for input to arrive; true when input is buffered afterwards.
    virtual bool checkForData(int milliseconds) = 0;
    // Milliseconds; 0 or less waits without limit.
    virtual int readTimeout() const = 0;

    // Output is collected and goes out at flush().
    virtual void write(const QByteArray &data) = 0;
    virtual void flush() = 0;
};
