// Receiving a 1 MB answer body through the message framing (TReceiver reading a TLS
// connection), against plain SSL_read of the same bytes from the same server.

#include "BenchSupport.h"

#include "transport/Receiver.h"
#include "transport/SocketErrors.h"
#include "transport/SocketReader.h"
#include "transport/TlsConfig.h"
#include "transport/TlsConnection.h"
#include "transport/TlsListener.h"

#include <QTextStream>

#include <atomic>
#include <cstdio>
#include <exception>
#include <thread>

#include <pthread.h>
#include <sched.h>

namespace {

constexpr qsizetype BodyBytes = 1024 * 1024;
constexpr char Go = 'g';

// 1 MB of document text, Czech letters included, cut at a character boundary.
QByteArray MakeBody() {
    const QByteArray row =
        QStringLiteral("<row><param name=\"TEMA\">Opakování: sčítání a odčítání zlomků</param>"
                       "<param name=\"POZNAMKA\">Žáci pracovali ve skupinách, úkol č. 7.</param>"
                       "</row>")
            .toUtf8();
    QByteArray body;
    body.reserve(BodyBytes + row.size());
    while (body.size() < BodyBytes)
        body += row;
    qsizetype end = BodyBytes;
    while ((static_cast<unsigned char>(body.at(end)) & 0xC0) == 0x80)
        --end;
    body.truncate(end);
    return body;
}

// The server and the client each keep a processor of their own, so that the two sides do not
// share one by chance and the figures stay steady from one run to the next.
void PinTo(int ACpu) {
    if (std::thread::hardware_concurrency() < 2)
        return;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(ACpu, &set);
    pthread_setaffinity_np(pthread_self(), sizeof set, &set);
}

// Serves one connection: each Go byte is answered with the whole message; any other byte
// or the end of the connection ends the service.
void Serve(std::unique_ptr<TlsConnection> AConnection, const QByteArray &AMessage,
           std::atomic<bool> &AFailed) {
    PinTo(1);
    try {
        AConnection->acceptHandshake(20000);
        while (AConnection->readByte() == Go) {
            AConnection->write(AMessage);
            AConnection->flush();
        }
    } catch (const ESocketClosed &) {
    } catch (const std::exception &e) {
        std::fprintf(stderr, "server: %s\n", e.what());
        AFailed = true;
    }
}

} // namespace

int main() {
    try {
        const QByteArray bodyBytes = MakeBody();
        const QString body = QString::fromUtf8(bodyBytes);
        const QByteArray message = AnswerBytes(100, body);

        TlsServerConfig serverConfig;
        serverConfig.certificateFile = PkiFile("server.pem");
        serverConfig.keyFile = PkiFile("server.key");
        serverConfig.trustedClientCaFile = PkiFile("ca.pem");
        TlsListener listener(serverConfig);
        listener.listen(QStringLiteral("127.0.0.1"), 0);

        std::atomic<bool> failed = false;
        // Joined also when the client side fails, once the connections below are closed.
        std::jthread server([&] {
            std::vector<std::thread> connections;
            for (int i = 0; i < 2; ++i)
                if (auto connection = listener.accept(20000))
                    connections.emplace_back(Serve, std::move(connection), std::cref(message),
                                             std::ref(failed));
            for (auto &connection : connections)
                connection.join();
        });

        TlsClientConfig clientConfig;
        clientConfig.trustedCaFile = PkiFile("ca.pem");
        clientConfig.certificateFile = PkiFile("client.pem");
        clientConfig.keyFile = PkiFile("client.key.pem");
        clientConfig.passPhrase = [] { return ClientPassPhrase(); };
        PinTo(0);
        TlsConnection connection;
        connection.connectToServer(QStringLiteral("127.0.0.1"), listener.port(), clientConfig,
                                   20000);
        TSocketReader reader(&connection);

        RawTlsClient raw;
        raw.Connect(listener.port());
        QByteArray rawBuffer;

        const auto framing = [&] {
            connection.write(QByteArray(1, Go));
            connection.flush();
            // As the client receives an answer: checked and counted, kept in UTF-8 for the
            // protocol reader.
            TReceiver receiver(false);
            const QByteArray received = receiver.ReceiveUtf8(&reader);
            if (receiver.GetHealthCode() != 100 || received.size() != bodyBytes.size())
                throw std::runtime_error("the framing received another body");
        };
        const auto plain = [&] {
            raw.WriteAll(QByteArray(1, Go));
            raw.ReadExactly(rawBuffer, message.size());
        };

        Timings framingTimes;
        Timings plainTimes;
        MeasureAlternately(framing, plain, framingTimes, plainTimes, 10, 60, 15);
        if (rawBuffer != message)
            throw std::runtime_error("SSL_read received other bytes");

        connection.close();
        raw.Close();
        server.join();
        if (failed)
            return 1;
        PrintComparison(QStringLiteral("Receiving a %1-byte answer body (%2 UTF-16 units) over "
                                       "TLS on loopback")
                            .arg(bodyBytes.size())
                            .arg(body.size()),
                        QStringLiteral("TReceiver::ReceiveUtf8 over TlsConnection"), framingTimes,
                        QStringLiteral("plain SSL_read of the same bytes"), plainTimes,
                        message.size());
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_framing: %s\n", e.what());
        return 1;
    }
}
