// Receiving a 1 MB answer body through the message framing (Receiver reading a TLS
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
QByteArray makeBody() {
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
void pinTo(int cpu) {
    if (std::thread::hardware_concurrency() < 2)
        return;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    pthread_setaffinity_np(pthread_self(), sizeof set, &set);
}

// Serves one connection: each Go byte is answered with the whole message; any other byte
// or the end of the connection ends the service.
void serve(std::unique_ptr<TlsConnection> connection, const QByteArray &message,
           std::atomic<bool> &failed) {
    pinTo(1);
    try {
        connection->acceptHandshake(20000);
        while (connection->readByte() == Go) {
            connection->write(message);
            connection->flush();
        }
    } catch (const SocketClosed &) {
    } catch (const std::exception &e) {
        std::fprintf(stderr, "server: %s\n", e.what());
        failed = true;
    }
}

} // namespace

int main() {
    try {
        const QByteArray bodyBytes = makeBody();
        const QString body = QString::fromUtf8(bodyBytes);
        const QByteArray message = answerBytes(100, body);

        TlsServerConfig serverConfig;
        serverConfig.certificateFile = pkiFile("server.pem");
        serverConfig.keyFile = pkiFile("server.key");
        serverConfig.trustedClientCaFile = pkiFile("ca.pem");
        TlsListener listener(serverConfig);
        listener.listen(QStringLiteral("127.0.0.1"), 0);

        std::atomic<bool> failed = false;
        // Joined also when the client side fails, once the connections below are closed.
        std::jthread server([&] {
            std::vector<std::thread> connections;
            for (int i = 0; i < 2; ++i)
                if (auto connection = listener.accept(20000))
                    connections.emplace_back(serve, std::move(connection), std::cref(message),
                                             std::ref(failed));
            for (auto &connection : connections)
                connection.join();
        });

        TlsClientConfig clientConfig;
        clientConfig.trustedCaFile = pkiFile("ca.pem");
        clientConfig.certificateFile = pkiFile("client.pem");
        clientConfig.keyFile = pkiFile("client.key.pem");
        clientConfig.passPhrase = [] { return clientPassPhrase(); };
        pinTo(0);
        TlsConnection connection;
        connection.connectToServer(QStringLiteral("127.0.0.1"), listener.port(), clientConfig,
                                   20000);
        SocketReader reader(&connection);

        RawTlsClient raw;
        raw.connect(listener.port());
        QByteArray rawBuffer;

        const auto framing = [&] {
            connection.write(QByteArray(1, Go));
            connection.flush();
            // As the client receives an answer: checked and counted, kept in UTF-8 for the
            // protocol reader.
            Receiver receiver(false);
            const QByteArray received = receiver.receiveUtf8(&reader);
            if (receiver.healthCode() != 100 || received.size() != bodyBytes.size())
                throw std::runtime_error("the framing received another body");
        };
        const auto plain = [&] {
            raw.writeAll(QByteArray(1, Go));
            raw.readExactly(rawBuffer, message.size());
        };

        Timings framingTimes;
        Timings plainTimes;
        measureAlternately(framing, plain, framingTimes, plainTimes, 10, 60, 15);
        if (rawBuffer != message)
            throw std::runtime_error("SSL_read received other bytes");

        connection.close();
        raw.close();
        server.join();
        if (failed)
            return 1;
        printComparison(QStringLiteral("Receiving a %1-byte answer body (%2 UTF-16 units) over "
                                       "TLS on loopback")
                            .arg(bodyBytes.size())
                            .arg(body.size()),
                        QStringLiteral("Receiver::receiveUtf8 over TlsConnection"), framingTimes,
                        QStringLiteral("plain SSL_read of the same bytes"), plainTimes,
                        message.size());
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_framing: %s\n", e.what());
        return 1;
    }
}
