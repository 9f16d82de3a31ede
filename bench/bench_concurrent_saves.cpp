// Concurrent teachers saving grades against a local tarveld: calls per second and the 99th
// percentile of a call at 1, 8, 32, 64 and 100 clients, each call on a connection of its own
// as vmw makes it. The baseline is one client alone; the ratio is the throughput against it.
// Every failed save is printed: none may fail, whatever the load.
//     bench_concurrent_saves [SECONDS per level, default 8]

#include "ConcurrentSaves.h"
#include "support/TarveldProcess.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 8;
    TarveldProcess server;
    QString error;
    if (!server.start(error)) {
        std::fprintf(stderr, "bench_concurrent_saves: %s\n", qPrintable(error));
        return 1;
    }
    ConcurrentSaves saves(server.port(), server.databasePath());
    if (!saves.ready()) {
        std::fprintf(stderr, "bench_concurrent_saves: the demo teacher could not log in\n");
        return 1;
    }
    std::printf("Concurrent grade saves, %d s per level, one connection per call\n", seconds);
    std::printf("%8s %10s %10s %9s %9s\n", "clients", "calls/s", "p99 ms", "failed", "ratio");
    double baseline = 0;
    bool failed = false;
    for (const int clients : {1, 8, 32, 64, 100}) {
        const SaveLoadResult result = saves.run(clients, seconds * 1000, 1);
        if (baseline == 0)
            baseline = result.callsPerSecond();
        std::printf("%8d %10.1f %10.1f %9lld %9.2f\n", clients, result.callsPerSecond(),
                    result.p99Ms(), static_cast<long long>(result.failures.size()),
                    baseline > 0 ? result.callsPerSecond() / baseline : 0.0);
        for (const QString &failure : result.failures)
            std::printf("    failed: %s\n", qPrintable(failure));
        failed = failed || !result.failures.isEmpty();
        std::fflush(stdout);
    }
    return failed ? 1 : 0;
}
