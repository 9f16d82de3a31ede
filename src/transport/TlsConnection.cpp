#include "transport/TlsConnection.h"

#include "core/Messages.h"
#include "transport/Endpoint.h"
#include "transport/OpenSslErrors.h"
#include "transport/SocketErrors.h"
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
#include <cstring>
#include <functional>

namespace {

constexpr qsizetype ReadChunk = 16 * 1024;  // one full TLS record
constexpr qsizetype WriteLimit = 64 * 1024; // collected output that is sent without a flush
constexpr int LingerMs = 1000;              // how long a refused peer may still send

QDeadlineTimer deadlineAfter(int milliseconds) {
    return milliseconds > 0 ? QDeadlineTimer(milliseconds)
                            : QDeadlineTimer(QDeadlineTimer::Forever);
}

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Waits until the socket is ready for the given events or the deadline passes (false).
// Error and hang-up states count as ready: the following call reports them.
bool waitFor(int socket, short events, const QDeadlineTimer &deadline) {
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
            throw ESocketError(GetResStringFmt(&rsCekaniNaSpojeniSelhalo, {systemError(errno)}));
    }
}

QString certificateProblem(long verification) {
    switch (verification) {
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_CERT_UNTRUSTED:
        return GetResString(&rsCertNeduveryhodny);
    case X509_V_ERR_CERT_HAS_EXPIRED:
        return GetResString(&rsCertVyprsel);
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return GetResString(&rsCertJesteNeplati);
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
        return GetResString(&rsCertJinyServer);
    case X509_V_ERR_CERT_REVOKED:
        return GetResString(&rsCertZneplatnen);
    default:
        return GetResString(&rsCertNelzeOverit);
    }
}

bool isIpAddress(const QByteArray &address) {
    in6_addr buffer{};
    return inet_pton(AF_INET, address.constData(), &buffer) == 1 ||
           inet_pton(AF_INET6, address.constData(), &buffer) == 1;
}

// Socket I/O for OpenSSL that never raises SIGPIPE: a peer that has gone away must give
// an error, not end the program.
int socketOf(BIO *bio) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(BIO_get_data(bio)));
}

int bioWrite(BIO *bio, const char *data, int length) {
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
    if (received == 0)
        BIO_set_flags(bio, BIO_FLAGS_IN_EOF);
    else if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        BIO_set_retry_read(bio);
    return static_cast<int>(received);
}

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
    BIO *bio = BIO_new(socketBioMethod());
    if (!bio)
        throw ETlsError(GetResStringFmt(&rsTlsRelace, {takeOpenSslErrors()}));
    BIO_set_data(bio, reinterpret_cast<void *>(static_cast<std::intptr_t>(socket)));
    BIO_set_init(bio, 1);
    SSL_set_bio(ssl, bio, bio);
}

void prepareSocket(int socket) {
    const int on = 1;
    // Messages are flushed whole; do not hold back their last segment.
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// Connects a socket to address:port. Each socket is handed to track before it connects and
// again once connected (false: the connection was aborted meanwhile, give up), and -1 before
// a socket is closed, so that an abort from another thread can reach the socket in progress.
// The connected socket is the last one handed to track.
void connectTcp(const QByteArray &address, quint16 port, const QDeadlineTimer &deadline,
                const QString &peerName, const std::function<bool(int)> &track) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    const int resolved =
        ::getaddrinfo(address.constData(), QByteArray::number(port).constData(), &hints, &found);
    if (resolved != 0)
        throw ESocketError(
            GetResStringFmt(&rsServerNenalezen, {QString::fromUtf8(address),
                                                 QString::fromLocal8Bit(gai_strerror(resolved))}));
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> list(found, ::freeaddrinfo);

    QString lastError;
    for (const addrinfo *entry = found; entry; entry = entry->ai_next) {
        const int socket =
            ::socket(entry->ai_family, entry->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                     entry->ai_protocol);
        if (socket < 0) {
            lastError = systemError(errno);
            continue;
        }
        const auto giveUp = [&track, socket] {
            track(-1);
            ::close(socket);
        };
        if (!track(socket)) {
            giveUp();
            throw ESocketClosed(GetResString(&rsSpojeniUzavreno));
        }
        int error = 0;
        if (::connect(socket, entry->ai_addr, entry->ai_addrlen) != 0) {
            error = errno;
            if (error == EINPROGRESS) {
                if (!waitFor(socket, POLLOUT, deadline)) {
                    giveUp();
                    throw ESocketTimeout(GetResStringFmt(&rsPripojeniTrvaDlouho, {peerName}));
                }
                socklen_t size = sizeof error;
                ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size);
            }
        }
        if (!track(socket)) {
            giveUp();
            throw ESocketClosed(GetResString(&rsSpojeniUzavreno));
        }
        if (error == 0) {
            prepareSocket(socket);
            return;
        }
        lastError = systemError(error);
        giveUp();
    }
    throw ESocketError(GetResStringFmt(&rsNelzeSePripojit, {peerName, lastError}));
}

} // namespace

TlsConnection::TlsConnection() = default;

TlsConnection::TlsConnection(int socket, ssl_st *ssl, const QString &peerName)
    : FSocket(socket), FSsl(ssl), FPeerName(peerName) {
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
    close();
    FClientSide = true;
    QString address = host;
    if (address.startsWith(QLatin1Char('[')) && address.endsWith(QLatin1Char(']')))
        address = address.mid(1, address.size() - 2);
    FPeerName = EndpointText(address, port);
    const QByteArray address8 = address.toUtf8();

    // The identity and trust files are checked before any traffic, so their faults come
    // first; they are read again only when they have changed.
    std::shared_ptr<TlsClientContext> context = SharedClientContext(config);
    const QDeadlineTimer deadline = deadlineAfter(connectTimeoutMs);
    connectTcp(address8, port, deadline, FPeerName, [this](int socket) {
        const std::lock_guard lock(FSocketMutex);
        FSocket = socket;
        return !FAborted.load();
    });
    try {
        ERR_clear_error();
        FSsl = SSL_new(context->Context().handle());
        if (!FSsl)
            throw ETlsError(GetResStringFmt(&rsTlsRelace, {takeOpenSslErrors()}));
        attachSocket(FSsl, FSocket);
        // A session made with this server before spares the full handshake; a server that
        // no longer knows it makes a full one.
        context->Sessions().Offer(FPeerName, FSsl);
        const QByteArray &pin = context->Context().pinnedServerCertSha256();
        const bool ipAddress = isIpAddress(address8);
        if (pin.isEmpty()) {
            SSL_set_verify(FSsl, SSL_VERIFY_PEER, nullptr);
            if (ipAddress)
                X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(FSsl), address8.constData());
            else
                SSL_set1_host(FSsl, address8.constData());
        } else {
            SSL_set_verify(FSsl, SSL_VERIFY_NONE, nullptr);
        }
        if (!ipAddress)
            SSL_set_tlsext_host_name(FSsl, address8.constData());
        SSL_set_connect_state(FSsl);
        handshake(deadline, pin.isEmpty());
        if (!pin.isEmpty())
            checkPinnedCertificate(pin);
    } catch (...) {
        release();
        throw;
    }
    FClientContext = std::move(context);
    FEstablished = true;
}

bool TlsConnection::sessionResumed() const {
    return FSsl && SSL_session_reused(FSsl) == 1;
}

void TlsConnection::acceptHandshake(int timeoutMs) {
    if (!FSsl)
        throw ESocketClosed(GetResString(&rsSpojeniUzavreno));
    try {
        handshake(deadlineAfter(timeoutMs), true);
    } catch (const ETlsError &) {
        lingerBeforeClosing();
        release();
        throw;
    } catch (...) {
        release();
        throw;
    }
    FEstablished = true;
}

void TlsConnection::handshake(const QDeadlineTimer &deadline, bool checkVerification) {
    for (;;) {
        ERR_clear_error();
        const int result = SSL_do_handshake(FSsl);
        if (result == 1)
            return;
        const int savedErrno = errno;
        const int error = SSL_get_error(FSsl, result);
        if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) {
            if (!waitFor(FSocket, error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, deadline))
                throw ESocketTimeout(GetResStringFmt(&rsTlsTrvaDlouho, {FPeerName}));
            continue;
        }
        FBroken = true;
        const long verification = SSL_get_verify_result(FSsl);
        const int reason = lastOpenSslReason();
        const QString detail = takeOpenSslErrors();
        if (checkVerification && verification != X509_V_OK) {
            const QString why = QString::fromLatin1(X509_verify_cert_error_string(verification));
            throw ETlsError(GetResStringFmt(FClientSide ? &rsCertifikatServeruOdmitnut
                                                        : &rsCertifikatKlientaOdmitnut,
                                            {certificateProblem(verification), FPeerName, why}));
        }
        if (isCertificateRefusal(reason))
            throw ETlsError(refusalMessage(detail));
        if (reason == SSL_R_PEER_DID_NOT_RETURN_A_CERTIFICATE)
            throw ETlsError(GetResStringFmt(&rsKlientBezCertifikatu, {FPeerName}));
        if (error == SSL_ERROR_SYSCALL || error == SSL_ERROR_ZERO_RETURN ||
            reason == SSL_R_UNEXPECTED_EOF_WHILE_READING)
            throw ETlsError(
                GetResStringFmt(&rsSpojeniPrerusenoPriNavazovani,
                                {FPeerName, savedErrno != 0 && error == SSL_ERROR_SYSCALL
                                                ? QStringLiteral(": ") + systemError(savedErrno)
                                                : QString()}));
        throw ETlsError(GetResStringFmt(&rsTlsSelhalo, {FPeerName, detail}));
    }
}

void TlsConnection::checkPinnedCertificate(const QByteArray &pin) {
    const X509 *certificate = SSL_get0_peer_certificate(FSsl);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!certificate || X509_digest(certificate, EVP_sha256(), digest, &length) != 1 ||
        QByteArray(reinterpret_cast<const char *>(digest), static_cast<qsizetype>(length)) != pin) {
        FBroken = true;
        throw ETlsError(GetResStringFmt(&rsCertifikatNesouhlasi, {FPeerName}));
    }
}

// The alert or answer that tells a refused client why has been sent; closing at once while the
// client's first message is still arriving would reset the connection and could destroy
// that alert before the client reads it. So stop sending, and take what still comes for
// a short while.
void TlsConnection::lingerBeforeClosing() {
    if (FSocket < 0)
        return;
    ::shutdown(FSocket, SHUT_WR);
    const QDeadlineTimer deadline(LingerMs);
    char discard[4096];
    while (waitFor(FSocket, POLLIN, deadline)) {
        const ssize_t received = ::recv(FSocket, discard, sizeof discard, 0);
        if (received == 0 || (received < 0 && errno != EINTR && errno != EAGAIN))
            break;
    }
}

bool TlsConnection::isConnected() const {
    return FSsl && FEstablished && !FBroken;
}

QString TlsConnection::peerCertificateSubject() const {
    const X509 *certificate = FSsl ? SSL_get0_peer_certificate(FSsl) : nullptr;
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
    if (FSsl && FEstablished && !FBroken) {
        try {
            flush();
        } catch (const Exception &) {
            // The connection is going away anyway; what could not be sent is lost with it.
        }
        // By now the server's tickets, sent after the handshake, have been read.
        if (!FBroken && FClientContext)
            FClientContext->Sessions().Keep(FPeerName, FSsl);
        if (!FBroken)
            SSL_shutdown(FSsl);
        ERR_clear_error();
    }
    release();
}

void TlsConnection::closeAfterRefusal() {
    if (FSsl && FEstablished && !FBroken) {
        try {
            flush();
        } catch (const Exception &) {
            // Nothing more to tell a peer that cannot be written to.
        }
        if (!FBroken)
            SSL_shutdown(FSsl);
        ERR_clear_error();
    }
    lingerBeforeClosing();
    release();
}

void TlsConnection::abort() {
    const std::lock_guard lock(FSocketMutex);
    FAborted = true;
    if (FSocket >= 0)
        ::shutdown(FSocket, SHUT_RDWR);
}

void TlsConnection::release() {
    if (FSsl)
        SSL_free(FSsl);
    FSsl = nullptr;
    {
        const std::lock_guard lock(FSocketMutex);
        if (FSocket >= 0)
            ::close(FSocket);
        FSocket = -1;
    }
    FClientContext.reset();
    FEstablished = false;
    FBroken = false;
    FInput.clear();
    FInputPos = 0;
    FOutput.clear();
}

char TlsConnection::readByte() {
    if (inputBufferIsEmpty())
        readIntoBuffer(deadlineAfter(FReadTimeout), true);
    return FInput.at(FInputPos++);
}

bool TlsConnection::checkForData(int milliseconds) {
    if (!inputBufferIsEmpty())
        return true;
    if (!isConnected())
        throw ESocketClosed(GetResString(&rsSpojeniUzavreno));
    // Bytes on the socket may be only part of a TLS record, which gives no data yet: keep
    // waiting for the rest, so that false always means the whole time has passed.
    const QDeadlineTimer deadline(std::max(milliseconds, 0));
    for (;;) {
        if (readIntoBuffer(QDeadlineTimer(0), false) == ReadResult::Data)
            return true;
        if (!waitFor(FSocket, POLLIN, deadline))
            return false;
    }
}

TlsConnection::ReadResult TlsConnection::readIntoBuffer(const QDeadlineTimer &deadline,
                                                        bool mayWait) {
    if (!isConnected())
        throw ESocketClosed(GetResString(&rsSpojeniUzavreno));
    for (;;) {
        ERR_clear_error();
        // Straight into the buffer, whose memory is kept from one read to the next.
        FInput.resize(ReadChunk);
        FInputPos = 0;
        std::size_t received = 0;
        const int result = SSL_read_ex(FSsl, FInput.data(), ReadChunk, &received);
        FInput.resize(result == 1 ? static_cast<qsizetype>(received) : 0);
        if (result == 1)
            return ReadResult::Data;
        const int savedErrno = errno;
        const int error = SSL_get_error(FSsl, result);
        if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE)
            failIo(error, savedErrno, true);
        if (!mayWait)
            return ReadResult::WouldBlock;
        if (!waitFor(FSocket, error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, deadline))
            throw ESocketTimeout(GetResStringFmt(&rsCteniTrvaDlouho, {FPeerName, FReadTimeout}));
    }
}

void TlsConnection::write(const QByteArray &data) {
    FOutput.append(data);
    if (FOutput.size() >= WriteLimit)
        flush();
}

void TlsConnection::flush() {
    if (FOutput.isEmpty())
        return;
    if (!isConnected())
        throw ESocketClosed(GetResString(&rsSpojeniUzavreno));
    const QDeadlineTimer deadline = deadlineAfter(FReadTimeout);
    qsizetype sent = 0;
    while (sent < FOutput.size()) {
        ERR_clear_error();
        std::size_t written = 0;
        const int result = SSL_write_ex(FSsl, FOutput.constData() + sent,
                                        static_cast<std::size_t>(FOutput.size() - sent), &written);
        if (result == 1) {
            sent += static_cast<qsizetype>(written);
            continue;
        }
        const int savedErrno = errno;
        const int error = SSL_get_error(FSsl, result);
        if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) {
            FOutput.clear();
            failIo(error, savedErrno, false);
        }
        if (!waitFor(FSocket, error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, deadline)) {
            FOutput.clear();
            throw ESocketTimeout(GetResStringFmt(&rsZapisTrvaDlouho, {FPeerName, FReadTimeout}));
        }
    }
    FOutput.clear();
}

void TlsConnection::failIo(int error, int savedErrno, bool reading) {
    FBroken = true;
    const int reason = lastOpenSslReason();
    const QString detail = takeOpenSslErrors();
    if (error == SSL_ERROR_ZERO_RETURN || reason == SSL_R_UNEXPECTED_EOF_WHILE_READING ||
        (error == SSL_ERROR_SYSCALL && savedErrno == 0))
        throw ESocketClosed(GetResStringFmt(&rsSpojeniUkonceno, {FPeerName}));
    if (isCertificateRefusal(reason))
        throw ETlsError(refusalMessage(detail));
    const TResString *message = reading ? &rsChybaPriCteni : &rsChybaPriZapisu;
    if (error == SSL_ERROR_SYSCALL)
        throw ESocketError(GetResStringFmt(message, {FPeerName, systemError(savedErrno)}));
    throw ETlsError(GetResStringFmt(message, {FPeerName, detail}));
}

QString TlsConnection::refusalMessage(const QString &detail) const {
    return GetResStringFmt(FClientSide ? &rsServerOdmitlCertifikat : &rsKlientOdmitlCertifikat,
                           {FPeerName, detail});
}
