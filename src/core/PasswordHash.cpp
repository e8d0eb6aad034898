/*
 * Creates and checks the stored password form: make draws a random salt and derives a hash at the
 * default iterations, and matches reads the iterations, salt and hash back from the stored text
 * and derives again with them.
 */
#include "PasswordHash.h"

#include <QByteArray>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace PasswordHash {

namespace {

constexpr int DefaultIterations = 100000;
const QString Prefix = QStringLiteral("pbkdf2$sha256$");

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    // Lower-casing before encoding is what makes matching ignore case.
    const QByteArray text = password.toLower().toUtf8();
    QByteArray out(32, '\0');
    if (PKCS5_PBKDF2_HMAC(text.constData(), static_cast<int>(text.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), static_cast<int>(out.size()),
                          reinterpret_cast<unsigned char *>(out.data())) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return out;
}

} // namespace

QString make(const QString &password)
{
    QByteArray salt(16, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), static_cast<int>(salt.size())) != 1)
        throw std::runtime_error("no random bytes for a salt");
    return Prefix + QString::number(DefaultIterations) + QLatin1Char('$') + QString::fromLatin1(salt.toHex())
           + QLatin1Char('$') + QString::fromLatin1(derive(password, salt, DefaultIterations).toHex());
}

bool isHash(const QString &stored)
{
    // Exactly four "$" means split yields five parts, so matches can read parts 2 to 4.
    return stored.startsWith(Prefix) && stored.count(QLatin1Char('$')) == 4;
}

bool matches(const QString &typed, const QString &stored)
{
    // An empty stored value never matches, so a blank clear-text password lets no one in.
    if (!isHash(stored))
        return !stored.isEmpty() && typed.toLower() == stored.toLower();
    const QStringList parts = stored.split(QLatin1Char('$'));
    bool ok = false;
    const int iterations = parts.at(2).toInt(&ok);
    // A non-numeric or non-positive count is refused before any derivation.
    if (!ok || iterations <= 0)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts.at(3).toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts.at(4).toLatin1());
    const QByteArray actual = derive(typed, salt, iterations);
    // CRYPTO_memcmp takes the same time wherever the bytes differ; a length mismatch fails first.
    return expected.size() == actual.size() && CRYPTO_memcmp(expected.constData(), actual.constData(), actual.size()) == 0;
}

} // namespace PasswordHash
