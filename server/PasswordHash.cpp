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

QByteArray Derive(const QString &APassword, const QByteArray &ASalt, int AIterations) {
    const QByteArray password = APassword.toUtf8();
    QByteArray hash(HashBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(password.constData(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char *>(ASalt.constData()),
                          static_cast<int>(ASalt.size()), AIterations, EVP_sha256(), HashBytes,
                          reinterpret_cast<unsigned char *>(hash.data())) != 1)
        return QByteArray();
    return hash;
}

QString Compose(int AIterations, const QByteArray &ASalt, const QByteArray &AHash) {
    return QStringLiteral("%1$%2$%3$%4")
        .arg(Scheme)
        .arg(AIterations)
        .arg(QString::fromLatin1(ASalt.toBase64()), QString::fromLatin1(AHash.toBase64()));
}

} // namespace

QString PasswordHash::Make(const QString &APassword) {
    QByteArray salt(SaltBytes, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()),
                                          SaltBytes / sizeof(quint32));
    return Compose(Iterations, salt, Derive(APassword, salt, Iterations));
}

bool PasswordHash::Verify(const QString &APassword, const QString &AStored) {
    const QStringList parts = AStored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != Scheme)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > MaxIterations)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    if (salt.isEmpty() || expected.size() != HashBytes)
        return false;
    const QByteArray actual = Derive(APassword, salt, iterations);
    return actual.size() == HashBytes &&
           CRYPTO_memcmp(actual.constData(), expected.constData(), HashBytes) == 0;
}

void PasswordHash::VerifyNothing(const QString &APassword) {
    static const QByteArray salt(SaltBytes, '\x5A');
    Derive(APassword, salt, Iterations);
}
