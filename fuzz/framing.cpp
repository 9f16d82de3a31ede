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

void WriteAndRead(const QString &ABody, bool AIsRequest) {
    MemoryByteChannel sent;
    TSocketWriter writer(&sent);
    TTransmitter transmitter(QStringLiteral("Windows peer"), QStringLiteral("Linux"));
    if (AIsRequest)
        transmitter.PerformRequest(ABody, QStringLiteral("TK_ZAZNAM_UPRAVIT_SAVE"), true);
    else
        transmitter.PerformResponse(ABody, 100);
    transmitter.Transmit(&writer);

    MemoryByteChannel channel(sent.Written());
    TSocketReader reader(&channel);
    TReceiver receiver(AIsRequest);
    const QString body = receiver.Receive(&reader);
    if (body != ABody)
        FuzzFailure("the body changed on its way:", ABody);
    if (!channel.AtEnd())
        FuzzFailure("bytes left after the message");
    if (AIsRequest ? receiver.GetMethod() != QStringLiteral("TK_ZAZNAM_UPRAVIT_SAVE") ||
                         !receiver.KeepAlive()
                   : receiver.GetHealthCode() != 100)
        FuzzFailure("the header changed on its way");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize) {
    FuzzInput input(AData, ASize);
    const uint8_t mode = input.TakeByte();
    const bool isRequest = (mode & 1) != 0;
    const bool withLog = (mode & 2) != 0;
    if ((mode & 4) != 0) {
        try {
            WriteAndRead(input.RestAsText(), isRequest);
        } catch (const Exception &e) {
            FuzzFailure("a message the framing wrote was rejected:", e.Message());
        }
        return 0;
    }

    MemoryByteChannel channel(input.Rest());
    TSocketReader reader(&channel);
    QStringList log;
    if (withLog)
        reader.SetLog(&log);
    ExpectOnlyInputErrors([&] {
        for (int i = 0; i < MaxMessages && !channel.AtEnd(); ++i) {
            TReceiver receiver(isRequest);
            const QString body = receiver.Receive(&reader);
            if (receiver.GetProtocolVersion() != 0)
                FuzzFailure("protocol version other than 0");
            if (body.size() > input.Rest().size())
                FuzzFailure("body longer than the stream it came from");
        }
    });
    return 0;
}
