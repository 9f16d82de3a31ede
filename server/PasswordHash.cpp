/*
 * Makes and checks PBKDF2-HMAC-SHA256 hashes through OpenSSL, in the form
 * scheme$iterations$salt$hash with the salt and hash in base64. make draws a 16-byte salt from the
 * system generator and uses the fixed iteration count. verify parses the stored text and rejects a
 * wrong scheme, an iteration count outside 1 to MaxIterations, an empty salt or a hash that is not
 * 32 bytes. It then compares in constant time.
 */
#include "PasswordHash.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace {

constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;
constexpr int MaxIterations = 10000000;
const QString Scheme = QStringLiteral("pbkdf2-sha256");

QByteArray derive(const QString &givenPassword, const QByteArray &salt, int iterations) {
    const QByteArray password = givenPassword.toUtf8();
    QByteArray hash(HashBytes, '\0');
    // On failure derive returns an empty array, which verify's size check then rejects.
    if (PKCS5_PBKDF2_HMAC(password.constData(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), HashBytes,
                          reinterpret_cast<unsigned char *>(hash.data())) != 1)
        return QByteArray();
    return hash;
}

QString compose(int iterations, const QByteArray &salt, const QByteArray &hash) {
    return QStringLiteral("%1$%2$%3$%4")
        .arg(Scheme)
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

} // namespace

QString PasswordHash::make(const QString &password) {
    QByteArray salt(SaltBytes, '\0');
    // The 16 salt bytes are filled as four 32-bit words.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()),
                                          SaltBytes / sizeof(quint32));
    return compose(Iterations, salt, derive(password, salt, Iterations));
}

bool PasswordHash::verify(const QString &password, const QString &stored) {
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != Scheme)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // The upper bound keeps a stored text from making a single check run for an unbounded time.
    if (!ok || iterations < 1 || iterations > MaxIterations)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    if (salt.isEmpty() || expected.size() != HashBytes)
        return false;
    const QByteArray actual = derive(password, salt, iterations);
    // CRYPTO_memcmp takes the same time wherever the bytes differ.
    return actual.size() == HashBytes &&
           CRYPTO_memcmp(actual.constData(), expected.constData(), HashBytes) == 0;
}

void PasswordHash::verifyNothing(const QString &password) {
    static const QByteArray salt(SaltBytes, '\x5A');
    // The derived hash is thrown away; only the time the derivation takes matters here.
    derive(password, salt, Iterations);
}
