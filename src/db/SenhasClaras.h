#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class Database;

// Replaces the clear password `clara`, as read from the user's row, by its hash (PasswordHash),
// only while the row still holds that very text: compared as text in its letter case, whatever
// the column's character set (an old shop's latin1 table included), so a password set meanwhile
// by an administrator or hashed by a login is kept. Returns whether it replaced it.
bool cifraSenhaClara(Database &db, const QVariant &codusur, const QString &clara);

// Passwords an older database keeps in clear text become the salted hash the login writes
// (PasswordHash: PBKDF2 of the lower-cased text), so the login goes on accepting them and none
// stays readable until its user's next login. An empty password is left as it is: the login
// refuses it, and its hash would be accepted. Each user is one statement (cifraSenhaClara), so a
// run cut anywhere, a run beside it or a login meanwhile leave every password hashed once; a
// second run finds nothing. Tells `aviso` how many it hashed, when any, and how many non-empty
// passwords are still in clear afterwards, when any; returns how many it hashed.
int cifraSenhasClaras(Database &db, const std::function<void(const QString &)> &aviso = {});
