#include "Connection.h"

#include "ConnectionSlots.h"
#include "KeptStore.h"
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
QString addressOf(const QString &peer) {
    return peer.left(peer.lastIndexOf(QLatin1Char(':')));
}

// The connection as the framing sees it, with a budget of bytes per message, so that a
// client cannot make the server hold an endless header or body.
class BoundedChannel : public ByteChannel {
public:
    BoundedChannel(TlsConnection &connection, qint64 budget)
        : m_connection(connection), m_budget(budget) {}

    void startMessage(qint64 budget) {
        m_budget = budget;
        m_read = 0;
    }
    qint64 bytesRead() const { return m_read; }

    char readByte() override {
        if (m_read >= m_budget)
            throw FramingError(QStringLiteral("Message larger than %1 bytes").arg(m_budget));
        const char byte = m_connection.readByte();
        ++m_read;
        return byte;
    }
    bool inputBufferIsEmpty() const override { return m_connection.inputBufferIsEmpty(); }
    // Only what the budget still allows; beyond it the next byte is read (and refused) alone.
    QByteArrayView bufferedInput() const override {
        const QByteArrayView buffered = m_connection.bufferedInput();
        return buffered.first(
            std::min<qint64>(buffered.size(), std::max<qint64>(m_budget - m_read, 0)));
    }
    void consumeBuffered(qsizetype count) override {
        m_connection.consumeBuffered(count);
        m_read += count;
    }
    bool checkForData(int milliseconds) override { return m_connection.checkForData(milliseconds); }
    int readTimeout() const override { return m_connection.readTimeout(); }
    void write(const QByteArray &data) override { m_connection.write(data); }
    void flush() override { m_connection.flush(); }

private:
    TlsConnection &m_connection;
    qint64 m_budget;
    qint64 m_read = 0;
};

// Answers a client that cannot be served now, so that it can tell the teacher why.
void turnAway(TlsConnection &connection) {
    BoundedChannel channel(connection, 0);
    SocketWriter writer(&channel);
    Transmitter transmitter(PeerType, QString());
    transmitter.performResponse(ServerBusyText, SRV_INTERNAL_ERROR);
    transmitter.transmit(&writer);
}

// Serves messages until the conversation ends; the slot is released as soon as the last
// answer is out.
void converse(TlsConnection &connection, const ConnectionSettings &settings, quint64 slot,
              const QString &peer, KeptStore &givenStore) {
    SchoolStore &store = givenStore.get();
    BoundedChannel channel(connection, settings.maxUnauthorizedMessageBytes);
    SocketReader reader(&channel);
    SocketWriter writer(&channel);
    bool authorized = false;
    for (;;) {
        settings.slotList.waiting(slot);
        // A client that ends the connection, or stays silent, between two messages is done
        // talking.
        try {
            if (!connection.checkForData(settings.idleTimeoutMs))
                return;
        } catch (const SocketClosed &) {
            return;
        }
        const qint64 limit =
            authorized ? settings.maxMessageBytes : settings.maxUnauthorizedMessageBytes;
        channel.startMessage(limit);
        reader.setDeadline(QDeadlineTimer(settings.messageTimeoutMs));
        Receiver receiver(true);
        // A body takes at least one byte per character: a larger announcement is refused
        // before any of it is read.
        receiver.setMaxBodySize(static_cast<int>(limit));
        // Kept in UTF-8 as it came, for the protocol reader.
        const QByteArray body = receiver.receiveUtf8(&reader);
        settings.slotList.working(slot);
        QElapsedTimer timer;
        timer.start();
        const QString method = receiver.method();
        if (method.compare(QStringLiteral("STOP"), Qt::CaseInsensitive) == 0) {
            settings.slotList.release(slot);
            settings.log.request(peer, method, 0, timer.elapsed(), QString());
            return;
        }
        const Reply reply =
            settings.dispatcher.dispatch(store, method, body, Clock::now(), addressOf(peer));
        authorized = authorized || reply.authorized;
        if (!settings.slowMethod.isEmpty() && method == settings.slowMethod)
            QThread::msleep(static_cast<unsigned long>(settings.slowMethodMs));
        Transmitter transmitter(PeerType, QString());
        transmitter.performResponse(reply.body, reply.code);
        transmitter.transmit(&writer);
        if (!receiver.keepAlive())
            settings.slotList.release(slot);
        settings.log.request(peer, method, reply.code, timer.elapsed(), reply.logDetail);
        if (!receiver.keepAlive())
            return;
    }
}

} // namespace

void serveConnection(std::unique_ptr<TlsConnection> connection, const ConnectionSettings &settings,
                     KeptStore &store) {
    const QString peer = connection->peerName();
    const quint64 slot = settings.slotList.admit(*connection, addressOf(peer));
    try {
        connection->acceptHandshake(settings.handshakeTimeoutMs);
        connection->setReadTimeout(settings.messageTimeoutMs);
        if (!settings.slotList.serve(slot)) {
            settings.log.connection(peer, QStringLiteral("turned away: server busy"));
            turnAway(*connection);
            // Until it is closed, a connection turned away still counts (and may be dropped
            // when too many are closing), so that a flood of them stays bounded too.
            settings.slotList.leaving(slot);
            connection->closeAfterRefusal();
            settings.slotList.release(slot);
            return;
        }
        converse(*connection, settings, slot, peer, store);
    } catch (const StoreMissing &e) {
        // Serving on would hand out an empty school, or none; the administrator must know.
        settings.log.connection(peer, QStringLiteral("stopping: ") + e.message());
        std::_Exit(EXIT_FAILURE);
    } catch (const Exception &e) {
        settings.log.connection(peer, QStringLiteral("connection dropped: ") + e.message());
    } catch (const std::exception &e) {
        settings.log.connection(peer, QStringLiteral("connection dropped: ") +
                                          QString::fromLocal8Bit(e.what()));
    } catch (...) {
        settings.log.connection(peer, QStringLiteral("connection dropped"));
    }
    // Never shut down from elsewhere once it is being closed here.
    settings.slotList.release(slot);
    connection->close();
}
