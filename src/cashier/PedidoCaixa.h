#pragma once

#include "Money.h"
#include "Recusa.h"
#include "Row.h"

class Database;

// The order a cashier write works on, locked for the rest of the caller's transaction: the
// order's turn is taken (so stations on other nodes of a cluster wait as well), then its row is
// read FOR UPDATE. An order cancelled or gone (a counter sale cancelled meanwhile) is refused
// with "Este pedido já foi faturado/cancelado em outra estação."; an invoiced one is returned,
// each caller deciding what its invoicing date means. Returns every column of the row.
Row travaPedidoCaixa(Database &db, qint64 numped);

// A money column of a row read as the cents it stands for.
Money centavos(const Row &r, const QString &coluna);

// The refusal of a write to a pending total that a plan replaced (or a reversal removed) since the
// list was read.
Recusa recusaNaoPendente();
