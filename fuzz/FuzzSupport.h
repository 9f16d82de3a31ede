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
    FuzzInput(const uint8_t *AData, size_t ASize)
        : FData(reinterpret_cast<const char *>(AData)), FSize(ASize) {}

    // The next byte, 0 once the input is used up.
    uint8_t TakeByte() {
        if (FPosition >= FSize)
            return 0;
        return static_cast<uint8_t>(FData[FPosition++]);
    }
    QByteArray Rest() const {
        return QByteArray(FData + FPosition, static_cast<qsizetype>(FSize - FPosition));
    }
    // What is left, as text decoded from UTF-8 (as the framing hands documents on).
    QString RestAsText() const { return QString::fromUtf8(Rest()); }

private:
    const char *FData;
    size_t FSize;
    size_t FPosition = 0;
};

// Reports a violated expectation as a crash, so that the fuzzer keeps the input.
[[noreturn]] inline void FuzzFailure(const char *AWhat, const QString &ADetail = QString()) {
    std::fprintf(stderr, "fuzz target: %s %s\n", AWhat, qPrintable(ADetail));
    std::abort();
}

// Runs AStep, for which bad input may only end in the program's own errors. A broken contract
// (EAssertionFailed) is a finding; so is any exception of another kind, which escapes.
template <typename TStep> void ExpectOnlyInputErrors(TStep AStep) {
    try {
        AStep();
    } catch (const EAssertionFailed &e) {
        FuzzFailure("contract broken:", e.Message());
    } catch (const Exception &) {
        // Rejected input: the expected outcome for most inputs.
    }
}

// The byte stream of a connection held in memory: reads come from AInput, writes are
// collected. At the end of the input the peer is gone, as after a closed connection, so a
// short message fails at once instead of waiting for a time-out.
class MemoryByteChannel : public ByteChannel {
public:
    explicit MemoryByteChannel(const QByteArray &AInput = QByteArray()) : FInput(AInput) {}

    char readByte() override {
        if (FPosition >= FInput.size())
            throw ESocketClosed(QStringLiteral("The connection was closed by the peer."));
        return FInput.at(FPosition++);
    }
    bool inputBufferIsEmpty() const override { return FPosition >= FInput.size(); }
    QByteArrayView bufferedInput() const override {
        return QByteArrayView(FInput).sliced(FPosition);
    }
    void consumeBuffered(qsizetype ACount) override { FPosition += ACount; }
    bool checkForData(int) override { return true; }
    int readTimeout() const override { return 20000; }
    void write(const QByteArray &AData) override { FWritten += AData; }
    void flush() override {}

    bool AtEnd() const { return FPosition >= FInput.size(); }
    const QByteArray &Written() const { return FWritten; }

private:
    QByteArray FInput;
    QByteArray FWritten;
    qsizetype FPosition = 0;
};
