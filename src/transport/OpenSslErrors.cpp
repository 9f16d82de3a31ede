/*
 * Turns OpenSSL's per-thread error queue into one text for messages, and tells whether an error's
 * reason code is a certificate refusal.
 */
#include "transport/OpenSslErrors.h"

#include <QStringList>

#include <openssl/err.h>
#include <openssl/ssl.h>

QString takeOpenSslErrors() {
    QStringList texts;
    // Each ERR_get_error call removes one entry and returns 0 once the queue is empty, which ends
    // the loop.
    while (const unsigned long code = ERR_get_error()) {
        const char *reason = ERR_reason_error_string(code);
        if (reason) {
            texts.append(QString::fromLatin1(reason));
        } else {
            // Without a reason string, ERR_error_string_n writes the full error text, cut to fit
            // 256 bytes and always terminated.
            char buffer[256];
            ERR_error_string_n(code, buffer, sizeof buffer);
            texts.append(QString::fromLatin1(buffer));
        }
    }
    // Repeated reasons collapse into one, in the order they were first seen.
    texts.removeDuplicates();
    return texts.join(QStringLiteral("; "));
}

int lastOpenSslReason() {
    return ERR_GET_REASON(ERR_peek_last_error());
}

bool isCertificateRefusal(int reason) {
    switch (reason) {
    case SSL_R_TLSV13_ALERT_CERTIFICATE_REQUIRED:
    case SSL_R_SSLV3_ALERT_BAD_CERTIFICATE:
    case SSL_R_SSLV3_ALERT_UNSUPPORTED_CERTIFICATE:
    case SSL_R_SSLV3_ALERT_CERTIFICATE_REVOKED:
    case SSL_R_SSLV3_ALERT_CERTIFICATE_EXPIRED:
    case SSL_R_SSLV3_ALERT_CERTIFICATE_UNKNOWN:
    case SSL_R_TLSV1_ALERT_UNKNOWN_CA:
    case SSL_R_TLSV1_ALERT_ACCESS_DENIED:
        return true;
    default:
        return false;
    }
}
