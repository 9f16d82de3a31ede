#pragma once

#include "support/TarvelCaller.h"

#include <QStringList>

#include <vector>

// What a run of concurrent saves did.
struct SaveLoadResult {
    qint64 Calls = 0;
    // "code: message" of every save that was not answered with 100, or the error raised.
    QStringList Failures;
    // Microseconds per call, each on a connection of its own as vmw makes it.
    std::vector<qint64> LatenciesUs;
    double Seconds = 0;

    double CallsPerSecond() const { return Seconds > 0 ? Calls / Seconds : 0; }
    double P99Ms() const;
};

// Clients that save grades at the same time, each on a thread of its own, as the demo
// teacher in the Czech column of 1.A: every call is a connection of its own (open, request,
// STOP, close), and each client gives its own pupil marks in turn.
class ConcurrentSaves {
public:
    // Logs the demo teacher in on the tarveld at APort whose store is ADatabasePath; Ready()
    // tells whether that and finding the column worked.
    ConcurrentSaves(quint16 APort, const QString &ADatabasePath);
    bool Ready() const { return FReady; }

    // AClients clients saving until ADurationMs have passed and each has saved at least
    // AMinCallsPerClient times.
    SaveLoadResult Run(int AClients, int ADurationMs, int AMinCallsPerClient);

private:
    TarvelCaller FCaller;
    bool FReady = false;
    int FClass = 0;
    int FSubject = 0;
    int FColumn = 0;
    QList<int> FPupils;
    QList<int> FMarks;
};
