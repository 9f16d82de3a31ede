#pragma once

#include "support/TarvelCaller.h"

#include <QStringList>

#include <vector>

// What a run of concurrent saves did.
struct SaveLoadResult {
    qint64 calls = 0;
    // "code: message" of every save that was not answered with 100, or the error raised.
    QStringList failures;
    // Microseconds per call, each on a connection of its own as vmw makes it.
    std::vector<qint64> latenciesUs;
    double seconds = 0;

    double callsPerSecond() const { return seconds > 0 ? calls / seconds : 0; }
    double p99Ms() const;
};

// Clients that save grades at the same time, each on a thread of its own, as the demo
// teacher in the Czech column of 1.A: every call is a connection of its own (open, request,
// STOP, close), and each client gives its own pupil marks in turn.
class ConcurrentSaves {
public:
    // Logs the demo teacher in on the tarveld at port whose store is databasePath; ready()
    // tells whether that and finding the column worked.
    ConcurrentSaves(quint16 port, const QString &databasePath);
    bool ready() const { return m_ready; }

    // clients clients saving until durationMs have passed and each has saved at least
    // minCallsPerClient times.
    SaveLoadResult run(int clients, int durationMs, int minCallsPerClient);

private:
    TarvelCaller m_caller;
    bool m_ready = false;
    int m_class = 0;
    int m_subject = 0;
    int m_column = 0;
    QList<int> m_pupils;
    QList<int> m_marks;
};
