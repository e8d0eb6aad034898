#pragma once

#include "Tabela.h"

class Database;

// Every order of any kind not yet invoiced, oldest first and by customer name within a day.
Tabela pedidosNaoFaturados(Database &db);

// Deletes the order and its items together, while the order is still not invoiced. A service
// order goes as the editor cancels it (its goods' stock given back to the order's own branch, or
// to `codEmpresa` when it names none), with its workshop-queue and print-queue rows. A quote
// turned into an order at the cashier (a normal order, "I", that is not a service order) gives
// its goods back to the stock they left: the product's total and the order's own branch's row
// (`codEmpresa` when it names none). An order
// invoiced elsewhere meanwhile (or gone) keeps everything; false comes back. An order with an item
// whose commission is paid is refused (Recusa).
bool excluiPedidoNaoFaturado(Database &db, qint64 numped, qint64 codEmpresa);
