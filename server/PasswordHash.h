#pragma once

#include <QString>

// Salted PBKDF2-HMAC-SHA256 password hashes, stored as
// "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>".
class PasswordHash {
public:
    PasswordHash() = delete;

    static QString Make(const QString &APassword);
    // True when APassword gives AStored; false for a malformed AStored.
    static bool Verify(const QString &APassword, const QString &AStored);
    // Spends the time of one Verify, so that an unknown user name answers no faster than a
    // wrong password.
    static void VerifyNothing(const QString &APassword);

    static constexpr int Iterations = 100000;
};
