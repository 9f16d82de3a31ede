/*
 * Counts failed accepts and turns each run of them into a doubling pause; report writes one line
 * for the failures gathered since the previous line and restarts the interval timer that failed
 * and succeeded both consult.
 */
#include "AcceptBackoff.h"

#include "RequestLog.h"

#include <algorithm>

AcceptBackoff::AcceptBackoff(RequestLog &log) : m_log(log) {}

int AcceptBackoff::failed(const QString &message) {
    ++m_untold;
    m_lastMessage = message;
    // The timer is invalid until the first report, so the first failure is told at once.
    if (!m_sinceReport.isValid() || m_sinceReport.hasExpired(ReportIntervalMs))
        report(message);
    // Pauses in a row run 10, 20, 40 … 640 ms, then 1000 (1280 is capped) for as long as failures
    // go on.
    m_pauseMs = m_pauseMs == 0 ? FirstPauseMs : std::min(m_pauseMs * 2, MaxPauseMs);
    return m_pauseMs;
}

void AcceptBackoff::succeeded() {
    // Told with the next failure otherwise: accepts that fail and work by turns must not
    // flood the log either.
    if (m_untold > 0 && m_sinceReport.hasExpired(ReportIntervalMs))
        report(m_lastMessage);
    m_pauseMs = 0;
}

void AcceptBackoff::report(const QString &message) {
    m_log.connection(QStringLiteral("-"),
                     m_untold == 1 ? QStringLiteral("accepting a client failed: %1").arg(message)
                                   : QStringLiteral("accepting a client failed %1 times, last: %2")
                                         .arg(m_untold)
                                         .arg(message));
    m_untold = 0;
    m_sinceReport.start();
}
