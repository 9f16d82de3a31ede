#pragma once

#include "core/Exceptions.h"
#include "transport/ByteChannel.h"
#include "transport/SocketErrors.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The input of one run, taken apart from the front: selector bytes first, the rest as text.
class FuzzInput {
public:
    FuzzInput(const uint8_t *data, size_t size)
        : m_data(reinterpret_cast<const char *>(data)), m_size(size) {}

    // The next byte, 0 once the input is used up.
    uint8_t takeByte() {
        if (m_position >= m_size)
            return 0;
        return static_cast<uint8_t>(m_data[m_position++]);
    }
    QByteArray rest() const {
        return QByteArray(m_data + m_position, static_cast<qsizetype>(m_size - m_position));
    }
    // What is left, as text decoded from UTF-8 (as the framing hands documents on).
    QString restAsText() const { return QString::fromUtf8(rest()); }

private:
    const char *m_data;
    size_t m_size;
    size_t m_position = 0;
};

// Reports a violated expectation as a crash, so that the fuzzer keeps the input.
[[noreturn]] inline void fuzzFailure(const char *what, const QString &detail = QString()) {
    std::fprintf(stderr, "fuzz target: %s %s\n", what, qPrintable(detail));
    std::abort();
}

// Runs step, for which bad input may only end in the program's own errors. A broken contract
// (AssertionFailed) is a finding; so is any exception of another kind, which escapes.
template <typename TStep> void expectOnlyInputErrors(TStep step) {
    try {
        step();
    } catch (const AssertionFailed &e) {
        fuzzFailure("contract broken:", e.message());
    } catch (const Exception &) {
        // Rejected input: the expected outcome for most inputs.
    }
}

// The byte stream of a connection held in memory: reads come from input, writes are
// collected. At the end of the input the peer is gone, as after a closed connection, so a
// short message fails at once instead of waiting for a time-out.
class MemoryByteChannel : public ByteChannel {
public:
    explicit MemoryByteChannel(const QByteArray &input = QByteArray()) : m_input(input) {}

    char readByte() override {
        if (m_position >= m_input.size())
            throw SocketClosed(QStringLiteral("The connection was closed by the peer."));
        return m_input.at(m_position++);
    }
    bool inputBufferIsEmpty() const override { return m_position >= m_input.size(); }
    QByteArrayView bufferedInput() const override {
        return QByteArrayView(m_input).sliced(m_position);
    }
    void consumeBuffered(qsizetype count) override { m_position += count; }
    bool checkForData(int) override { return true; }
    int readTimeout() const override { return 20000; }
    void write(const QByteArray &data) override { m_written += data; }
    void flush() override {}

    bool atEnd() const { return m_position >= m_input.size(); }
    const QByteArray &written() const { return m_written; }

private:
    QByteArray m_input;
    QByteArray m_written;
    qsizetype m_position = 0;
};
