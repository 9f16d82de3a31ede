#include "transport/TlsContext.h"

#include "core/Messages.h"
#include "transport/OpenSslErrors.h"
#include "transport/SocketErrors.h"
#include "transport/TransportTexts.h"

#include <QFile>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cstring>

namespace {

// Sessions a server keeps for resumption: more than a school's teachers at once.
constexpr long SessionCacheSize = 4096;

// Hands the pass phrase to OpenSSL while it decrypts the key, and wipes our copy.
int passPhraseCallback(char *buffer, int size, int, void *userData) {
    const auto *provider = static_cast<const std::function<QByteArray()> *>(userData);
    if (!provider || !*provider)
        return 0;
    QByteArray phrase = (*provider)();
    const int length = std::min<int>(size, static_cast<int>(phrase.size()));
    std::memcpy(buffer, phrase.constData(), static_cast<std::size_t>(length));
    phrase.fill('\0');
    return length;
}

int protocolNumber(TlsVersion version) {
    switch (version) {
    case TlsVersion::Tls1_0:
        return TLS1_VERSION;
    case TlsVersion::Tls1_1:
        return TLS1_1_VERSION;
    case TlsVersion::Tls1_2:
        return TLS1_2_VERSION;
    case TlsVersion::Tls1_3:
        return TLS1_3_VERSION;
    }
    return TLS1_2_VERSION;
}

} // namespace

TlsContext::TlsContext(bool server) {
    ERR_clear_error();
    m_context = SSL_CTX_new(server ? TLS_server_method() : TLS_client_method());
    if (!m_context)
        throw TlsError(resStringFmt(&textTlsContext, {takeOpenSslErrors()}));
}

TlsContext::~TlsContext() {
    SSL_CTX_free(m_context);
}

std::unique_ptr<TlsContext> TlsContext::forClient(const TlsClientConfig &config) {
    std::unique_ptr<TlsContext> context(new TlsContext(false));
    context->setMinimumVersion(config.minimumVersion);
    if (!config.pinnedServerCertSha256.isEmpty()) {
        if (config.pinnedServerCertSha256.size() != 32)
            throw TlsError(uiText(&textFingerprint));
        context->m_pinnedSha256 = config.pinnedServerCertSha256;
    } else {
        if (config.trustedCaPem.isEmpty() && config.trustedCaFile.isEmpty())
            throw TlsError(uiText(&textNoAuthorityServer));
        context->trustAuthorities(config.trustedCaPem, config.trustedCaFile, false);
    }
    context->useIdentity(config.certificateFile, config.keyFile, &config.passPhrase);
    // Take whatever the socket holds in one read rather than each record's header and body
    // apart; the connection always asks the TLS layer for data before it waits on the socket.
    SSL_CTX_set_read_ahead(context->m_context, 1);
    return context;
}

std::unique_ptr<TlsContext> TlsContext::forServer(const TlsServerConfig &config) {
    std::unique_ptr<TlsContext> context(new TlsContext(true));
    context->setMinimumVersion(config.minimumVersion);
    if (config.trustedClientCaPem.isEmpty() && config.trustedClientCaFile.isEmpty())
        throw TlsError(uiText(&textNoAuthorityClients));
    context->trustAuthorities(config.trustedClientCaPem, config.trustedClientCaFile, true);
    if (config.certificateFile.isEmpty() || config.keyFile.isEmpty())
        throw TlsError(uiText(&textServerWithoutIdentity));
    context->useIdentity(config.certificateFile, config.keyFile, nullptr);
    SSL_CTX_set_verify(context->m_context, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT,
                       nullptr);
    // A returning client resumes its session from a ticket, which spares both sides the
    // certificates and signatures of a full handshake. The tickets only name sessions kept
    // in this context's memory (a restart makes every client do a full handshake again):
    // a ticket that carried the session itself would have to be decoded at every
    // resumption, client certificate included, which costs more than it saves.
    static const unsigned char sessionContext[] = "velmora";
    SSL_CTX_set_session_id_context(context->m_context, sessionContext, sizeof sessionContext - 1);
    SSL_CTX_set_session_cache_mode(context->m_context, SSL_SESS_CACHE_SERVER);
    SSL_CTX_set_options(context->m_context, SSL_OP_NO_TICKET);
    SSL_CTX_sess_set_cache_size(context->m_context, SessionCacheSize);
    SSL_CTX_set_num_tickets(context->m_context, 1);
    return context;
}

void TlsContext::setMinimumVersion(TlsVersion version) {
    // OpenSSL refuses TLS 1.0 and 1.1 above security level 0.
    if (version == TlsVersion::Tls1_0 || version == TlsVersion::Tls1_1)
        SSL_CTX_set_security_level(m_context, 0);
    SSL_CTX_set_min_proto_version(m_context, protocolNumber(version));
}

void TlsContext::trustAuthorities(const QByteArray &pem, const QString &file, bool asClientCaList) {
    QByteArray text = pem;
    if (!file.isEmpty()) {
        QFile input(file);
        if (!input.open(QIODevice::ReadOnly))
            throw TlsError(resStringFmt(&textAuthorityUnreadable, {file, input.errorString()}));
        text.append('\n').append(input.readAll());
    }
    X509_STORE *store = SSL_CTX_get_cert_store(m_context);
    BIO *bio = BIO_new_mem_buf(text.constData(), static_cast<int>(text.size()));
    int count = 0;
    while (X509 *certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        X509_STORE_add_cert(store, certificate);
        if (asClientCaList)
            SSL_CTX_add_client_CA(m_context, certificate);
        X509_free(certificate);
        ++count;
    }
    BIO_free(bio);
    // The loop always ends on a "no start line" entry.
    ERR_clear_error();
    if (count == 0)
        throw TlsError(uiText(&textAuthorityEmpty));
}

void TlsContext::useIdentity(const QString &certificateFile, const QString &keyFile,
                             const std::function<QByteArray()> *passPhrase) {
    ERR_clear_error();
    if (!certificateFile.isEmpty() &&
        SSL_CTX_use_certificate_chain_file(m_context, QFile::encodeName(certificateFile)) != 1)
        throw TlsError(
            resStringFmt(&textCertificateCannotLoad, {certificateFile, takeOpenSslErrors()}));
    if (keyFile.isEmpty())
        return;
    SSL_CTX_set_default_passwd_cb(m_context, passPhraseCallback);
    SSL_CTX_set_default_passwd_cb_userdata(
        m_context, const_cast<void *>(static_cast<const void *>(passPhrase)));
    const int loaded =
        SSL_CTX_use_PrivateKey_file(m_context, QFile::encodeName(keyFile), SSL_FILETYPE_PEM);
    // The pass phrase is not needed again; do not keep a way to ask for it.
    SSL_CTX_set_default_passwd_cb_userdata(m_context, nullptr);
    if (loaded != 1)
        throw TlsError(resStringFmt(&textKeyCannotLoad, {keyFile, takeOpenSslErrors()}));
    if (!certificateFile.isEmpty() && SSL_CTX_check_private_key(m_context) != 1)
        throw TlsError(
            resStringFmt(&textKeyNotBelonging, {keyFile, certificateFile, takeOpenSslErrors()}));
}
