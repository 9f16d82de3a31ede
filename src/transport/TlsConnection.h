#pragma once

#include "transport/ByteChannel.h"
#include "transport/TlsConfig.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

struct ssl_st;
class TlsClientContext;

// One blocking TLS connection over TCP, for either side. Reads are buffered (one TLS read
// fills the buffer, bytes are then handed out one by one); writes are collected until
// flush(). Every wait is bounded by a time-out and done with poll(), so a silent peer
// ends in SocketTimeout instead of a hang.
class TlsConnection : public ByteChannel {
public:
    TlsConnection();
    ~TlsConnection() override;

    TlsConnection(const TlsConnection &) = delete;
    TlsConnection &operator=(const TlsConnection &) = delete;

    // Client side: connects to host:port and performs the handshake, both within
    // connectTimeoutMs. The server must prove the identity the configuration asks for
    // (chain to a trusted CA and a certificate for host, or the pinned certificate).
    void connectToServer(const QString &host, quint16 port, const TlsClientConfig &config,
                         int connectTimeoutMs);

    // Server side: performs the handshake on a connection taken by TlsListener::accept.
    // A failure leaves the connection closed.
    void acceptHandshake(int timeoutMs);

    void setReadTimeout(int milliseconds) { m_readTimeout = milliseconds; }
    int readTimeout() const override { return m_readTimeout; }

    // True from a successful handshake until close(), the peer's end or a failure.
    bool isConnected() const;
    // Whether the handshake resumed an earlier session instead of making a full one.
    bool sessionResumed() const;
    // The peer's certificate subject (one line, RFC 2253); empty without a certificate.
    QString peerCertificateSubject() const;
    // The peer's address and port as text ("127.0.0.1:50123", "[::1]:50123").
    const QString &peerName() const { return m_peerName; }

    // Sends what is still collected, says goodbye on the TLS level and closes the socket.
    // Never fails; calling it again does nothing.
    void close();
    // As close(), for a peer that is turned away after an answer while its request may still
    // be arriving: what it still sends is taken for a short while, so that closing does not
    // reset the connection and destroy the answer before the peer has read it.
    void closeAfterRefusal();
    // Shuts the socket down from another thread; the thread using the connection then sees
    // it end, also in the middle of connectToServer (connecting or the handshake), which
    // fails at once, as does every later connectToServer. The socket stays open until close().
    void abort();

    char readByte() override;
    bool inputBufferIsEmpty() const override { return m_inputPos >= m_input.size(); }
    QByteArrayView bufferedInput() const override {
        return QByteArrayView(m_input).sliced(m_inputPos);
    }
    void consumeBuffered(qsizetype count) override { m_inputPos += count; }
    bool checkForData(int milliseconds) override;
    void write(const QByteArray &data) override;
    void flush() override;

private:
    friend class TlsListener;
    // Takes over an accepted socket; the handshake follows in acceptHandshake().
    TlsConnection(int socket, ssl_st *ssl, const QString &peerName);

    enum class ReadResult { Data, WouldBlock };
    ReadResult readIntoBuffer(const QDeadlineTimer &deadline, bool mayWait);
    void handshake(const QDeadlineTimer &deadline, bool checkVerification);
    void checkPinnedCertificate(const QByteArray &pin);
    void lingerBeforeClosing();
    // Throws the error that fits a failed SSL call; the connection is broken afterwards.
    [[noreturn]] void failIo(int error, int savedErrno, bool reading);
    // The message for a peer that refused this side's certificate.
    QString refusalMessage(const QString &detail) const;
    void release();

    int m_socket = -1;
    // Guards setting and closing the socket against abort() from another thread.
    std::mutex m_socketMutex;
    std::atomic<bool> m_aborted{false};
    ssl_st *m_ssl = nullptr;
    // Client side: the context the connection was made with, which keeps its session.
    std::shared_ptr<TlsClientContext> m_clientContext;
    QString m_peerName;
    QByteArray m_input;
    qsizetype m_inputPos = 0;
    QByteArray m_output;
    int m_readTimeout = 20000;
    bool m_clientSide = false;
    bool m_established = false;
    bool m_broken = false;
};
