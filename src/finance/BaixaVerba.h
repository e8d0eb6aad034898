#pragma once

#include "Portador.h"
#include "Tabela.h"

class Database;

// Supplier allowances: receivables of the allowance management account, the supplier registered
// as a customer, settled as cash of today into the allowance bank, in the open till.

// Open receivables of the allowance account of any parameter row (two rows naming the same
// account list a receivable twice), of customers whose name begins with the text, earliest due
// date first: codrec, dtvencimento, vlliq, numped, codcli, cliente, dtfaturamento.
Tabela verbasEmAberto(Database &db, const QString &nome);

// Settles the allowance while it is still open; refused, writing nothing, once another station
// did ("Essa verba já foi baixada.") or while the allowance parameters or the user's cash account
// are missing (the action's own check, again before writing).
void baixaVerba(Database &db, qint64 codrec, const QuemPorta &quem, const QString &codCaixaUsuario);
