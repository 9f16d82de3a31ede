#pragma once

#include <QString>

// Takes every entry off the thread's OpenSSL error queue and returns their reason texts
// joined by "; " (empty when the queue was empty).
QString takeOpenSslErrors();

// True when the OpenSSL error reason is an alert by which the peer refused this side's
// certificate (bad, unknown, unsupported, expired, revoked, issuer unknown or missing).
bool isCertificateRefusal(int reason);

// The reason code of the newest queued error, 0 when there is none; leaves the queue as is.
int lastOpenSslReason();
