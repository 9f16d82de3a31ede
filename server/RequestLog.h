#pragma once

#include <QMutex>
#include <QString>

// The server's log on standard error: one line per request (time, peer, method, health code,
// duration) and one per dropped connection. Texts that came from a client are cut short and
// stripped of control characters; values of requests (passwords, tokens) never get here.
class RequestLog {
public:
    // code 0: the request has no answer (STOP).
    void request(const QString &peer, const QString &method, int code, qint64 milliseconds,
                 const QString &detail);
    void connection(const QString &peer, const QString &what);

private:
    void write(const QString &line);

    QMutex m_mutex;
};
