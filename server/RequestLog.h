#pragma once

#include <QMutex>
#include <QString>

// The server's log on standard error: one line per request (time, peer, method, health code,
// duration) and one per dropped connection. Texts that came from a client are cut short and
// stripped of control characters; values of requests (passwords, tokens) never get here.
class RequestLog {
public:
    // ACode 0: the request has no answer (STOP).
    void Request(const QString &APeer, const QString &AMethod, int ACode, qint64 AMilliseconds,
                 const QString &ADetail);
    void Connection(const QString &APeer, const QString &AWhat);

private:
    void Write(const QString &ALine);

    QMutex FMutex;
};
