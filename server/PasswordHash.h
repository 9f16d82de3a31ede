#pragma once

#include <QString>

// Salted PBKDF2-HMAC-SHA256 password hashes, stored as
// "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>".
class PasswordHash {
public:
    PasswordHash() = delete;

    static QString make(const QString &password);
    // True when password gives stored; false for a malformed stored.
    static bool verify(const QString &password, const QString &stored);
    // Spends the time of one Verify, so that an unknown user name answers no faster than a
    // wrong password.
    static void verifyNothing(const QString &password);

    static constexpr int Iterations = 100000;
};
