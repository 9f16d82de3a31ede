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
    void Add(qint64 ANanoseconds) { FSamples.push_back(ANanoseconds); }
    int Count() const { return static_cast<int>(FSamples.size()); }
    // The median run, robust against the odd slow run on a shared machine.
    double MedianMs() const;

private:
    std::vector<qint64> FSamples;
};

// Measures the subject and its baseline alternately (subject, baseline, subject, ...), so
// that both see the same state of the machine. At least AMinRuns pairs, then more until
// ABudgetSeconds have passed or AMaxRuns pairs are done. One unmeasured pair warms up first.
void MeasureAlternately(const std::function<void()> &ASubject,
                        const std::function<void()> &ABaseline, Timings &ASubjectTimings,
                        Timings &ABaselineTimings, int AMinRuns, int AMaxRuns,
                        double ABudgetSeconds);

// Prints the figure of the subject, that of the baseline and their ratio (subject time over
// baseline time). ABytes, when not 0, adds the throughput of each.
void PrintComparison(const QString &ATitle, const QString &ASubjectName, const Timings &ASubject,
                     const QString &ABaselineName, const Timings &ABaseline, qint64 ABytes = 0);

// The bytes of one message exactly as the framing writes them: a request when AMethod is
// given (with "Connection: keep" when AKeepAlive), else an answer with AHealthCode.
QByteArray RequestBytes(const QString &AMethod, const QString &ABody, bool AKeepAlive);
QByteArray AnswerBytes(int AHealthCode, const QString &ABody);

// The demo identity material of the build.
QString PkiFile(const char *AName);
QByteArray ClientPassPhrase();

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

    void Connect(quint16 APort);
    void WriteAll(const QByteArray &AData);
    // SSL_read until exactly ASize bytes have arrived, into ABuffer (resized to ASize).
    void ReadExactly(QByteArray &ABuffer, qsizetype ASize);
    // SSL_read until the server ends the connection.
    QByteArray ReadUntilClosed();
    // One framed message: the header up to the empty line and a body of as many UTF-16 units
    // as its "Content-Size" says; returns the whole message.
    QByteArray ReadMessage();
    // Whether the last handshake resumed a session.
    bool Resumed() const;
    // close_notify and the socket closed.
    void Close();

private:
    // Reads more bytes into FPending.
    void ReadMore();

    ssl_ctx_st *FContext = nullptr;
    ssl_st *FSsl = nullptr;
    ssl_session_st *FSession = nullptr;
    int FSocket = -1;
    QByteArray FPending;
};
