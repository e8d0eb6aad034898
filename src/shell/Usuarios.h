#pragma once

#include "Recusa.h"
#include "Row.h"

#include <QList>
#include <QString>
#include <optional>

class Database;

// A user as the users window edits it.
struct Usuario {
    std::optional<qint64> codusur; // none for a new user
    QString login;
    QString senha;                 // as typed; empty keeps the stored one of an existing user
    QString perfil;                // cadperfil.codperfil
    QString depto;
    // "S"/"N"; empty keeps what an existing row holds.
    QString status = QStringLiteral("S");
    QString ExcluiItemPedido = QStringLiteral("N");
    QString ControleCarrossel = QStringLiteral("N");
};

// Every user, by login.
QList<Row> listaUsuarios(Database &db);

// The administrator (user 1) can be changed only by itself.
bool podeEditarUsuario(qint64 codusur, const QString &codUsuarioLogado);

// Saves the user: a new one gets its code from the table and cash account 1. The password
// is kept as a hash of the lower-cased text, so it is typed in any case at login; it is
// never read back. Refuses (Recusa, nothing written) when the login, the password, the
// profile or the department is missing, or when another user has the same login, also one
// being saved at the same moment on another workstation.
// Returns the user's code.
qint64 salvaUsuario(Database &db, const Usuario &usuario);
