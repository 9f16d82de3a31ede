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

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString addressText(const sockaddr_storage &address) {
    char host[NI_MAXHOST] = {};
    char service[NI_MAXSERV] = {};
    ::getnameinfo(reinterpret_cast<const sockaddr *>(&address), sizeof address, host, sizeof host,
                  service, sizeof service, NI_NUMERICHOST | NI_NUMERICSERV);
    return EndpointText(QString::fromLatin1(host), QByteArrayView(service).toUShort());
}

} // namespace

TlsListener::TlsListener(const TlsServerConfig &config) : FContext(TlsContext::forServer(config)) {}

TlsListener::~TlsListener() {
    close();
}

void TlsListener::listen(const QString &address, quint16 port) {
    close();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    const QByteArray host = address.toUtf8();
    addrinfo *found = nullptr;
    const int resolved = ::getaddrinfo(host.isEmpty() ? nullptr : host.constData(),
                                       QByteArray::number(port).constData(), &hints, &found);
    if (resolved != 0)
        throw ESocketError(GetResStringFmt(
            &rsNelzeNaslouchat, {address, QString::fromLocal8Bit(gai_strerror(resolved))}));
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> list(found, ::freeaddrinfo);

    QString lastError;
    for (const addrinfo *entry = found; entry; entry = entry->ai_next) {
        const int socket =
            ::socket(entry->ai_family, entry->ai_socktype | SOCK_CLOEXEC, entry->ai_protocol);
        if (socket < 0) {
            lastError = systemError(errno);
            continue;
        }
        const int on = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (::bind(socket, entry->ai_addr, entry->ai_addrlen) == 0 && ::listen(socket, 64) == 0) {
            sockaddr_storage bound{};
            socklen_t size = sizeof bound;
            ::getsockname(socket, reinterpret_cast<sockaddr *>(&bound), &size);
            FPort = bound.ss_family == AF_INET6
                        ? ntohs(reinterpret_cast<const sockaddr_in6 *>(&bound)->sin6_port)
                        : ntohs(reinterpret_cast<const sockaddr_in *>(&bound)->sin_port);
            FSocket = socket;
            return;
        }
        lastError = systemError(errno);
        ::close(socket);
    }
    throw ESocketError(GetResStringFmt(
        &rsNelzeNaslouchatPort, {address.isEmpty() ? GetResString(&rsVsechnyAdresy) : address,
                                 static_cast<int>(port), lastError}));
}

std::unique_ptr<TlsConnection> TlsListener::accept(int waitMs) {
    if (FSocket < 0)
        throw ESocketError(GetResString(&rsNenaslouchaSe));
    const QDeadlineTimer deadline =
        waitMs > 0 ? QDeadlineTimer(waitMs) : QDeadlineTimer(QDeadlineTimer::Forever);
    for (;;) {
        const qint64 remaining = deadline.remainingTime();
        pollfd entry{FSocket, POLLIN, 0};
        const int ready = ::poll(
            &entry, 1, remaining < 0 ? -1 : static_cast<int>(std::min<qint64>(remaining, INT_MAX)));
        if (ready == 0)
            return nullptr;
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            throw ESocketError(GetResStringFmt(&rsCekaniNaKlienty, {systemError(errno)}));
        }
        sockaddr_storage peer{};
        socklen_t size = sizeof peer;
        const int socket = ::accept4(FSocket, reinterpret_cast<sockaddr *>(&peer), &size,
                                     SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0) {
            // A client that gave up between poll and accept is no failure of the listener.
            if (errno == EINTR || errno == EAGAIN || errno == ECONNABORTED || errno == EPROTO)
                continue;
            throw ESocketError(GetResStringFmt(&rsPrijetiKlienta, {systemError(errno)}));
        }
        ERR_clear_error();
        SSL *ssl = SSL_new(FContext->handle());
        if (!ssl) {
            ::close(socket);
            throw ETlsError(GetResStringFmt(&rsTlsRelace, {takeOpenSslErrors()}));
        }
        return std::unique_ptr<TlsConnection>(new TlsConnection(socket, ssl, addressText(peer)));
    }
}

void TlsListener::close() {
    if (FSocket >= 0)
        ::close(FSocket);
    FSocket = -1;
    FPort = 0;
}
