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
    qint64 Calls = 0;
    qint64 Resumed = 0;
    double Seconds = 0;
    double CallsPerSecond() const { return Seconds > 0 ? Calls / Seconds : 0; }
};

class CallLoad {
public:
    CallLoad(quint16 APort, QByteArray ARequest, QByteArray AStop, int ADurationMs)
        : FPort(APort), FRequest(std::move(ARequest)), FStop(std::move(AStop)),
          FDurationMs(ADurationMs) {}

    Throughput Run(int AClients, bool ANewConnectionPerCall) {
        std::atomic<qint64> calls{0};
        std::atomic<qint64> resumed{0};
        std::atomic<bool> failed{false};
        QElapsedTimer clock;
        clock.start();
        std::vector<std::thread> clients;
        for (int client = 0; client < AClients; ++client)
            clients.emplace_back([&] {
                try {
                    const auto [done, reused] = ANewConnectionPerCall ? CallsOnNewConnections(clock)
                                                                      : CallsOnOneConnection(clock);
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
        return {calls, resumed, clock.nsecsElapsed() / 1e9};
    }

private:
    void Check(const QByteArray &AAnswer) const {
        if (!AAnswer.startsWith("BRINDLE/1 100 "))
            throw std::runtime_error("tarveld refused ROZCESTNIK: " +
                                     AAnswer.left(200).toStdString());
    }

    std::pair<qint64, qint64> CallsOnNewConnections(const QElapsedTimer &AClock) const {
        RawTlsClient client;
        qint64 calls = 0;
        qint64 resumed = 0;
        while (AClock.elapsed() < FDurationMs) {
            client.Connect(FPort);
            resumed += client.Resumed() ? 1 : 0;
            client.WriteAll(FRequest);
            Check(client.ReadMessage());
            client.WriteAll(FStop);
            client.Close();
            ++calls;
        }
        return {calls, resumed};
    }

    std::pair<qint64, qint64> CallsOnOneConnection(const QElapsedTimer &AClock) const {
        RawTlsClient client;
        client.Connect(FPort);
        qint64 calls = 0;
        while (AClock.elapsed() < FDurationMs) {
            client.WriteAll(FRequest);
            Check(client.ReadMessage());
            ++calls;
        }
        client.WriteAll(FStop);
        client.Close();
        return {calls, 0};
    }

    quint16 FPort;
    QByteArray FRequest;
    QByteArray FStop;
    int FDurationMs;
};

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
    try {
        TarveldProcess server;
        QString error;
        if (!server.Start(error))
            throw std::runtime_error(error.toStdString());
        TarvelCaller caller(server.Port());
        if (caller.Login(DemoUser, DemoPassword).Code() != 100 || caller.Token().isEmpty())
            throw std::runtime_error("the demo teacher could not log in");

        const std::unique_ptr<TMethod> method =
            caller.Catalogue().FindMethod(QStringLiteral("ROZCESTNIK"));
        const std::unique_ptr<TRequest> request = method->GetRequest().Duplicate();
        request->SetAuthority(caller.Token());
        request->GetParam(QStringLiteral("PK_UCITEL")).SetInt(caller.Pracovnik());
        const QString body = TProtocolBuilder::BuildXML(*request);
        CallLoad load(server.Port(), RequestBytes(request->GetName(), body, true),
                      RequestBytes(QStringLiteral("STOP"), QString(), false), seconds * 1000);

        std::printf("tarveld: ROZCESTNIK calls per second, %d s per figure\n", seconds);
        std::printf("%8s  %-24s %10s %10s %9s\n", "clients", "connection", "calls/s", "resumed",
                    "ratio");
        for (const int clients : {1, 8}) {
            const Throughput kept = load.Run(clients, false);
            const Throughput fresh = load.Run(clients, true);
            std::printf("%8d  %-24s %10.1f %10s %9.2f\n", clients, "kept", kept.CallsPerSecond(),
                        "-", 1.0);
            std::printf(
                "%8d  %-24s %10.1f %9.0f%% %9.2f\n", clients, "new per call",
                fresh.CallsPerSecond(), fresh.Calls > 0 ? 100.0 * fresh.Resumed / fresh.Calls : 0.0,
                kept.CallsPerSecond() > 0 ? fresh.CallsPerSecond() / kept.CallsPerSecond() : 0.0);
            std::fflush(stdout);
        }
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_tarveld_calls: %s\n", e.what());
        return 1;
    }
}
