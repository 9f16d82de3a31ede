// The message framing reading a byte stream from a peer: header lines, fields and a body,
// message after message, in answer mode (the client's) or request mode (a server's). Or a
// body of any text written by the framing and read back: it must arrive unchanged.

#include "FuzzSupport.h"

#include "transport/Receiver.h"
#include "transport/SocketReader.h"
#include "transport/SocketWriter.h"
#include "transport/Transmitter.h"

#include <QStringList>

namespace {

constexpr int MaxMessages = 8;

void writeAndRead(const QString &givenBody, bool isRequest) {
    MemoryByteChannel sent;
    SocketWriter writer(&sent);
    Transmitter transmitter(QStringLiteral("Windows peer"), QStringLiteral("Linux"));
    if (isRequest)
        transmitter.performRequest(givenBody, QStringLiteral("TK_ZAZNAM_UPRAVIT_SAVE"), true);
    else
        transmitter.performResponse(givenBody, 100);
    transmitter.transmit(&writer);

    MemoryByteChannel channel(sent.written());
    SocketReader reader(&channel);
    Receiver receiver(isRequest);
    const QString body = receiver.receive(&reader);
    if (body != givenBody)
        fuzzFailure("the body changed on its way:", givenBody);
    if (!channel.atEnd())
        fuzzFailure("bytes left after the message");
    if (isRequest
            ? receiver.method() != QStringLiteral("TK_ZAZNAM_UPRAVIT_SAVE") || !receiver.keepAlive()
            : receiver.healthCode() != 100)
        fuzzFailure("the header changed on its way");
}

} // namespace

extern "C" int llvmFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput input(data, size);
    const uint8_t mode = input.takeByte();
    const bool isRequest = (mode & 1) != 0;
    const bool withLog = (mode & 2) != 0;
    if ((mode & 4) != 0) {
        try {
            writeAndRead(input.restAsText(), isRequest);
        } catch (const Exception &e) {
            fuzzFailure("a message the framing wrote was rejected:", e.message());
        }
        return 0;
    }

    MemoryByteChannel channel(input.rest());
    SocketReader reader(&channel);
    QStringList log;
    if (withLog)
        reader.setLog(&log);
    expectOnlyInputErrors([&] {
        for (int i = 0; i < MaxMessages && !channel.atEnd(); ++i) {
            Receiver receiver(isRequest);
            const QString body = receiver.receive(&reader);
            if (receiver.protocolVersion() != 0)
                fuzzFailure("protocol version other than 0");
            if (body.size() > input.rest().size())
                fuzzFailure("body longer than the stream it came from");
        }
    });
    return 0;
}
