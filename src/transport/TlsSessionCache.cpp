#include "transport/TlsSessionCache.h"

#include <openssl/ssl.h>

TlsSessionCache::~TlsSessionCache() {
    for (const auto &[peer, session] : FSessions)
        SSL_SESSION_free(session);
}

void TlsSessionCache::Offer(const QString &APeer, ssl_st *ASsl) const {
    const std::lock_guard lock(FMutex);
    const auto found = FSessions.find(APeer);
    // The connection takes its own reference; a session the server no longer knows simply
    // ends in a full handshake.
    if (found != FSessions.end())
        SSL_set_session(ASsl, found->second);
}

void TlsSessionCache::Keep(const QString &APeer, ssl_st *ASsl) {
    SSL_SESSION *session = SSL_get1_session(ASsl);
    if (session && !SSL_SESSION_is_resumable(session)) {
        SSL_SESSION_free(session);
        session = nullptr;
    }
    const std::lock_guard lock(FMutex);
    const auto found = FSessions.find(APeer);
    if (found != FSessions.end()) {
        SSL_SESSION_free(found->second);
        FSessions.erase(found);
    }
    if (session)
        FSessions.emplace(APeer, session);
}
