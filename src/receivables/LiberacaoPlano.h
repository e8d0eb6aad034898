#pragma once

#include "Money.h"

#include <QString>

class Database;

// A supervisor's release of a cash order's plan into other tenders.
struct LiberacaoParcelamento {
    QString login;
    QString senha;
    qint64 numped = 0;
    QString cliente; // as the plan shows it
    Money valor;     // the plan's amount ("VALOR")
};

// The login and password are checked as at the login (confereSenha): a wrong pair is refused
// with "Login ou Senha incorreta!", a blocked user ("Este usuário está bloqueado. Procure o
// administrador do sistema.") and one whose `LiberaPreco` is not "S" ("Este usuário não tem
// permissão para liberação e preços.") too; only "S" grants it. Each
// release appends a row to `log_sistema` naming the user who typed it.
void liberaParcelamento(Database &db, const LiberacaoParcelamento &l);
