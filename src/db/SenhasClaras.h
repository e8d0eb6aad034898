#pragma once

#include <QString>
#include <functional>

class Database;

// Passwords an older database keeps in clear text become the salted hash the login writes
// (PasswordHash: PBKDF2 of the lower-cased text), so the login goes on accepting them and none
// stays readable until its user's next login. An empty password is left as it is: the login
// refuses it, and its hash would be accepted. Each user is one statement that changes the row
// only while it still holds the clear text read, so a run cut anywhere, a run beside it or a
// login meanwhile leave every password hashed once; a second run finds nothing. Tells `aviso`
// how many it hashed, when any, and returns that count.
int cifraSenhasClaras(Database &db, const std::function<void(const QString &)> &aviso = {});
