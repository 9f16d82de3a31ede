#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

enum class TlsVersion { Tls1_0, Tls1_1, Tls1_2, Tls1_3 };

// "1.0", "1.1", "1.2" or "1.3"; nothing for any other text.
std::optional<TlsVersion> tlsVersionFromText(const QString &text);

// How the client side checks the server and which identity it presents.
struct TlsClientConfig {
    // The certificate authorities the server's chain must lead to, as PEM text and/or a
    // PEM file. Unused when a server certificate is pinned.
    QByteArray trustedCaPem;
    QString trustedCaFile;
    TlsVersion minimumVersion = TlsVersion::Tls1_2;
    // SHA-256 of the server certificate (DER, 32 bytes). When set, exactly that certificate
    // is accepted and chain and name are not checked.
    QByteArray pinnedServerCertSha256;

    // The client's identity; empty file names present none.
    QString certificateFile;
    QString keyFile;
    // Asked for the key's pass phrase while the key is loaded.
    std::function<QByteArray()> passPhrase;

    // The local address the connection leaves from (numeric); empty: the system's choice.
    QString localAddress;

    // Minimum version and pinned certificate as the packager chose them when building;
    // the trust anchor is left to the caller.
    static TlsClientConfig fromBuildSettings();
};

// How the server side identifies itself and which client certificates it accepts.
// A client certificate is always required.
struct TlsServerConfig {
    QString certificateFile;
    QString keyFile;
    QByteArray trustedClientCaPem;
    QString trustedClientCaFile;
    TlsVersion minimumVersion = TlsVersion::Tls1_2;
};

// Hexadecimal fingerprint text ("AB:CD:..." or "abcd...") to its 32 bytes; empty when the
// text is not a SHA-256 fingerprint.
QByteArray sha256FromHex(const QString &text);
