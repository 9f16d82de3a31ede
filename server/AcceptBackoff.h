#pragma once

#include <QElapsedTimer>
#include <QString>

class RequestLog;

// Paces the accept loop while accepting fails (as it does for as long as the process has no
// descriptor left): each failure in a row makes the next pause longer, up to a limit, and
// the log tells the first failure at once and the others once per interval, counted, so that
// a failing accept neither spins nor floods the log.
class AcceptBackoff {
public:
    static constexpr int FirstPauseMs = 10;
    static constexpr int MaxPauseMs = 1000;
    static constexpr int ReportIntervalMs = 10000;

    explicit AcceptBackoff(RequestLog &log);

    // A failed accept with its message; returns how long to pause before the next.
    int failed(const QString &message);
    // An accept went through: the next failure pauses shortly again.
    void succeeded();

private:
    void report(const QString &message);

    RequestLog &m_log;
    QElapsedTimer m_sinceReport;
    int m_pauseMs = 0;
    int m_untold = 0;
    QString m_lastMessage;
};
