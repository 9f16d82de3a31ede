/*
 * Converts build-time text settings, the minimum TLS version and a certificate fingerprint, into a
 * TlsClientConfig.
 */
#include "transport/TlsConfig.h"

std::optional<TlsVersion> tlsVersionFromText(const QString &text) {
    if (text == QLatin1String("1.0"))
        return TlsVersion::Tls1_0;
    if (text == QLatin1String("1.1"))
        return TlsVersion::Tls1_1;
    if (text == QLatin1String("1.2"))
        return TlsVersion::Tls1_2;
    if (text == QLatin1String("1.3"))
        return TlsVersion::Tls1_3;
    return std::nullopt;
}

// Colons are dropped and any other non-hexadecimal character rejects the text. Exactly 64 digits
// are needed, so "AB:CD" (4 digits) gives an empty result.
QByteArray sha256FromHex(const QString &text) {
    QString digits = text;
    digits.remove(QLatin1Char(':'));
    for (const QChar c : digits)
        if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c))
            return {};
    const QByteArray bytes = QByteArray::fromHex(digits.toLatin1());
    return bytes.size() == 32 && digits.size() == 64 ? bytes : QByteArray();
}

TlsClientConfig TlsClientConfig::fromBuildSettings() {
    TlsClientConfig config;
    // Both are checked when the build is configured, so the fallbacks never apply to a
    // configured build.
    config.minimumVersion =
        tlsVersionFromText(QStringLiteral(VM_TLS_MIN_VERSION)).value_or(TlsVersion::Tls1_2);
    // An empty result leaves pinnedServerCertSha256 empty, so the server is checked by its chain
    // and name instead of a pin.
    config.pinnedServerCertSha256 = sha256FromHex(QStringLiteral(VM_TLS_SERVER_CERT_SHA256));
    return config;
}
