#pragma once

#include "transport/Answer.h"
#include "transport/SyncPeer.h"
#include "transport/TlsConfig.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class TlsConnection;
class SocketReader;
class SocketWriter;

// Fills the string it is given (an identity file name or the key's pass phrase).
using TextParamFunction = std::function<void(QString &)>;

// The TLS connection to the server: opens and closes it, presenting the client's
// certificate, and sends and receives one framed message at a time.
class SyncClient : public SyncPeer {
public:
    // tlsConfig says how the server is checked (trust anchor or pinned certificate, lowest
    // TLS version); the server must prove to be host. No network activity here.
    SyncClient(const QString &host, int port, TextParamFunction getKeyFileName,
               TextParamFunction getCertFileName, TextParamFunction getPassword,
               const TlsClientConfig &tlsConfig);
    ~SyncClient() override;

    SyncClient(const SyncClient &) = delete;
    SyncClient &operator=(const SyncClient &) = delete;

    // The logs take effect at the next Open; neither is owned.
    void setLogs(QStringList *readerLog, QStringList *writerLog);

    // Connects and performs the handshake within the socket time-out.
    void open();
    // Ends the connection and frees the connection objects; never fails.
    void close();
    bool isClosed() const;
    TlsConnection *client() const { return m_client.get(); }

    // May be called from another thread while the client is in use: ends the connection at
    // once. The Open, Send or Receive in progress, and every later one until clearAbort,
    // fails with CommunicationCancelled.
    void abort();
    bool isAborted() const { return m_aborted.load(); }
    // Makes the client usable again after Abort; only while no other thread uses it.
    void clearAbort() { m_aborted = false; }

    void send(const QString &method, const QString &message, bool keepConnected);
    // Reads one answer, which must be complete within the socket time-out and no larger
    // than MaxAnswerSize; the caller owns it. A server that turns the client away for load
    // raises ServerBusy.
    std::unique_ptr<Answer> receive();

    // UTF-16 code units.
    static constexpr int MaxAnswerSize = 64 * 1024 * 1024;

    virtual QString className() const { return QStringLiteral("TSyncClient"); }

protected:
    virtual std::unique_ptr<TlsConnection> createTcpClient();
    // The TLS settings of one connection: a copy of the caller's, completed by configureSSL.
    virtual std::unique_ptr<TlsClientConfig> createSSLIOHandler();
    virtual void freeConnectionObjects();

private:
    void configureSSL();
    void applyTimeouts();
    // Runs call; when the client was aborted meanwhile, its failure is the cancellation.
    template <typename TCall> auto cancellable(TCall call) -> decltype(call());

    QString m_host;
    int m_port;
    TextParamFunction m_getKeyFileName;
    TextParamFunction m_getCertFileName;
    TextParamFunction m_getPassword;
    TlsClientConfig m_tlsConfig;
    std::unique_ptr<TlsConnection> m_client;
    // Guards replacing m_client against Abort from another thread.
    std::mutex m_clientMutex;
    std::atomic<bool> m_aborted{false};
    std::unique_ptr<TlsClientConfig> m_sslioHandler;
    std::unique_ptr<SocketReader> m_reader;
    std::unique_ptr<SocketWriter> m_writer;
    QStringList *m_readerLog = nullptr;
    QStringList *m_writerLog = nullptr;
};
