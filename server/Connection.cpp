#include "Connection.h"

#include "ConnectionSlots.h"
#include "KeptStore.h"
#include "LoginThrottle.h"
#include "RequestDispatcher.h"
#include "RequestLog.h"
#include "SchoolStore.h"

#include "core/Clock.h"
#include "core/Exceptions.h"
#include "protocol/HealthCode.h"
#include "transport/MessageFraming.h"
#include "transport/Receiver.h"
#include "transport/SocketErrors.h"
#include "transport/SocketReader.h"
#include "transport/SocketWriter.h"
#include "transport/TlsConnection.h"
#include "transport/Transmitter.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstdlib>

namespace {

const QString PeerType = QStringLiteral("tarveld");

// The address part of a peer name ("127.0.0.1:50123", "[::1]:50123").
QString AddressOf(const QString &APeer) {
    return APeer.left(APeer.lastIndexOf(QLatin1Char(':')));
}

// The connection as the framing sees it, with a budget of bytes per message, so that a
// client cannot make the server hold an endless header or body.
class BoundedChannel : public ByteChannel {
public:
    BoundedChannel(TlsConnection &AConnection, qint64 ABudget)
        : FConnection(AConnection), FBudget(ABudget) {}

    void StartMessage(qint64 ABudget) {
        FBudget = ABudget;
        FRead = 0;
    }
    qint64 BytesRead() const { return FRead; }

    char readByte() override {
        if (FRead >= FBudget)
            throw EBrindleException(QStringLiteral("Message larger than %1 bytes").arg(FBudget));
        const char byte = FConnection.readByte();
        ++FRead;
        return byte;
    }
    bool inputBufferIsEmpty() const override { return FConnection.inputBufferIsEmpty(); }
    // Only what the budget still allows; beyond it the next byte is read (and refused) alone.
    QByteArrayView bufferedInput() const override {
        const QByteArrayView buffered = FConnection.bufferedInput();
        return buffered.first(
            std::min<qint64>(buffered.size(), std::max<qint64>(FBudget - FRead, 0)));
    }
    void consumeBuffered(qsizetype ACount) override {
        FConnection.consumeBuffered(ACount);
        FRead += ACount;
    }
    bool checkForData(int AMilliseconds) override {
        return FConnection.checkForData(AMilliseconds);
    }
    int readTimeout() const override { return FConnection.readTimeout(); }
    void write(const QByteArray &AData) override { FConnection.write(AData); }
    void flush() override { FConnection.flush(); }

private:
    TlsConnection &FConnection;
    qint64 FBudget;
    qint64 FRead = 0;
};

// Answers a client that cannot be served now, so that it can tell the teacher why.
void TurnAway(TlsConnection &AConnection) {
    BoundedChannel channel(AConnection, 0);
    TSocketWriter writer(&channel);
    TTransmitter transmitter(PeerType, QString());
    transmitter.PerformResponse(ServerBusyText, SRV_INTERNAL_ERROR);
    transmitter.Transmit(&writer);
}

// Ticket guessing: after a few refused tokens on a connection each further refusal is
// answered later, the delay doubling. The connection may lose its slot meanwhile.
void DelayRefusal(const ConnectionSettings &ASettings, quint64 ASlot, const QString &APeer,
                  int ARefused) {
    // As for logins: the refusal after the first few is the first one slowed down.
    const int delay = LoginThrottle::DelayMs(ARefused - 1, ASettings.TokenDelayMs);
    if (delay == 0)
        return;
    ASettings.Log.Connection(
        APeer,
        QStringLiteral("token refused %1 times; answer delayed %2 ms").arg(ARefused).arg(delay));
    ASettings.Slots.Waiting(ASlot);
    QThread::msleep(static_cast<unsigned long>(delay));
    ASettings.Slots.Working(ASlot);
}

// Serves messages until the conversation ends; the slot is released as soon as the last
// answer is out.
void Converse(TlsConnection &AConnection, const ConnectionSettings &ASettings, quint64 ASlot,
              const QString &APeer, KeptStore &AStore) {
    SchoolStore &store = AStore.Get();
    BoundedChannel channel(AConnection, ASettings.MaxUnauthorizedMessageBytes);
    TSocketReader reader(&channel);
    TSocketWriter writer(&channel);
    bool authorized = false;
    int refusedTokens = 0;
    for (;;) {
        ASettings.Slots.Waiting(ASlot);
        // A client that ends the connection, or stays silent, between two messages is done
        // talking.
        try {
            if (!AConnection.checkForData(ASettings.IdleTimeoutMs))
                return;
        } catch (const ESocketClosed &) {
            return;
        }
        const qint64 limit =
            authorized ? ASettings.MaxMessageBytes : ASettings.MaxUnauthorizedMessageBytes;
        channel.StartMessage(limit);
        reader.SetDeadline(QDeadlineTimer(ASettings.MessageTimeoutMs));
        TReceiver receiver(true);
        // A body takes at least one byte per character: a larger announcement is refused
        // before any of it is read.
        receiver.SetMaxBodySize(static_cast<int>(limit));
        // Kept in UTF-8 as it came, for the protocol reader.
        const QByteArray body = receiver.ReceiveUtf8(&reader);
        ASettings.Slots.Working(ASlot);
        QElapsedTimer timer;
        timer.start();
        const QString method = receiver.GetMethod();
        if (method.compare(QStringLiteral("STOP"), Qt::CaseInsensitive) == 0) {
            ASettings.Slots.Release(ASlot);
            ASettings.Log.Request(APeer, method, 0, timer.elapsed(), QString());
            return;
        }
        const Reply reply =
            ASettings.Dispatcher.Dispatch(store, method, body, TClock::Now(), AddressOf(APeer));
        authorized = authorized || reply.Authorized;
        if (reply.Code == SRV_AUTHORIZATION_FAILED)
            DelayRefusal(ASettings, ASlot, APeer, ++refusedTokens);
        TTransmitter transmitter(PeerType, QString());
        transmitter.PerformResponse(reply.Body, reply.Code);
        transmitter.Transmit(&writer);
        if (!receiver.KeepAlive())
            ASettings.Slots.Release(ASlot);
        ASettings.Log.Request(APeer, method, reply.Code, timer.elapsed(), reply.LogDetail);
        if (!receiver.KeepAlive())
            return;
    }
}

} // namespace

void ServeConnection(std::unique_ptr<TlsConnection> AConnection,
                     const ConnectionSettings &ASettings, KeptStore &AStore) {
    const QString peer = AConnection->peerName();
    const quint64 slot = ASettings.Slots.Admit(*AConnection, AddressOf(peer));
    try {
        AConnection->acceptHandshake(ASettings.HandshakeTimeoutMs);
        AConnection->setReadTimeout(ASettings.MessageTimeoutMs);
        if (!ASettings.Slots.Serve(slot)) {
            ASettings.Slots.Release(slot);
            ASettings.Log.Connection(peer, QStringLiteral("turned away: server busy"));
            TurnAway(*AConnection);
            AConnection->closeAfterRefusal();
            return;
        }
        Converse(*AConnection, ASettings, slot, peer, AStore);
    } catch (const EStoreMissing &e) {
        // Serving on would hand out an empty school, or none; the administrator must know.
        ASettings.Log.Connection(peer, QStringLiteral("stopping: ") + e.Message());
        std::_Exit(EXIT_FAILURE);
    } catch (const Exception &e) {
        ASettings.Log.Connection(peer, QStringLiteral("connection dropped: ") + e.Message());
    } catch (const std::exception &e) {
        ASettings.Log.Connection(peer, QStringLiteral("connection dropped: ") +
                                           QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ASettings.Log.Connection(peer, QStringLiteral("connection dropped"));
    }
    // Never shut down from elsewhere once it is being closed here.
    ASettings.Slots.Release(slot);
    AConnection->close();
}
