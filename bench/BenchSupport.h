#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

struct ssl_ctx_st;
struct ssl_st;
struct ssl_session_st;

// The timings of one measured operation: nanoseconds per run, one entry per run.
class Timings {
public:
    void add(qint64 nanoseconds) { m_samples.push_back(nanoseconds); }
    int count() const { return static_cast<int>(m_samples.size()); }
    // The median run, robust against the odd slow run on a shared machine.
    double medianMs() const;

private:
    std::vector<qint64> m_samples;
};

// Measures the subject and its baseline alternately (subject, baseline, subject, ...), so
// that both see the same state of the machine. At least AMinRuns pairs, then more until
// ABudgetSeconds have passed or AMaxRuns pairs are done. One unmeasured pair warms up first.
void measureAlternately(const std::function<void()> &subject, const std::function<void()> &baseline,
                        Timings &subjectTimings, Timings &baselineTimings, int minRuns, int maxRuns,
                        double budgetSeconds);

// Prints the figure of the subject, that of the baseline and their ratio (subject time over
// baseline time). bytes, when not 0, adds the throughput of each.
void printComparison(const QString &title, const QString &subjectName, const Timings &subject,
                     const QString &baselineName, const Timings &baseline, qint64 bytes = 0);

// The bytes of one message exactly as the framing writes them: a request when method is
// given (with "Connection: keep" when keepAlive), else an answer with healthCode.
QByteArray requestBytes(const QString &method, const QString &body, bool keepAlive);
QByteArray answerBytes(int healthCode, const QString &body);

// The demo identity material of the build.
QString pkiFile(const char *name);
QByteArray clientPassPhrase();

// The minimal TLS client used as a baseline: plain OpenSSL calls on a blocking socket, with
// the demo client certificate, checking the server against the demo CA. Like vmw, it resumes
// its last session when the server gave it a ticket. Throws std::runtime_error on any failure.
class RawTlsClient {
public:
    // The context (certificate, key, trust) is made once and serves every connection.
    RawTlsClient();
    ~RawTlsClient();
    RawTlsClient(const RawTlsClient &) = delete;
    RawTlsClient &operator=(const RawTlsClient &) = delete;

    void connect(quint16 port);
    void writeAll(const QByteArray &data);
    // SSL_read until exactly size bytes have arrived, into ABuffer (resized to size).
    void readExactly(QByteArray &buffer, qsizetype size);
    // SSL_read until the server ends the connection.
    QByteArray readUntilClosed();
    // One framed message: the header up to the empty line and a body of as many UTF-16 units
    // as its "Content-Size" says; returns the whole message.
    QByteArray readMessage();
    // Whether the last handshake resumed a session.
    bool resumed() const;
    // close_notify and the socket closed.
    void close();

private:
    // Reads more bytes into m_pending.
    void readMore();

    ssl_ctx_st *m_context = nullptr;
    ssl_st *m_ssl = nullptr;
    ssl_session_st *m_session = nullptr;
    int m_socket = -1;
    QByteArray m_pending;
};
