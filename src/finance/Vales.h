#pragma once

#include "Money.h"
#include "Numero.h"
#include "Recusa.h"
#include "Row.h"
#include "Tabela.h"

#include <QDate>
#include <optional>

class Database;

// Employee vouchers (`vale`): cash advanced to an employee, booked as a payable paid from the
// user's till, and its repayment, booked as a receivable settled in cash.

// Who is working.
struct QuemVale {
    QString CodUsuarioLogado;
    QString UsuarioLogado;
    QString CodCaixaUsuario;
};

// The inclusion window's list: vouchers not paid back of employees whose name begins with the
// text, earliest due date first; empty while nothing is typed.
Tabela valesEmAberto(Database &db, const QString &nome);
// The settlement window's list: vouchers not set as paid back, latest due date first.
Tabela valesAQuitar(Database &db);
// The employee search: names that begin with the text; empty while nothing is typed.
Tabela funcionariosVale(Database &db, const QString &nome);
std::optional<Row> leVale(Database &db, qint64 codvale);
// The employee of the code as typed; nothing for text that is no code or an unknown one.
std::optional<Row> funcionarioVale(Database &db, const QString &codigo);

// The value field's rule: an amount above 0.
RegraNumero regraValorVale();

// The check of each entry field on leaving it; nothing when it passes.
std::optional<Recusa> recusaFuncionarioVale(Database &db, const QString &codfunc);
std::optional<Recusa> recusaVencimentoVale(const QString &dtvenc, const QDate &hoje);
std::optional<Recusa> recusaValorVale(const QString &valor);
std::optional<Recusa> recusaHistoricoVale(const QString &historico);

// A voucher as typed.
struct NovoVale {
    QString codfunc;
    QString dtvenc;
    QString valor;
    QString historico;
};

// Records the voucher and its paid payable together. Refused, writing nothing: an empty field
// ("Por favor, verifique os campos em destaques e veja se estão preenchidos"), then each field's
// own check, and parameters without the voucher account or the cash tender; an employee deleted at
// another station meanwhile gets the unknown employee's refusal. Returns the key.
qint64 incluiVale(Database &db, const NovoVale &vale, const QuemVale &quem, const QDate &hoje);

// Settles an open voucher: the receivable of its repayment and the voucher's settlement are
// written together, dated the server's today, only while the voucher is open ("Esse vale já foi
// quitado." otherwise).
void quitaVale(Database &db, qint64 codvale, const QuemVale &quem);
