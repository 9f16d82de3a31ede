#pragma once

#include "transport/TlsConfig.h"

#include <QByteArray>

#include <memory>

struct ssl_ctx_st;

// A configured OpenSSL context of one side of a connection. Building it reads the
// certificate, key and trust files, so every failure there shows as an TlsError naming
// the file and the reason.
class TlsContext {
public:
    static std::unique_ptr<TlsContext> forClient(const TlsClientConfig &config);
    static std::unique_ptr<TlsContext> forServer(const TlsServerConfig &config);
    ~TlsContext();

    TlsContext(const TlsContext &) = delete;
    TlsContext &operator=(const TlsContext &) = delete;

    ssl_ctx_st *handle() const { return m_context; }
    // 32 bytes when the client accepts exactly one server certificate.
    const QByteArray &pinnedServerCertSha256() const { return m_pinnedSha256; }

private:
    explicit TlsContext(bool server);

    void setMinimumVersion(TlsVersion version);
    void trustAuthorities(const QByteArray &pem, const QString &file, bool asClientCaList);
    void useIdentity(const QString &certificateFile, const QString &keyFile,
                     const std::function<QByteArray()> *passPhrase);

    ssl_ctx_st *m_context = nullptr;
    QByteArray m_pinnedSha256;
};
