#pragma once

#include "Database.h"
#include "Sessao.h"

// The login: the typed name is a login name or a user code, the password is checked against
// the stored hash (an old clear-text password is accepted once and replaced by its hash).
enum class ResultadoLogin { SenhaErrada, NaoAutorizado, Ok };

// On Ok the session values and the main window's rows are filled; on the other results the
// session is left exactly as it was.
ResultadoLogin entrar(Database &db, Sessao &sessao, const QString &nome, const QString &senha);

// The user whose login or code is the typed name and whose password matches; the login and
// every window that asks for a user's password check it here.
std::optional<qint64> confereSenha(Database &db, const QString &nome, const QString &senha);

// The user's row joined with the profile rows, as the main window keeps it; nullopt when the
// user or the profile does not exist.
std::optional<Row> linhaDoUsuario(Database &db, qint64 codusur);
