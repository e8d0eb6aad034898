#pragma once

#include <QString>

// User passwords are kept as salted PBKDF2-SHA256 hashes of the lower-cased text, so the
// match stays case-insensitive as the shop has always had it.
// Stored form: "pbkdf2$sha256$<iterations>$<salt hex>$<hash hex>".
namespace PasswordHash {

QString make(const QString &password);
bool isHash(const QString &stored);
// True when the typed password matches the stored value. A stored value that is not a hash
// is an old clear-text password and is compared case-insensitively.
bool matches(const QString &typed, const QString &stored);

} // namespace PasswordHash
