#pragma once

#include "ContextoCaixa.h"

#include <optional>

class Database;

// The checks the cashier's operations run first.

// Where the branch's parameters say that no order is invoiced while an earlier day's till is open
// (`FaturaPedidoCxAberto` "N"): refuses with "O caixa do dia anterior ainda está aberto. Feche-o
// primeiro antes de prosseguir" while the branch's open till holds installments invoiced before
// today. Throws Recusa; returns when the operation may go on.
void VerificaCaixaAnteriorAberto(Database &db, qint64 filial);

// The vehicles among the order's items are marked sold ("VENDIDO"); other products are left as
// they are. Returns how many products were marked.
int MarcaVeiculosVendidos(Database &db, qint64 numped);

// The customer's loyalty-points balance: the points earned valued at the branch's `PontosPorReais`
// and rounded to cents, less what the customer has redeemed; each sum over the customer's own
// rows. Nothing when the customer has no points entries.
std::optional<SaldoPontos> saldoPontos(Database &db, qint64 codcli, qint64 filial);
