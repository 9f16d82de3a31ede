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
class TSocketReader;
class TSocketWriter;

// Fills the string it is given (an identity file name or the key's pass phrase).
using TGetTextParamEvent = std::function<void(QString &)>;

// The TLS connection to the server: opens and closes it, presenting the client's
// certificate, and sends and receives one framed message at a time.
class TSyncClient : public TSyncPeer {
public:
    // ATlsConfig says how the server is checked (trust anchor or pinned certificate, lowest
    // TLS version); the server must prove to be AHost. No network activity here.
    TSyncClient(const QString &AHost, int APort, TGetTextParamEvent AGetKeyFileName,
                TGetTextParamEvent AGetCertFileName, TGetTextParamEvent AGetPassword,
                const TlsClientConfig &ATlsConfig);
    ~TSyncClient() override;

    TSyncClient(const TSyncClient &) = delete;
    TSyncClient &operator=(const TSyncClient &) = delete;

    // The logs take effect at the next Open; neither is owned.
    void SetLogs(QStringList *AReaderLog, QStringList *AWriterLog);

    // Connects and performs the handshake within the socket time-out.
    void Open();
    // Ends the connection and frees the connection objects; never fails.
    void Close();
    bool IsClosed() const;
    TlsConnection *GetClient() const { return FClient.get(); }

    // May be called from another thread while the client is in use: ends the connection at
    // once. The Open, Send or Receive in progress, and every later one until ClearAbort,
    // fails with ECommunicationCancelled.
    void Abort();
    bool IsAborted() const { return FAborted.load(); }
    // Makes the client usable again after Abort; only while no other thread uses it.
    void ClearAbort() { FAborted = false; }

    void Send(const QString &AMethod, const QString &AMessage, bool AKeepConnected);
    // Reads one answer, which must be complete within the socket time-out and no larger
    // than MaxAnswerSize; the caller owns it. A server that turns the client away for load
    // raises EServerBusy.
    std::unique_ptr<TAnswer> Receive();

    // UTF-16 code units.
    static constexpr int MaxAnswerSize = 64 * 1024 * 1024;

    virtual QString ClassName() const { return QStringLiteral("TSyncClient"); }

protected:
    virtual std::unique_ptr<TlsConnection> CreateTcpClient();
    // The TLS settings of one connection: a copy of the caller's, completed by ConfigureSSL.
    virtual std::unique_ptr<TlsClientConfig> CreateSSLIOHandler();
    virtual void FreeConnectionObjects();

private:
    void ConfigureSSL();
    void ApplyTimeouts();
    // Runs ACall; when the client was aborted meanwhile, its failure is the cancellation.
    template <typename TCall> auto Cancellable(TCall ACall) -> decltype(ACall());

    QString FHost;
    int FPort;
    TGetTextParamEvent FGetKeyFileName;
    TGetTextParamEvent FGetCertFileName;
    TGetTextParamEvent FGetPassword;
    TlsClientConfig FTlsConfig;
    std::unique_ptr<TlsConnection> FClient;
    // Guards replacing FClient against Abort from another thread.
    std::mutex FClientMutex;
    std::atomic<bool> FAborted{false};
    std::unique_ptr<TlsClientConfig> FSSLIOHandler;
    std::unique_ptr<TSocketReader> FReader;
    std::unique_ptr<TSocketWriter> FWriter;
    QStringList *FReaderLog = nullptr;
    QStringList *FWriterLog = nullptr;
};
