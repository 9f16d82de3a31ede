#include "Connection.h"

#include "RequestDispatcher.h"
#include "RequestLog.h"
#include "SchoolStore.h"

#include "core/MClock.h"
#include "core/MExceptions.h"
#include "transport/MBrindle.h"
#include "transport/MReceiver.h"
#include "transport/MSocketReader.h"
#include "transport/MSocketWriter.h"
#include "transport/MTransmitter.h"
#include "transport/SocketErrors.h"
#include "transport/TlsConnection.h"

#include <QDateTime>
#include <QElapsedTimer>

namespace {

const QString PeerType = QStringLiteral("tarveld");

// The connection as the framing sees it, with a budget of bytes per message, so that a
// client cannot make the server hold an endless header or body.
class BoundedChannel : public ByteChannel {
public:
    BoundedChannel(TlsConnection &AConnection, qint64 ABudget)
        : FConnection(AConnection), FBudget(ABudget) {}

    void StartMessage() { FRead = 0; }
    qint64 BytesRead() const { return FRead; }

    char readByte() override {
        if (FRead >= FBudget)
            throw EBrindleException(QStringLiteral("Message larger than %1 bytes").arg(FBudget));
        const char byte = FConnection.readByte();
        ++FRead;
        return byte;
    }
    bool inputBufferIsEmpty() const override { return FConnection.inputBufferIsEmpty(); }
    bool checkForData(int AMilliseconds) override {
        return FConnection.checkForData(AMilliseconds);
    }
    int readTimeout() const override { return FConnection.readTimeout(); }
    void write(const QByteArray &AData) override { FConnection.write(AData); }
    void flush() override { FConnection.flush(); }

private:
    TlsConnection &FConnection;
    const qint64 FBudget;
    qint64 FRead = 0;
};

void Converse(TlsConnection &AConnection, const ConnectionSettings &ASettings,
              const QString &APeer) {
    SchoolStore store(ASettings.DatabasePath);
    BoundedChannel channel(AConnection, ASettings.MaxMessageBytes);
    TSocketReader reader(&channel);
    TSocketWriter writer(&channel);
    for (;;) {
        channel.StartMessage();
        TReceiver receiver(true);
        QString body;
        try {
            body = receiver.Receive(&reader);
        } catch (const Exception &) {
            // A client that ends the connection between two messages is done talking.
            if (channel.BytesRead() == 0)
                return;
            throw;
        }
        QElapsedTimer timer;
        timer.start();
        const QString method = receiver.GetMethod();
        if (method.compare(QStringLiteral("STOP"), Qt::CaseInsensitive) == 0) {
            ASettings.Log.Request(APeer, method, 0, timer.elapsed(), QString());
            return;
        }
        const Reply reply = ASettings.Dispatcher.Dispatch(store, method, body, TClock::Now());
        TTransmitter transmitter(PeerType, QString());
        transmitter.PerformResponse(reply.Body, reply.Code);
        transmitter.Transmit(&writer);
        ASettings.Log.Request(APeer, method, reply.Code, timer.elapsed(), reply.LogDetail);
        if (!receiver.KeepAlive())
            return;
    }
}

} // namespace

void ServeConnection(std::unique_ptr<TlsConnection> AConnection,
                     const ConnectionSettings &ASettings) {
    const QString peer = AConnection->peerName();
    try {
        AConnection->acceptHandshake(ASettings.HandshakeTimeoutMs);
        AConnection->setReadTimeout(ASettings.ReadTimeoutMs);
        Converse(*AConnection, ASettings, peer);
    } catch (const Exception &e) {
        ASettings.Log.Connection(peer, QStringLiteral("connection dropped: ") + e.Message());
    } catch (const std::exception &e) {
        ASettings.Log.Connection(peer, QStringLiteral("connection dropped: ") +
                                           QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ASettings.Log.Connection(peer, QStringLiteral("connection dropped"));
    }
    AConnection->close();
}
