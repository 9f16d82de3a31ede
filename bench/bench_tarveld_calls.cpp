// tarveld's throughput for ROZCESTNIK, the dashboard's call: calls per second with 1 and 8
// clients at once, each call on a new connection (open, request, STOP, close, as vmw makes
// it) and all of a client's calls on one kept connection. The clients are minimal OpenSSL
// clients that send ready-made request bytes, so that the figure is the server's; like vmw,
// they resume their TLS session when tarveld hands out tickets. The ratio is each figure
// against the kept connection with the same number of clients.
//     bench_tarveld_calls [SECONDS per figure, default 4]

#include "BenchSupport.h"
#include "support/DemoFacts.h"
#include "support/TarvelCaller.h"
#include "support/TarveldProcess.h"

#include "protocol/ProtocolBuilder.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// What the clients of one figure did together.
struct Throughput {
    // Completed calls summed over all clients of one run.
    qint64 calls = 0;
    // Connections that resumed their TLS session; it stays 0 on kept connections, which connect
    // only once.
    qint64 resumed = 0;
    double seconds = 0;
    // Calls of all clients over the wall time of the run: 8 clients with 400 calls each in 4.0 s
    // give 3200 / 4.0 = 800 calls/s. With zero seconds it gives 0.
    double callsPerSecond() const { return seconds > 0 ? calls / seconds : 0; }
};

// Holds the port and the prepared request and STOP bytes; each run starts its own clock, so one
// load serves every figure.
class CallLoad {
public:
    CallLoad(quint16 port, QByteArray request, QByteArray stop, int durationMs)
        : m_port(port), m_request(std::move(request)), m_stop(std::move(stop)),
          m_durationMs(durationMs) {}

    // Every client thread shares one clock and stops on its own once the duration has passed. The
    // totals are atomics because threads add to them at once; the lambda captures locals by
    // reference, which is sound only because every thread is joined before return.
    Throughput run(int givenClients, bool newConnectionPerCall) {
        std::atomic<qint64> calls{0};
        std::atomic<qint64> resumed{0};
        std::atomic<bool> failed{false};
        QElapsedTimer clock;
        clock.start();
        std::vector<std::thread> clients;
        for (int client = 0; client < givenClients; ++client)
            clients.emplace_back([&] {
                try {
                    const auto [done, reused] = newConnectionPerCall ? callsOnNewConnections(clock)
                                                                     : callsOnOneConnection(clock);
                    calls += done;
                    resumed += reused;
                } catch (const std::exception &e) {
                    std::fprintf(stderr, "bench_tarveld_calls: %s\n", e.what());
                    failed = true;
                }
            });
        for (std::thread &client : clients)
            client.join();
        if (failed)
            throw std::runtime_error("a client failed");
        // Read after the joins, so it includes each client's last call begun just before the
        // deadline; a run can outlast the duration by about one call.
        return {calls, resumed, clock.nsecsElapsed() / 1e9};
    }

private:
    void check(const QByteArray &answer) const {
        if (!answer.startsWith("BRINDLE/1 100 "))
            throw std::runtime_error("tarveld refused ROZCESTNIK: " +
                                     answer.left(200).toStdString());
    }

    std::pair<qint64, qint64> callsOnNewConnections(const QElapsedTimer &clock) const {
        RawTlsClient client;
        qint64 calls = 0;
        qint64 resumed = 0;
        // The deadline is checked only between calls, never in the middle of one.
        while (clock.elapsed() < m_durationMs) {
            client.connect(m_port);
            // Read right after connect, so the share of resumed handshakes covers every call.
            resumed += client.resumed() ? 1 : 0;
            client.writeAll(m_request);
            check(client.readMessage());
            client.writeAll(m_stop);
            client.close();
            ++calls;
        }
        return {calls, resumed};
    }

    std::pair<qint64, qint64> callsOnOneConnection(const QElapsedTimer &clock) const {
        RawTlsClient client;
        // One handshake per client, and STOP only after the last call.
        client.connect(m_port);
        qint64 calls = 0;
        while (clock.elapsed() < m_durationMs) {
            client.writeAll(m_request);
            check(client.readMessage());
            ++calls;
        }
        client.writeAll(m_stop);
        client.close();
        return {calls, 0};
    }

    quint16 m_port;
    QByteArray m_request;
    QByteArray m_stop;
    int m_durationMs;
};

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    // A non-numeric argument gives 0 from atoi, which is raised to 1 second.
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
    try {
        TarveldProcess server;
        QString error;
        if (!server.start(error))
            throw std::runtime_error(error.toStdString());
        TarvelCaller caller(server.port());
        if (caller.login(DemoUser, DemoPassword).code() != 100 || caller.token().isEmpty())
            throw std::runtime_error("the demo teacher could not log in");

        const std::unique_ptr<Method> method =
            caller.catalogue().findMethod(QStringLiteral("ROZCESTNIK"));
        // A duplicate of the method's request template, given the login token and the logged-in
        // staff member as PK_UCITEL.
        const std::unique_ptr<Request> request = method->request().duplicate();
        request->setAuthority(caller.token());
        request->param(QStringLiteral("PK_UCITEL")).setInt(caller.staffMember());
        const QString body = ProtocolBuilder::buildXML(*request);
        // Built once, so every call sends the same bytes and the figure holds no client-side
        // building.
        CallLoad load(server.port(), requestBytes(request->name(), body, true),
                      requestBytes(QStringLiteral("STOP"), QString(), false), seconds * 1000);

        std::printf("tarveld: ROZCESTNIK calls per second, %d s per figure\n", seconds);
        std::printf("%8s  %-24s %10s %10s %9s\n", "clients", "connection", "calls/s", "resumed",
                    "ratio");
        // The kept run comes first for each client count, and the ratio divides by it, so the kept
        // row always shows 1.00.
        for (const int clients : {1, 8}) {
            const Throughput kept = load.run(clients, false);
            const Throughput fresh = load.run(clients, true);
            std::printf("%8d  %-24s %10.1f %10s %9.2f\n", clients, "kept", kept.callsPerSecond(),
                        "-", 1.0);
            std::printf(
                "%8d  %-24s %10.1f %9.0f%% %9.2f\n", clients, "new per call",
                fresh.callsPerSecond(), fresh.calls > 0 ? 100.0 * fresh.resumed / fresh.calls : 0.0,
                kept.callsPerSecond() > 0 ? fresh.callsPerSecond() / kept.callsPerSecond() : 0.0);
            std::fflush(stdout);
        }
        return 0;
    } catch (const std::exception &e) {
        // Any error, a failed client included, ends the program with status 1.
        std::fprintf(stderr, "bench_tarveld_calls: %s\n", e.what());
        return 1;
    }
}
