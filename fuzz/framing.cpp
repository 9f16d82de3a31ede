// The message framing reading a byte stream from a peer: header lines, fields and a body,
// message after message, in answer mode (the client's) or request mode (a server's).

#include "FuzzSupport.h"

#include "transport/MReceiver.h"
#include "transport/MSocketReader.h"

#include <QStringList>

namespace {
constexpr int MaxMessages = 8;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize) {
    FuzzInput input(AData, ASize);
    const uint8_t mode = input.TakeByte();
    const bool isRequest = (mode & 1) != 0;
    const bool withLog = (mode & 2) != 0;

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
