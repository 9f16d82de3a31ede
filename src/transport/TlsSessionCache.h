#pragma once

#include <QString>

#include <map>
#include <mutex>

struct ssl_session_st;
struct ssl_st;

// The last resumable TLS session of each server a client context has talked to, so that the
// next connection to the same server can skip the full handshake. Thread-safe.
class TlsSessionCache {
public:
    TlsSessionCache() = default;
    ~TlsSessionCache();
    TlsSessionCache(const TlsSessionCache &) = delete;
    TlsSessionCache &operator=(const TlsSessionCache &) = delete;

    // Offers the session kept for peer (if any) to the new connection ssl.
    void offer(const QString &peer, ssl_st *ssl) const;
    // Keeps the session of the connection ssl to peer when the server made it resumable,
    // else forgets what was kept for peer.
    void keep(const QString &peer, ssl_st *ssl);

private:
    mutable std::mutex m_mutex;
    std::map<QString, ssl_session_st *> m_sessions;
};
