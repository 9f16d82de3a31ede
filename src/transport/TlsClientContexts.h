#pragma once

#include "transport/TlsConfig.h"
#include "transport/TlsSessionCache.h"

#include <memory>

class TlsContext;

// A client's TLS context together with the sessions made with it.
class TlsClientContext {
public:
    explicit TlsClientContext(std::unique_ptr<TlsContext> context);
    ~TlsClientContext();
    TlsClientContext(const TlsClientContext &) = delete;
    TlsClientContext &operator=(const TlsClientContext &) = delete;

    const TlsContext &context() const { return *m_context; }
    TlsSessionCache &sessions() { return m_sessions; }

private:
    std::unique_ptr<TlsContext> m_context;
    TlsSessionCache m_sessions;
};

// The client context for config, kept for the life of the program. Building one decrypts the
// key (a costly key derivation) and parses the certificates, so it is built once per set of
// TLS settings, identity and trust files and pass phrase, and built anew when one of them
// changes: a file by its path, size or modification time. A build that fails is not kept, so
// a wrong pass phrase or a broken file fails every connection. Thread-safe.
std::shared_ptr<TlsClientContext> sharedClientContext(const TlsClientConfig &config);
