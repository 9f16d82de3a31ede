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

    // Offers the session kept for APeer (if any) to the new connection ASsl.
    void Offer(const QString &APeer, ssl_st *ASsl) const;
    // Keeps the session of the connection ASsl to APeer when the server made it resumable,
    // else forgets what was kept for APeer.
    void Keep(const QString &APeer, ssl_st *ASsl);

private:
    mutable std::mutex FMutex;
    std::map<QString, ssl_session_st *> FSessions;
};
