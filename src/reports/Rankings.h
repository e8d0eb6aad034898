#pragma once

#include "Tabela.h"

#include <QDate>

class Database;

// The products and customers of the orders invoiced in a period, ranked, and one customer's
// invoiced orders and their items.

// codprod, descricao, qt and vlliq (sums) of every item, goods and services, largest first by
// quantity or by amount; equal ones in the database's order.
Tabela rankingProdutos(Database &db, const QDate &de, const QDate &ate, bool porValor);
// codcli, cliente, visitas (invoiced orders) and vlliquido (their sum), largest first by amount
// or by number of orders.
Tabela rankingClientes(Database &db, const QDate &de, const QDate &ate, bool porPedidos);

// codcli and cliente of the customers whose names begin with the text, by name; every customer
// for an empty text.
Tabela clientesPorInicio(Database &db, const QString &inicio);
// numped, codcli, cliente and vlliquido of the customer's invoiced orders, by order.
Tabela pedidosFaturadosDoCliente(Database &db, qint64 codcli);
// codprod, descricao, qt, punit and vlliq of the items of an invoiced order, by description.
Tabela itensDoPedidoFaturado(Database &db, qint64 numped);
