#pragma once

#include "Money.h"
#include "Row.h"
#include "Tabela.h"

#include <QDate>
#include <optional>

class Database;
struct ChequePreenchido;
struct QuemPaga;

// The shop's own cheques (`cadchequeproprio`): the blank ones are listed by bank, and one is
// filled in when a payable is paid with it.

// "<< TODOS >>" (code 0) and the banks of the bank-name register, by name.
Tabela bancosCheques(Database &db);
// The cheques not used yet, of one bank or (0) of all, by bank name and cheque number.
Tabela chequesDisponiveis(Database &db, qint64 codbanco);
std::optional<Row> leCheque(Database &db, qint64 codcheque);

// The cheque as the editor fills it from the payable: issued today, good for the due date, the
// payable's history, payee and value.
ChequePreenchido chequeDaConta(qint64 codcheque, const QDate &vencimento, const QString &historico,
                               const QString &favorecido, Money valor);

// Writes the filled cheque; run inside the unit that saves and pays its payable. Refused when the
// cheque was used meanwhile ("Esse cheque já foi utilizado em outro pagamento."), a value that is
// not a number, a text longer than its column.
void preencheCheque(Database &db, const ChequePreenchido &cheque, const QuemPaga &quem, const QDate &hoje);
