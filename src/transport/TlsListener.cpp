/*
 * Opens a listening TCP socket and turns each accepted client socket into a TlsConnection tied to
 * a new SSL object from the server's TlsContext. listen() resolves the address, keeps the first
 * candidate that both binds and listens, and records the socket and the port actually bound.
 * accept() waits on that socket with poll under a deadline and returns null when the time runs
 * out. System failures become SocketError and a failed SSL_new becomes TlsError. close() releases
 * the socket; listen() and the destructor both call it, so a listener can be opened again on
 * another address.
 */
#include "transport/TlsListener.h"

#include "core/Messages.h"
#include "transport/Endpoint.h"
#include "transport/OpenSslErrors.h"
#include "transport/SocketErrors.h"
#include "transport/TlsConnection.h"
#include "transport/TlsContext.h"
#include "transport/TransportTexts.h"

#include <QDeadlineTimer>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace {

// The text of an errno value, such as the one left by a failed socket call; it must be read before
// another call can overwrite errno.
QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Formats the peer as numeric host and port: NI_NUMERICHOST and NI_NUMERICSERV keep getnameinfo
// from doing a name lookup while accept() runs.
QString addressText(const sockaddr_storage &address) {
    char host[NI_MAXHOST] = {};
    char service[NI_MAXSERV] = {};
    ::getnameinfo(reinterpret_cast<const sockaddr *>(&address), sizeof address, host, sizeof host,
                  service, sizeof service, NI_NUMERICHOST | NI_NUMERICSERV);
    return endpointText(QString::fromLatin1(host), QByteArrayView(service).toUShort());
}

} // namespace

// The server's certificate, key and client CA are loaded here, once, and the context is shared by
// every SSL object that accept() creates.
TlsListener::TlsListener(const TlsServerConfig &config)
    : m_context(TlsContext::forServer(config)) {}

TlsListener::~TlsListener() {
    close();
}

// A previous socket is closed first, so calling listen() again moves the listener instead of
// leaking a descriptor.
void TlsListener::listen(const QString &address, quint16 port) {
    close();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    const QByteArray host = address.toUtf8();
    addrinfo *found = nullptr;
    // An empty address passes a null host, which together with AI_PASSIVE asks getaddrinfo for the
    // wildcard addresses of each family.
    const int resolved = ::getaddrinfo(host.isEmpty() ? nullptr : host.constData(),
                                       QByteArray::number(port).constData(), &hints, &found);
    // getaddrinfo reports through its return value, not errno, so gai_strerror turns that value
    // into the message.
    if (resolved != 0)
        throw SocketError(resStringFmt(&textCannotListen,
                                       {address, QString::fromLocal8Bit(gai_strerror(resolved))}));
    // Frees the candidate list on every way out of the method, including the return inside the
    // loop and the final throw.
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> list(found, ::freeaddrinfo);

    // Only the last candidate's failure reaches the message; earlier ones are overwritten.
    QString lastError;
    for (const addrinfo *entry = found; entry; entry = entry->ai_next) {
        const int socket =
            ::socket(entry->ai_family, entry->ai_socktype | SOCK_CLOEXEC, entry->ai_protocol);
        if (socket < 0) {
            lastError = systemError(errno);
            continue;
        }
        // SO_REUSEADDR lets a restarted server bind a port that still has connections in
        // TIME_WAIT; its result is not checked.
        const int on = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // Backlog of 64 pending clients; both bind and listen must succeed before the socket is
        // kept.
        if (::bind(socket, entry->ai_addr, entry->ai_addrlen) == 0 && ::listen(socket, 64) == 0) {
            sockaddr_storage bound{};
            socklen_t size = sizeof bound;
            ::getsockname(socket, reinterpret_cast<sockaddr *>(&bound), &size);
            // With port 0 the system picks a free port, so the real number is read back from the
            // bound address; the family decides which structure holds it.
            m_port = bound.ss_family == AF_INET6
                         ? ntohs(reinterpret_cast<const sockaddr_in6 *>(&bound)->sin6_port)
                         : ntohs(reinterpret_cast<const sockaddr_in *>(&bound)->sin_port);
            m_socket = socket;
            return;
        }
        lastError = systemError(errno);
        ::close(socket);
    }
    // Reached only when no candidate could be bound; an empty address is shown with the
    // all-addresses text.
    throw SocketError(resStringFmt(&textCannotListenPort,
                                   {address.isEmpty() ? uiText(&textAllAddresses) : address,
                                    static_cast<int>(port), lastError}));
}

// Throws before any wait when listen() has not succeeded or close() has run.
std::unique_ptr<TlsConnection> TlsListener::accept(int waitMs) {
    if (m_socket < 0)
        throw SocketError(uiText(&textNotListeningSe));
    // A waitMs of 0 or less gives a deadline that never expires.
    const QDeadlineTimer deadline =
        waitMs > 0 ? QDeadlineTimer(waitMs) : QDeadlineTimer(QDeadlineTimer::Forever);
    for (;;) {
        // Recomputed on each pass, so a retry after EINTR or a vanished client waits only for the
        // rest of the original time; for Forever it is negative, which poll reads as no limit.
        const qint64 remaining = deadline.remainingTime();
        pollfd entry{m_socket, POLLIN, 0};
        // The remaining time is capped at INT_MAX because poll takes an int timeout.
        const int ready = ::poll(
            &entry, 1, remaining < 0 ? -1 : static_cast<int>(std::min<qint64>(remaining, INT_MAX)));
        // Zero ready descriptors means the deadline passed with no client.
        if (ready == 0)
            return nullptr;
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            throw SocketError(resStringFmt(&textWaitingNaClients, {systemError(errno)}));
        }
        sockaddr_storage peer{};
        socklen_t size = sizeof peer;
        // The client socket is made non-blocking and close-on-exec as it is accepted, so there is
        // no window in which it lacks those flags.
        const int socket = ::accept4(m_socket, reinterpret_cast<sockaddr *>(&peer), &size,
                                     SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0) {
            // A client that gave up between poll and accept is no failure of the listener.
            if (errno == EINTR || errno == EAGAIN || errno == ECONNABORTED || errno == EPROTO)
                continue;
            throw SocketError(resStringFmt(&textReceiptClient, {systemError(errno)}));
        }
        // Clears OpenSSL's error queue so that takeOpenSslErrors reports only what SSL_new left
        // there.
        ERR_clear_error();
        SSL *ssl = SSL_new(m_context->handle());
        // On failure the accepted socket is closed here, because nothing else owns it yet.
        if (!ssl) {
            ::close(socket);
            throw TlsError(resStringFmt(&textTlsSession, {takeOpenSslErrors()}));
        }
        // The TLS handshake has not run yet; the returned connection owns the socket and the SSL
        // object.
        return std::unique_ptr<TlsConnection>(new TlsConnection(socket, ssl, addressText(peer)));
    }
}

// Safe to call repeatedly; afterwards isListening() is false and port() reads 0.
void TlsListener::close() {
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
    m_port = 0;
}
