#include "transport/TlsSessionCache.h"

#include <openssl/ssl.h>

TlsSessionCache::~TlsSessionCache() {
    for (const auto &[peer, session] : m_sessions)
        SSL_SESSION_free(session);
}

void TlsSessionCache::offer(const QString &peer, ssl_st *ssl) const {
    const std::lock_guard lock(m_mutex);
    const auto found = m_sessions.find(peer);
    // The connection takes its own reference; a session the server no longer knows simply
    // ends in a full handshake.
    if (found != m_sessions.end())
        SSL_set_session(ssl, found->second);
}

void TlsSessionCache::keep(const QString &peer, ssl_st *ssl) {
    SSL_SESSION *session = SSL_get1_session(ssl);
    if (session && !SSL_SESSION_is_resumable(session)) {
        SSL_SESSION_free(session);
        session = nullptr;
    }
    const std::lock_guard lock(m_mutex);
    const auto found = m_sessions.find(peer);
    if (found != m_sessions.end()) {
        SSL_SESSION_free(found->second);
        m_sessions.erase(found);
    }
    if (session)
        m_sessions.emplace(peer, session);
}
