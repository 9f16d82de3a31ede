/*
 * One TLS connection over a non-blocking socket, on either side. A client calls connectToServer,
 * which takes a cached context, connects within one deadline, runs the handshake and checks a
 * pinned certificate. A server wraps an accepted socket and SSL object in the constructor and then
 * calls acceptHandshake. Input goes into m_input and is handed out byte by byte by readByte.
 * Output collects in m_output until flush, or until it reaches WriteLimit. Every wait goes through
 * poll with a deadline. m_broken marks a connection that has failed, and release frees everything
 * and resets the state.
 */
#include "transport/TlsConnection.h"

#include "core/Messages.h"
#include "transport/Endpoint.h"
#include "transport/OpenSslErrors.h"
#include "transport/SocketErrors.h"
#include "transport/SystemErrorText.h"
#include "transport/TlsClientContexts.h"
#include "transport/TlsContext.h"
#include "transport/TransportTexts.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <functional>

namespace {

constexpr qsizetype ReadChunk = 16 * 1024;  // one full TLS record
constexpr qsizetype WriteLimit = 64 * 1024; // collected output that is sent without a flush
constexpr int LingerMs = 1000;              // how long a refused peer may still send

// A time-out of zero or less means no limit: deadlineAfter(0) never expires.
QDeadlineTimer deadlineAfter(int milliseconds) {
    return milliseconds > 0 ? QDeadlineTimer(milliseconds)
                            : QDeadlineTimer(QDeadlineTimer::Forever);
}

// Waits until the socket is ready for the given events or the deadline passes (false).
// Error and hang-up states count as ready: the following call reports them.
bool waitFor(int socket, short events, const QDeadlineTimer &deadline) {
    // The remaining time is measured again on each pass, so an EINTR restart does not stretch the
    // deadline. A Forever deadline has remaining -1, which makes poll wait without limit; other
    // values are clamped to INT_MAX.
    for (;;) {
        const qint64 remaining = deadline.remainingTime();
        const int timeout =
            remaining < 0 ? -1 : static_cast<int>(std::min<qint64>(remaining, INT_MAX));
        pollfd entry{socket, events, 0};
        const int ready = ::poll(&entry, 1, timeout);
        if (ready > 0)
            return true;
        if (ready == 0)
            return false;
        if (errno != EINTR)
            throw SocketError(
                resStringFmt(&textWaitingNaConnectionFailed, {systemErrorText(errno)}));
    }
}

// Groups OpenSSL's verification codes into a few user texts; any code not listed gets the general
// "cannot verify" text.
QString certificateProblem(long verification) {
    switch (verification) {
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_CERT_UNTRUSTED:
        return uiText(&textCertUntrusted);
    case X509_V_ERR_CERT_HAS_EXPIRED:
        return uiText(&textCertExpired);
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return uiText(&textCertStillInvalid);
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
        return uiText(&textCertOtherServer);
    case X509_V_ERR_CERT_REVOKED:
        return uiText(&textCertInvalidated);
    default:
        return uiText(&textCertCannotVerify);
    }
}

// The buffer is sized for IPv6, so it fits either family. The answer decides whether the server is
// checked by IP or by name, and whether a host name is sent.
bool isIpAddress(const QByteArray &address) {
    in6_addr buffer{};
    return inet_pton(AF_INET, address.constData(), &buffer) == 1 ||
           inet_pton(AF_INET6, address.constData(), &buffer) == 1;
}

// Socket I/O for OpenSSL that never raises SIGPIPE: a peer that has gone away must give
// an error, not end the program.
int socketOf(BIO *bio) {
    // The socket descriptor is kept as an integer in the BIO's data pointer; attachSocket stores
    // it there.
    return static_cast<int>(reinterpret_cast<std::intptr_t>(BIO_get_data(bio)));
}

int bioWrite(BIO *bio, const char *data, int length) {
    // Retry flags are cleared first. Only EAGAIN, EWOULDBLOCK or EINTR set the write-retry flag,
    // which OpenSSL reports as SSL_ERROR_WANT_WRITE so the caller polls. Other errors return -1
    // with errno left for failIo.
    BIO_clear_retry_flags(bio);
    const ssize_t sent =
        ::send(socketOf(bio), data, static_cast<std::size_t>(length), MSG_NOSIGNAL);
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        BIO_set_retry_write(bio);
    return static_cast<int>(sent);
}

int bioRead(BIO *bio, char *data, int length) {
    BIO_clear_retry_flags(bio);
    const ssize_t received = ::recv(socketOf(bio), data, static_cast<std::size_t>(length), 0);
    // Zero bytes means the peer closed its side. The EOF flag is recorded so that bioControl can
    // answer BIO_CTRL_EOF.
    if (received == 0)
        BIO_set_flags(bio, BIO_FLAGS_IN_EOF);
    else if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        BIO_set_retry_read(bio);
    return static_cast<int>(received);
}

// Writes go straight to the socket, so a flush has nothing to do and succeeds; every other control
// command is unsupported (0).
long bioControl(BIO *bio, int command, long, void *) {
    switch (command) {
    case BIO_CTRL_FLUSH:
        return 1;
    case BIO_CTRL_EOF:
        return BIO_test_flags(bio, BIO_FLAGS_IN_EOF) != 0;
    default:
        return 0;
    }
}

BIO_METHOD *socketBioMethod() {
    // Built once, on first use, and shared by every connection; the function-local static makes
    // that first construction thread-safe.
    static BIO_METHOD *method = [] {
        BIO_METHOD *created =
            BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "velmora socket");
        BIO_meth_set_write(created, bioWrite);
        BIO_meth_set_read(created, bioRead);
        BIO_meth_set_ctrl(created, bioControl);
        return created;
    }();
    return method;
}

void attachSocket(SSL *ssl, int socket) {
    // One BIO serves both directions. SSL_set_bio hands it to the SSL object, so SSL_free in
    // release frees it as well.
    BIO *bio = BIO_new(socketBioMethod());
    if (!bio)
        throw TlsError(resStringFmt(&textTlsSession, {takeOpenSslErrors()}));
    BIO_set_data(bio, reinterpret_cast<void *>(static_cast<std::intptr_t>(socket)));
    BIO_set_init(bio, 1);
    SSL_set_bio(ssl, bio, bio);
}

void prepareSocket(int socket) {
    const int on = 1;
    // Messages are flushed whole; do not hold back their last segment.
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// Binds socket of family to the numeric local address; false (errno set) when it cannot.
bool bindLocal(int socket, int family, const QByteArray &localAddress) {
    addrinfo hints{};
    hints.ai_family = family;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST;
    addrinfo *found = nullptr;
    // AI_NUMERICHOST forbids a name lookup. An address that does not parse is reported as
    // EADDRNOTAVAIL, so the caller can still turn errno into text.
    if (::getaddrinfo(localAddress.constData(), nullptr, &hints, &found) != 0) {
        errno = EADDRNOTAVAIL;
        return false;
    }
    const int bound = ::bind(socket, found->ai_addr, found->ai_addrlen);
    // freeaddrinfo may change errno, so bind's error is saved and restored around it.
    const int savedErrno = errno;
    ::freeaddrinfo(found);
    errno = savedErrno;
    return bound == 0;
}

// Connects a socket to address:port, from localAddress unless it is empty. Each socket is
// handed to track before it connects and again once connected (false: the connection was
// aborted meanwhile, give up), and -1 before a socket is closed, so that an abort from
// another thread can reach the socket in progress. The connected socket is the last one
// handed to track.
void connectTcp(const QByteArray &address, quint16 port, const QByteArray &localAddress,
                const QDeadlineTimer &deadline, const QString &peerName,
                const std::function<bool(int)> &track) {
    addrinfo hints{};
    // AF_UNSPEC yields both IPv4 and IPv6 addresses, which are tried in the resolver's order.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    const int resolved =
        ::getaddrinfo(address.constData(), QByteArray::number(port).constData(), &hints, &found);
    if (resolved != 0)
        throw SocketError(resStringFmt(&textServerNotFound,
                                       {QString::fromUtf8(address), resolverErrorText(resolved)}));
    // Frees the address list on every way out, thrown or returned.
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> list(found, ::freeaddrinfo);

    QString lastError;
    // A failure on one address moves on to the next, and lastError keeps only the last address's
    // reason. A time-out ends all attempts, because the deadline is shared.
    for (const addrinfo *entry = found; entry; entry = entry->ai_next) {
        const int socket =
            ::socket(entry->ai_family, entry->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                     entry->ai_protocol);
        if (socket < 0) {
            lastError = systemErrorText(errno);
            continue;
        }
        // track hears -1 before the close, so an abort never shuts a descriptor number that may
        // already be reused.
        const auto giveUp = [&track, socket] {
            track(-1);
            ::close(socket);
        };
        if (!track(socket)) {
            giveUp();
            throw SocketClosed(uiText(&textConnectionClosed));
        }
        if (!localAddress.isEmpty() && !bindLocal(socket, entry->ai_family, localAddress)) {
            lastError = systemErrorText(errno);
            giveUp();
            continue;
        }
        int error = 0;
        // A non-blocking connect normally answers EINPROGRESS. The socket becomes writable when
        // the attempt ends, and SO_ERROR then tells whether it succeeded.
        if (::connect(socket, entry->ai_addr, entry->ai_addrlen) != 0) {
            error = errno;
            if (error == EINPROGRESS) {
                if (!waitFor(socket, POLLOUT, deadline)) {
                    giveUp();
                    throw SocketTimeout(resStringFmt(&textConnectingLastsLong, {peerName}));
                }
                socklen_t size = sizeof error;
                ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size);
            }
        }
        // Checked again after the wait, because an abort during the connect has shut the socket
        // and this attempt must not be taken as a success.
        if (!track(socket)) {
            giveUp();
            throw SocketClosed(uiText(&textConnectionClosed));
        }
        // On success the socket stays registered through track, which makes it the connection's
        // m_socket.
        if (error == 0) {
            prepareSocket(socket);
            return;
        }
        lastError = systemErrorText(error);
        giveUp();
    }
    throw SocketError(resStringFmt(&textCannotSeConnect, {peerName, lastError}));
}

} // namespace

TlsConnection::TlsConnection() = default;

// Takes over an accepted socket and its SSL object. If preparing them fails, release frees both
// before the error goes on.
TlsConnection::TlsConnection(int socket, ssl_st *ssl, const QString &peerName)
    : m_socket(socket), m_ssl(ssl), m_peerName(peerName) {
    try {
        prepareSocket(socket);
        attachSocket(ssl, socket);
        SSL_set_accept_state(ssl);
    } catch (...) {
        release();
        throw;
    }
}

TlsConnection::~TlsConnection() {
    close();
}

void TlsConnection::connectToServer(const QString &host, quint16 port,
                                    const TlsClientConfig &config, int connectTimeoutMs) {
    // Any earlier connection is ended first. m_clientSide selects the client wording in
    // certificate messages.
    close();
    m_clientSide = true;
    QString address = host;
    // A bracketed IPv6 literal such as "[::1]" becomes "::1" for the resolver and the certificate
    // check.
    if (address.startsWith(QLatin1Char('[')) && address.endsWith(QLatin1Char(']')))
        address = address.mid(1, address.size() - 2);
    m_peerName = endpointText(address, port);
    const QByteArray address8 = address.toUtf8();

    // The identity and trust files are checked before any traffic, so their faults come
    // first; they are read again only when they have changed.
    std::shared_ptr<TlsClientContext> context = sharedClientContext(config);
    // One deadline covers the TCP connect and the handshake. With 20000 ms and 15 s spent
    // connecting, the handshake has 5 s left.
    const QDeadlineTimer deadline = deadlineAfter(connectTimeoutMs);
    connectTcp(address8, port, config.localAddress.toUtf8(), deadline, m_peerName,
               [this](int socket) {
                   const std::lock_guard lock(m_socketMutex);
                   m_socket = socket;
                   return !m_aborted.load();
               });
    try {
        // Clears the error queue so that takeOpenSslErrors reports only what this attempt caused.
        ERR_clear_error();
        m_ssl = SSL_new(context->context().handle());
        if (!m_ssl)
            throw TlsError(resStringFmt(&textTlsSession, {takeOpenSslErrors()}));
        attachSocket(m_ssl, m_socket);
        // A session made with this server before spares the full handshake; a server that
        // no longer knows it makes a full one.
        context->sessions().offer(m_peerName, m_ssl);
        const QByteArray &pin = context->context().pinnedServerCertSha256();
        const bool ipAddress = isIpAddress(address8);
        // Without a pin the chain and the name (IP or host) are verified during the handshake.
        // With a pin, nothing is verified there, and the certificate is compared with the pin
        // afterwards.
        if (pin.isEmpty()) {
            SSL_set_verify(m_ssl, SSL_VERIFY_PEER, nullptr);
            if (ipAddress)
                X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(m_ssl), address8.constData());
            else
                SSL_set1_host(m_ssl, address8.constData());
        } else {
            SSL_set_verify(m_ssl, SSL_VERIFY_NONE, nullptr);
        }
        // The host name is sent only for names; an IP literal is not sent.
        if (!ipAddress)
            SSL_set_tlsext_host_name(m_ssl, address8.constData());
        SSL_set_connect_state(m_ssl);
        handshake(deadline, pin.isEmpty());
        if (!pin.isEmpty())
            checkPinnedCertificate(pin);
    } catch (...) {
        // On any failure the SSL object and socket are freed and the context is not stored.
        // m_clientContext is set only after success, so only established connections later keep a
        // session.
        release();
        throw;
    }
    m_clientContext = std::move(context);
    m_established = true;
}

bool TlsConnection::sessionResumed() const {
    return m_ssl && SSL_session_reused(m_ssl) == 1;
}

// A TLS failure lingers before closing so that the client can read the alert; any other failure
// releases at once.
void TlsConnection::acceptHandshake(int timeoutMs) {
    if (!m_ssl)
        throw SocketClosed(uiText(&textConnectionClosed));
    try {
        handshake(deadlineAfter(timeoutMs), true);
    } catch (const TlsError &) {
        lingerBeforeClosing();
        release();
        throw;
    } catch (...) {
        release();
        throw;
    }
    m_established = true;
}

// WANT_READ or WANT_WRITE waits on the socket and tries again. Anything else marks the connection
// broken and is turned into one message.
void TlsConnection::handshake(const QDeadlineTimer &deadline, bool checkVerification) {
    for (;;) {
        ERR_clear_error();
        const int result = SSL_do_handshake(m_ssl);
        if (result == 1)
            return;
        // errno is saved at once, because SSL_get_error and the calls below may overwrite it.
        const int savedErrno = errno;
        const int error = SSL_get_error(m_ssl, result);
        if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) {
            if (!waitFor(m_socket, error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, deadline))
                throw SocketTimeout(resStringFmt(&textTlsLastsLong, {m_peerName}));
            continue;
        }
        m_broken = true;
        const long verification = SSL_get_verify_result(m_ssl);
        const int reason = lastOpenSslReason();
        const QString detail = takeOpenSslErrors();
        // The checks go from most to least specific: a failed verification (only when asked for),
        // a refusal reported by the peer, a missing client certificate, then an interrupted
        // connection, and finally the general TLS failure.
        if (checkVerification && verification != X509_V_OK) {
            const QString why = QString::fromLatin1(X509_verify_cert_error_string(verification));
            throw TlsError(resStringFmt(m_clientSide ? &textCertificateServerRefused
                                                     : &textCertificateClientRefused,
                                        {certificateProblem(verification), m_peerName, why}));
        }
        if (isCertificateRefusal(reason))
            throw TlsError(refusalMessage(detail));
        if (reason == SSL_R_PEER_DID_NOT_RETURN_A_CERTIFICATE)
            throw TlsError(resStringFmt(&textClientWithoutCertificate, {m_peerName}));
        // The system error text is added only for SSL_ERROR_SYSCALL with a nonzero errno;
        // otherwise the second argument is empty.
        if (error == SSL_ERROR_SYSCALL || error == SSL_ERROR_ZERO_RETURN ||
            reason == SSL_R_UNEXPECTED_EOF_WHILE_READING)
            throw TlsError(
                resStringFmt(&textConnectionInterruptedPriEstablishing,
                             {m_peerName, savedErrno != 0 && error == SSL_ERROR_SYSCALL
                                              ? QStringLiteral(": ") + systemErrorText(savedErrno)
                                              : QString()}));
        throw TlsError(resStringFmt(&textTlsFailed, {m_peerName, detail}));
    }
}

// Compares the SHA-256 of the peer's DER certificate with the 32-byte pin. A missing certificate
// or a failed digest counts as a mismatch.
void TlsConnection::checkPinnedCertificate(const QByteArray &pin) {
    const X509 *certificate = SSL_get0_peer_certificate(m_ssl);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!certificate || X509_digest(certificate, EVP_sha256(), digest, &length) != 1 ||
        QByteArray(reinterpret_cast<const char *>(digest), static_cast<qsizetype>(length)) != pin) {
        m_broken = true;
        throw TlsError(resStringFmt(&textCertificateMismatch, {m_peerName}));
    }
}

// The alert or answer that tells a refused client why has been sent; closing at once while the
// client's first message is still arriving would reset the connection and could destroy
// that alert before the client reads it. So stop sending, and take what still comes for
// a short while.
void TlsConnection::lingerBeforeClosing() {
    // Without a socket there is nothing to wait on.
    if (m_socket < 0)
        return;
    ::shutdown(m_socket, SHUT_WR);
    const QDeadlineTimer deadline(LingerMs);
    char discard[4096];
    // Ends at the peer's EOF, on a hard receive error, or when LingerMs has passed in total.
    while (waitFor(m_socket, POLLIN, deadline)) {
        const ssize_t received = ::recv(m_socket, discard, sizeof discard, 0);
        if (received == 0 || (received < 0 && errno != EINTR && errno != EAGAIN))
            break;
    }
}

bool TlsConnection::isConnected() const {
    // True only after a completed handshake with no failure since; release clears both flags.
    return m_ssl && m_established && !m_broken;
}

QString TlsConnection::peerCertificateSubject() const {
    // The subject is given in RFC 2253 form; the text is empty when there is no peer certificate.
    const X509 *certificate = m_ssl ? SSL_get0_peer_certificate(m_ssl) : nullptr;
    if (!certificate)
        return {};
    BIO *text = BIO_new(BIO_s_mem());
    X509_NAME_print_ex(text, X509_get_subject_name(certificate), 0, XN_FLAG_RFC2253);
    char *data = nullptr;
    const long length = BIO_get_mem_data(text, &data);
    const QString subject = QString::fromUtf8(data, static_cast<qsizetype>(length));
    BIO_free(text);
    return subject;
}

void TlsConnection::close() {
    // A graceful end only for an established, unbroken connection; a failed flush may set
    // m_broken, which is why it is tested again below.
    if (m_ssl && m_established && !m_broken) {
        try {
            flush();
        } catch (const Exception &) {
            // The connection is going away anyway; what could not be sent is lost with it.
        }
        // By now the server's tickets, sent after the handshake, have been read.
        if (!m_broken && m_clientContext)
            m_clientContext->sessions().keep(m_peerName, m_ssl);
        // A first SSL_shutdown sends close_notify without waiting for the peer's reply.
        if (!m_broken)
            SSL_shutdown(m_ssl);
        // Leaves no error from the shutdown in the thread's queue for later calls.
        ERR_clear_error();
    }
    release();
}

// Like close, but keeps no session for resumption and lingers so that the peer can read why it was
// refused.
void TlsConnection::closeAfterRefusal() {
    if (m_ssl && m_established && !m_broken) {
        try {
            flush();
        } catch (const Exception &) {
            // Nothing more to tell a peer that cannot be written to.
        }
        if (!m_broken)
            SSL_shutdown(m_ssl);
        ERR_clear_error();
    }
    lingerBeforeClosing();
    release();
}

// shutdown rather than close: the descriptor stays owned and valid until release, while a poll or
// recv blocked in another thread wakes up with EOF or an error.
void TlsConnection::abort() {
    const std::lock_guard lock(m_socketMutex);
    m_aborted = true;
    if (m_socket >= 0)
        ::shutdown(m_socket, SHUT_RDWR);
}

// Can be called any number of times. It resets every field so that the same object can be used
// again by connectToServer.
void TlsConnection::release() {
    if (m_ssl)
        SSL_free(m_ssl);
    m_ssl = nullptr;
    {
        const std::lock_guard lock(m_socketMutex);
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = -1;
    }
    m_clientContext.reset();
    m_established = false;
    m_broken = false;
    m_input.clear();
    m_inputPos = 0;
    m_output.clear();
}

char TlsConnection::readByte() {
    // A refill with mayWait returns only with at least one byte, or throws, so the at() below
    // stays in range. Each refill gets a fresh m_readTimeout, which bounds each wait but not the
    // whole message.
    if (inputBufferIsEmpty())
        readIntoBuffer(deadlineAfter(m_readTimeout), true);
    return m_input.at(m_inputPos++);
}

// Waits up to milliseconds for at least one decrypted byte; a negative value counts as 0.
bool TlsConnection::checkForData(int milliseconds) {
    if (!inputBufferIsEmpty())
        return true;
    if (!isConnected())
        throw SocketClosed(uiText(&textConnectionClosed));
    // Bytes on the socket may be only part of a TLS record, which gives no data yet: keep
    // waiting for the rest, so that false always means the whole time has passed.
    const QDeadlineTimer deadline(std::max(milliseconds, 0));
    for (;;) {
        // A non-blocking read comes first, because OpenSSL may already hold decrypted bytes that
        // poll cannot see on the socket.
        if (readIntoBuffer(QDeadlineTimer(0), false) == ReadResult::Data)
            return true;
        if (!waitFor(m_socket, POLLIN, deadline))
            return false;
    }
}

TlsConnection::ReadResult TlsConnection::readIntoBuffer(const QDeadlineTimer &deadline,
                                                        bool mayWait) {
    if (!isConnected())
        throw SocketClosed(uiText(&textConnectionClosed));
    for (;;) {
        ERR_clear_error();
        // Straight into the buffer, whose memory is kept from one read to the next.
        m_input.resize(ReadChunk);
        m_inputPos = 0;
        std::size_t received = 0;
        const int result = SSL_read_ex(m_ssl, m_input.data(), ReadChunk, &received);
        m_input.resize(result == 1 ? static_cast<qsizetype>(received) : 0);
        if (result == 1)
            return ReadResult::Data;
        const int savedErrno = errno;
        const int error = SSL_get_error(m_ssl, result);
        // WANT_WRITE can occur while reading, when OpenSSL must send something first; the wait
        // below then polls for POLLOUT.
        if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE)
            failIo(error, savedErrno, true);
        if (!mayWait)
            return ReadResult::WouldBlock;
        if (!waitFor(m_socket, error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, deadline))
            throw SocketTimeout(resStringFmt(&textReadingLastsLong, {m_peerName, m_readTimeout}));
    }
}

void TlsConnection::write(const QByteArray &data) {
    // Output is collected; once 64 KiB or more is pending it is sent without waiting for a flush.
    m_output.append(data);
    if (m_output.size() >= WriteLimit)
        flush();
}

void TlsConnection::flush() {
    // Nothing pending is a no-op, even on a closed connection.
    if (m_output.isEmpty())
        return;
    if (!isConnected())
        throw SocketClosed(uiText(&textConnectionClosed));
    // The deadline covers the whole flush. A partial write continues from sent, and on any failure
    // the pending output is dropped so that a later flush does not send it again.
    const QDeadlineTimer deadline = deadlineAfter(m_readTimeout);
    qsizetype sent = 0;
    while (sent < m_output.size()) {
        ERR_clear_error();
        std::size_t written = 0;
        const int result = SSL_write_ex(m_ssl, m_output.constData() + sent,
                                        static_cast<std::size_t>(m_output.size() - sent), &written);
        if (result == 1) {
            sent += static_cast<qsizetype>(written);
            continue;
        }
        const int savedErrno = errno;
        const int error = SSL_get_error(m_ssl, result);
        if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) {
            m_output.clear();
            failIo(error, savedErrno, false);
        }
        if (!waitFor(m_socket, error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, deadline)) {
            m_output.clear();
            throw SocketTimeout(resStringFmt(&textEntryLastsLong, {m_peerName, m_readTimeout}));
        }
    }
    m_output.clear();
}

// A clean end (close_notify, an unexpected EOF, or a system call failing with errno 0) becomes
// SocketClosed. A refusal of our certificate becomes TlsError. Any other system failure becomes
// SocketError with the system's text, and the rest become TlsError with OpenSSL's detail.
void TlsConnection::failIo(int error, int savedErrno, bool reading) {
    m_broken = true;
    const int reason = lastOpenSslReason();
    const QString detail = takeOpenSslErrors();
    if (error == SSL_ERROR_ZERO_RETURN || reason == SSL_R_UNEXPECTED_EOF_WHILE_READING ||
        (error == SSL_ERROR_SYSCALL && savedErrno == 0))
        throw SocketClosed(resStringFmt(&textConnectionEnded, {m_peerName}));
    if (isCertificateRefusal(reason))
        throw TlsError(refusalMessage(detail));
    const UiText *message = reading ? &textErrorPriReading : &textErrorPriEntry;
    if (error == SSL_ERROR_SYSCALL)
        throw SocketError(resStringFmt(message, {m_peerName, systemErrorText(savedErrno)}));
    throw TlsError(resStringFmt(message, {m_peerName, detail}));
}

QString TlsConnection::refusalMessage(const QString &detail) const {
    // The side decides who refused whom: a client reports the server refusing its certificate, and
    // a server reports the client refusing.
    return resStringFmt(m_clientSide ? &textServerRefusedCertificate
                                     : &textClientRefusedCertificate,
                        {m_peerName, detail});
}
